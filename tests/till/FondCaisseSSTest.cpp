// The cash float: the till question, the list of a till's last days, the entry of today's
// float once, the correction of a listed day, the search and the export.
#include <QLineEdit>

#include "ExportRelu.h"
#include "Fixture.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/LegacyText.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "till/FondCaisseSS.h"

class FondCaisseSSTest : public ShopFixture {
protected:
    std::unique_ptr<FondCaisseSS> m_liste;

    int jour(int decalage = 0) const { return DateSerial::dayNumber(defaultNow().date().addDays(decalage)); }
    void fond(int jourSerie, double retire, double restant, int caisse)
    {
        Recordset rs(*db(), FondCaisseF::Table);
        rs.addNew();
        rs.setField("DateFond", jourSerie);
        rs.setField("Retire", retire);
        rs.setField("Restant", restant);
        rs.setField("NumCaisse", caisse);
        ASSERT_TRUE(rs.update());
    }
    FondCaisseSS& liste(const QString& caisse)
    {
        dlg().expectInput(caisse, TexteNumero(589));
        m_liste = std::make_unique<FondCaisseSS>();
        m_liste->Form_Load();
        return *m_liste;
    }
    QStringList colonne0()
    {
        QStringList out;
        for (int r = 1; r < m_liste->Grid1->Rows(); ++r)
            out << m_liste->Grid1->TextMatrix(r, 0) + " " + m_liste->Grid1->TextMatrix(r, 1);
        return out;
    }
    QList<QStringList> fonds()
    {
        QList<QStringList> out;
        Recordset rs(*db(), Query("Select DateFond, Retire, Restant, NumCaisse from FondCaisse order by NumCaisse, DateFond"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringList{DateSerial::toText(rs.fieldDouble("DateFond")), rs.fieldText("Retire"),
                               rs.fieldText("Restant"), rs.fieldText("NumCaisse")};
        return out;
    }
};

// The shop's second counter proposes its own till, not the first one's; a machine whose
// settings name no till proposes 1.
TEST_F(FondCaisseSSTest, ProposeLaCaisseDeCePoste)
{
    for (const auto& [reglage, propose] : {std::pair{"2", "2"}, {"12", "12"}, {"", "1"}, {"x", "1"}}) {
        glb().GlbNumCaisse = QString(reglage).leftJustified(20, ' ');
        liste(propose);
        EXPECT_EQ(dlg().prompts().last().defaultText, propose) << reglage;
    }
}

TEST_F(FondCaisseSSTest, LaCaisseChoisieEtSesHuitDerniersJours)
{
    fond(jour(0), 100, 200, 2);
    fond(jour(-7), 10, 20, 2);
    fond(jour(-8), 11, 21, 2);
    fond(jour(0), 300, 400, 1);
    fond(jour(1), 5, 6, 2);
    FondCaisseSS& w = liste("2");
    EXPECT_EQ(dlg().prompts().last().title, TexteNumero(590));
    EXPECT_EQ(dlg().prompts().last().defaultText, "1");
    EXPECT_EQ(w.windowTitle(), "2");
    EXPECT_EQ(w.NumCaisse(), 2);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 0), "Date");  // the heading in the clerk's words, not the field's name
    EXPECT_EQ(w.Grid1->ColWidth(0), 2000);
    QStringList vus = colonne0();
    vus.sort();
    EXPECT_EQ(vus, QStringList({"05.12.2026 10", "12.12.2026 100"}));

    // A till answer that is no number is told and asked again; no answer keeps the caption: till 0.
    dlg().expectInput("abc", TexteNumero(589));
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable pour « Num Caisse »"));
    FondCaisseSS& z = liste("");
    EXPECT_EQ(z.windowTitle(), "Fond caisse");
    EXPECT_EQ(z.NumCaisse(), 0);
    EXPECT_EQ(z.Grid1->Rows(), 1);
}

TEST_F(FondCaisseSSTest, FondDuJourUneSeuleFoisPuisCorrection)
{
    fond(jour(0), 300, 400, 1);
    FondCaisseSS& w = liste("2");
    queueModalScript<FondCaisse>([this](FondCaisse& f) {
        EXPECT_EQ(f.TextRetire->text(), "0.00");
        f.TextRetire->setText("150,5");
        // An amount that is no number is told, named, and nothing is written.
        f.TextRestant->setText("250abc");
        dlg().expectMsgBox(vbOK, QString::fromUtf8("« 250abc » n'est pas un nombre valable pour « Argent restant »"));
        f.Command2_Click();
        EXPECT_FALSE(f.isUnloaded());
        f.TextRestant->setText("250");
        f.Command2_Click();
        EXPECT_TRUE(f.isUnloaded());
    });
    w.Command1_Click();
    // A second float for today and the same till: the message with the date, nothing written.
    queueModalScript<FondCaisse>([](FondCaisse& f) {
        f.TextRetire->setText("999");
        f.Command2_Click();
        EXPECT_TRUE(f.isUnloaded());
    });
    dlg().expectMsgBox(vbOK, TexteNumero(586) + "12.12.2026");
    w.Command1_Click();
    const QList<QStringList> attendu = {{"12.12.2026", "300", "400", "1"}, {"12.12.2026", "150.5", "250", "2"}};
    EXPECT_EQ(fonds(), attendu);

    // Edit of till 2's row shows and changes till 2's amounts only.
    ASSERT_EQ(w.Grid1->Rows(), 2);
    w.Grid1->setRow(1);
    queueModalScript<FondCaisse>([](FondCaisse& f) {
        EXPECT_EQ(glb().GlbModeFond, 0);
        EXPECT_EQ(f.TextRetire->text(), "150.5");
        EXPECT_EQ(f.TextRestant->text(), "250");
        f.TextRestant->setText("260");
        f.Command2_Click();
    });
    w.Command2_Click();
    EXPECT_EQ(fonds(), QList<QStringList>({{"12.12.2026", "300", "400", "1"}, {"12.12.2026", "150.5", "260", "2"}}));

    // The header row opens nothing; Quitter in the entry writes nothing.
    w.Grid1->setRow(0);
    w.Command2_Click();
    w.Grid1->setRow(1);
    queueModalScript<FondCaisse>([](FondCaisse& f) {
        f.TextRestant->setText("1");
        f.Command1_Click();
    });
    w.Command2_Click();
    EXPECT_EQ(fonds().last().at(2), "260");
    EXPECT_EQ(modalOpenings().size(), 4);
}

TEST_F(FondCaisseSSTest, RechercheEtExport)
{
    fond(jour(-60), 9, 9, 1);
    fond(jour(-30), 1, 2, 1);
    fond(jour(-20), 3, 4, 1);
    fond(jour(-10), 5, 6, 1);
    FondCaisseSS& w = liste("1");
    dlg().expectInput("01.11.2026", "De quelle date");
    dlg().expectInput("25.11.2026", "A quelle date");
    w.Command3_Click();
    EXPECT_EQ(dlg().prompts().last().defaultText, "12.12.2026");
    EXPECT_EQ(colonne0(), QStringList({"12.11.2026 1", "22.11.2026 3"}));

    dlg().expectMsgBox(vbOK, TexteNumero(563) + ": " + local("c:\\userdat\\magasin\\zaririon\\FondCaisse.txt"));
    w.Command4_Click();
    EXPECT_EQ(dlg().prompts().last().flags, vbInformation);
    EXPECT_EQ(dlg().prompts().last().title, "Info");
    EXPECT_EQ(LegacyText::readLines(local("c:\\userdat\\magasin\\zaririon\\FondCaisse.txt")),
              QStringList({"DateFond;Retire;Restant;", "12.11.2026;1;2;", "22.11.2026;3;4;"}));
    EXPECT_EQ(w.Grid1->Row(), 2);
    // A cell holding ";", a quote, CR, LF and "é" reads back whole, in its column.
    w.Grid1->setTextMatrix(1, 1, ExportRelu::kTexte);
    dlg().expectMsgBox(vbOK, TexteNumero(563));
    w.Command4_Click();
    const QList<QStringList> lu = ExportRelu::lit(local("c:\\userdat\\magasin\\zaririon\\FondCaisse.txt"), ';');
    ASSERT_EQ(lu.size(), 3);
    EXPECT_EQ(lu[1], (QStringList{"12.11.2026", ExportRelu::kTexte, "2", ""}));

    // The period typed last day first lists the same floats.
    dlg().expectInput("25.11.2026", "De quelle date");
    dlg().expectInput("01.11.2026", "A quelle date");
    w.Command3_Click();
    EXPECT_EQ(colonne0(), QStringList({"12.11.2026 1", "22.11.2026 3"}));

    // A last day that is no date: message 529 and an empty list.
    dlg().expectInput("01.11.2026", "De quelle date");
    dlg().expectInput("demain", "A quelle date");
    dlg().expectMsgBox(vbOK, TexteNumero(529));
    w.Command3_Click();
    EXPECT_EQ(w.Grid1->Rows(), 1);
    // A first day that is no date: message 531 and an empty list too.
    dlg().expectInput("hier", "De quelle date");
    dlg().expectMsgBox(vbOK, TexteNumero(531));
    dlg().expectInput("15.11.2026", "A quelle date");
    w.Command3_Click();
    EXPECT_EQ(w.Grid1->Rows(), 1);
}
