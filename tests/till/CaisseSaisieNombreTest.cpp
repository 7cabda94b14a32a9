// The till's boxes of amounts read a number typed with the point or the comma, and refuse
// anything else with a message naming the box: no line is added and nothing is posted.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>

#include "data/tables/TillTables.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {

// The till runs under a locale whose decimal separator is the comma, so both the point and the
// comma must be read.
class CaisseSaisieNombreTest : public CaisseFixture {
protected:
    void SetUp() override
    {
        CaisseFixture::SetUp();
        // The locale is set after the fixture's SetUp so the till opens under it.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Switzerland));  // decimal comma
    }
    void TearDown() override
    {
        // The C locale is restored before the fixture's teardown, so no later test runs under the
        // comma locale.
        QLocale::setDefault(QLocale::c());
        CaisseFixture::TearDown();
    }
    // This builds the expected refusal: the typed text and the caption of the label named libelle
    // in the fixture's till window, as the message box must show them.
    QString refus(const QString& texte, const char* libelle) const
    {
        return QString::fromUtf8("« %1 » n'est pas un nombre valable pour « %2 »")
            .arg(texte, m_win->findChild<QLabel*>(QLatin1String(libelle))->text());
    }
};

TEST_F(CaisseSaisieNombreTest, ASaleTypedWithTheCommaStoresItsCents)
{
    Caisse& w = open();
    w.Montant->setText("12,50");
    w.Montant_LostFocus();  // leaving the price box formats it, cents kept
    EXPECT_EQ(w.Montant->Text(), "12.50");

    ajoute("1", "Skis (12)", "12,50", "0");
    // An apostrophe as thousands separator is read too: 2 × 1000.00 less 10 % gives 1800.00.
    ajoute("2", "Skis (12)", "1'000,00", "10");
    EXPECT_EQ(w.Totaux->item(0)->text(), "12.50");
    EXPECT_EQ(w.Totaux->item(1)->text(), "1800.00");
    w.MontantRecu->setText("1900,5");
    // Received 1900.50, less the total of 12.50 + 1800.00 = 1812.50, leaves 88.00 to give back.
    EXPECT_EQ(w.ARendre->text(), "88.00");
    w.Command2_Click();
    EXPECT_TRUE(w.isUnloaded());
    const auto r = rows(CaisseF::Table);
    ASSERT_EQ(r.size(), 2);
    EXPECT_DOUBLE_EQ(r[0][CaisseF::PrixtotalPce].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(r[1][CaisseF::PrixtotalPce].toDouble(), 1800);
}

TEST_F(CaisseSaisieNombreTest, ALineWithABoxThatIsNoNumberIsNotAdded)
{
    const struct {
        // A pointer to member lets one loop spoil each box in turn.
        MaskedEdit* Caisse::*boite;
        const char* libelle;
        const char* texte;
    } cas[] = {{&Caisse::Montant, "Label7", "abc"},  {&Caisse::Montant, "Label7", "12.50.1"},
               {&Caisse::Rabais, "Label8", "xx"},    {&Caisse::Rabais, "Label8", "-10"},
               // The line shows its discount whole: what it shows is what is applied.
               {&Caisse::Rabais, "Label8", "12,5"},
               {&Caisse::Element, "Label5", "1,5"},  {&Caisse::Encaisse, "Label9", "abc"}};
    Caisse& w = open();
    for (const auto& c : cas) {
        // Every case starts from a valid line and spoils a single box, so the refusal can only
        // come from that box.
        w.Element->setText("1");
        w.ListeRubrique->setEditText("Skis (12)");
        w.Montant->setText("20.00");
        w.Rabais->setText("0");
        MaskedEdit* boite = w.*c.boite;
        boite->setText(c.texte);
        dlg().expectMsgBox(vbOK, refus(c.texte, c.libelle));
        // Insert in the cash box adds the line. The refusal must stop it and leave the typed text
        // for the clerk to correct.
        touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
        EXPECT_EQ(w.DetailArticle->count(), 0) << c.texte;
        EXPECT_EQ(boite->Text(), c.texte);
    }
    // Enter in the price box adds the line at once: not with a wrong price.
    w.Montant->setText("abc");
    dlg().expectMsgBox(vbOK, refus("abc", "Label7"));
    touche(&Caisse::Montant_KeyDown, Qt::Key_Return);
    EXPECT_EQ(w.DetailArticle->count(), 0);
}

TEST_F(CaisseSaisieNombreTest, APostingWithABoxThatIsNoNumberStoresNothing)
{
    const struct {
        // The first lambda names QLineEdit* as its return type because MontantRecu is a
        // MaskedEdit. The others already return QLineEdit*, so all four convert to this function
        // pointer.
        QLineEdit* (*boite)(Caisse&);
        const char* libelle;
    } cas[] = {{[](Caisse& w) -> QLineEdit* { return w.MontantRecu; }, "LabelDevise"},
               {[](Caisse& w) { return w.TextAcompte; }, "LabelAcompte"},
               {[](Caisse& w) { return w.TextRabais; }, "LabelRabaisClient"},
               {[](Caisse& w) { return w.TextCAClient; }, "LabelCA"}};
    for (const auto& c : cas) {
        // Each case opens a fresh till, since a refused posting leaves the window open.
        Caisse& w = open();
        ajoute("1", "Skis (12)", "20.00", "0");
        QLineEdit* boite = c.boite(w);
        boite->setText("abc");
        dlg().expectMsgBox(vbOK, refus("abc", c.libelle));
        w.Command2_Click();
        // The refusal stops the posting before anything is stored: the till stays open, the
        // journal stays empty and the text stays as typed.
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_EQ(countRows(CaisseF::Table), 0);
        EXPECT_EQ(boite->text(), "abc");
    }
}

}  // namespace
