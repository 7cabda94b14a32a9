// The contract's payment boxes read a number typed with the point or the comma, and refuse
// anything else before a save, naming the box: nothing is stored and the box keeps its text.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "ContractFixture.h"
#include "RefusClavier.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {

class ZaririonSaisieNombreTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        // A workstation whose decimal mark is the comma.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Switzerland));
        setConfig("ImpressionAuto", "Impression automatique activée");
        glb().GlbEncaisLocAuto = 0;
        glb().GlbEncUnivers = 0;
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ContractFixture::TearDown();
    }
    int contrats()
    {
        Recordset rs(*db(), QStringLiteral("Zaririon"));
        return rs.recordCount();
    }
    static QString refus(const QString& texte, const QLabel* libelle)
    {
        return QString::fromUtf8("« %1 » n'est pas un nombre valable pour « %2 »").arg(texte, libelle->text());
    }
};

TEST_F(ZaririonSaisieNombreTest, CommaAmountsCountAndAreSavedAsNumbers)
{
    Zaririon& w = openNew();
    w.Text1->setText("Rey");
    fillLine(0, "1", "100.00");
    setCell(0, DetaiLocGrid::Du, "12.12.2026");
    setCell(0, DetaiLocGrid::Au, "12.12.2026");
    setCell(0, DetaiLocGrid::NbreJours, "1");
    w.Text13->setText("10");
    w.Text12->setText("2,50");
    w.Text14->setText("87,5");
    w.CalculeTotaux();
    EXPECT_EQ(w.TotalRabais->text(), "10.00");
    EXPECT_EQ(w.Text17->text(), "87.50");
    EXPECT_EQ(w.Label18->text(), "0.00");

    w.ToucheFiche(Qt::Key_F9, 0);
    ASSERT_TRUE(w.isUnloaded());
    Recordset rs(*db(), QStringLiteral("Zaririon"));
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.fieldDouble("Escompte"), 2.5);
    EXPECT_DOUBLE_EQ(rs.fieldDouble("Encaissement"), 87.5);
    EXPECT_DOUBLE_EQ(rs.fieldDouble("Rabais"), 10);
}

TEST_F(ZaririonSaisieNombreTest, ATextThatIsNoNumberStopsTheSaveAndKeepsTheFormerFigure)
{
    const struct {
        QLineEdit* Zaririon::*boite;
        QLabel* Zaririon::*libelle;
        const char* texte;
    } cas[] = {{&Zaririon::Text11, &Zaririon::Label20, "abc"}, {&Zaririon::Text12, &Zaririon::Label22, "xx"},
               {&Zaririon::Text13, &Zaririon::Label21, "xx"},  {&Zaririon::Text13, &Zaririon::Label21, "5%"},
               {&Zaririon::Text14, &Zaririon::Label14, "abc"}, {&Zaririon::Text14, &Zaririon::Label14, "1.2.3"},
               {&Zaririon::Text18, &Zaririon::Label16, "abc"}, {&Zaririon::Text20, &Zaririon::Label14, "abc"},
               {&Zaririon::Label9, &Zaririon::Jours, "abc"},   {&Zaririon::Label9, &Zaririon::Jours, "2,5"}};
    for (const auto& c : cas) {
        Zaririon& w = openNew();
        w.Text1->setText("Rey");
        fillLine(0, "1", "100.00");
        w.Text13->setText("10");
        w.Text14->setText("90.00");
        w.CalculeTotaux();
        QLineEdit* boite = w.*c.boite;
        boite->setText(c.texte);
        // The totals keep the figure the box held before: a wrong discount is not a 0.
        EXPECT_EQ(w.TotalRabais->text(), "10.00") << c.texte;
        dlg().expectMsgBox(vbOK, refus(c.texte, w.*c.libelle));
        w.ToucheFiche(Qt::Key_F9, 0);
        EXPECT_FALSE(w.isUnloaded()) << c.texte;
        EXPECT_EQ(boite->text(), c.texte);
        EXPECT_EQ(contrats(), 0) << c.texte;
        closeWindow();
    }
}

TEST_F(ZaririonSaisieNombreTest, TheOtherWaysOutCheckTheBoxesToo)
{
    Zaririon& w = openNew();
    w.Text1->setText("Rey");
    fillLine(0, "1", "100.00");
    w.Text20->setText("abc");
    int touche = Qt::Key_Return;
    dlg().expectMsgBox(vbOK, refus("abc", w.Label14));
    w.Text20_KeyDown(touche, 0);
    EXPECT_EQ(w.Text14->text(), "0.00");
    w.Text20->setText("12,5");
    touche = Qt::Key_Return;
    w.Text20_KeyDown(touche, 0);
    EXPECT_EQ(w.Text14->text(), "12.50");

    // The till takes the contract's amounts: not with a wrong one. Nor the grid's F9.
    glb().GlbOptionCaisse = 1;
    w.Text12->setText("abc");
    dlg().expectMsgBox(vbOK, refus("abc", w.Label22));
    w.ToucheFiche(Qt::Key_F8, 0);
    EXPECT_EQ(glb().GlbTypeAppel, 0);
    dlg().expectMsgBox(vbOK, refus("abc", w.Label22));
    int f9 = Qt::Key_F9;
    w.Grid1_KeyDown(f9, 0);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(contrats(), 0);
}

// As the clerk types in the shown window: leaving the box with a wrong text tells it once
// and the box keeps the focus; Enter in the cashed-now box tells it once too.
TEST_F(ZaririonSaisieNombreTest, LeavingABoxThatHoldsNoNumberTellsItAndKeepsTheFocus)
{
    Zaririon& w = openNew();
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    w.Text12->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.Text12);
    w.Text12->selectAll();
    sendText(w.Text12, "abc");
    dlg().expectMsgBox(vbOK, refus("abc", w.Label22));
    sendKey(w.Text12, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.Text12);
    EXPECT_EQ(w.Text12->text(), "abc");
    EXPECT_EQ(dlg().prompts().size(), 1);

    w.Text12->setText("2,5");
    w.Text20->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Text12->text(), "2.5");  // written back as the program writes numbers
    w.Text20->setText("abc");
    dlg().expectMsgBox(vbOK, refus("abc", w.Label14));
    sendKey(w.Text20, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg().prompts().size(), 2);
    EXPECT_EQ(w.Text14->text(), "0.00");
    // Esc closes the window without a word about the box left (only the close question).
    dlg().expectMsgBox(vbYes, "Le fermer sans l'enregistrer");
    sendKey(w.Text20, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(dlg().prompts().size(), 3);
}

// Under a real message box, which takes the focus from the box and is answered once it holds
// it: "abc" and Enter in the cashed-now box beside "Encaissé" is told once, not again as the box
// loses the focus; "abc" and Tab too, and the box keeps the focus.
TEST_F(ZaririonSaisieNombreTest, AWrongCashedNowAmountIsToldOnceByEnterAndByTab)
{
    Zaririon& w = openNew();
    w.show();
    dlg().setShowsBoxes(true);
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Tab}) {
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        w.Text1->setFocus();
        QTest::keyClicks(w.Text1, "Rey");
        QTest::mouseClick(w.Text20, Qt::LeftButton);
        w.Text20->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.Text20);
        dlg().expectMsgBox(vbOK, refus("abc", w.Label14));
        QTest::keyClicks(w.Text20, "abc");
        QTest::keyClick(w.Text20, touche);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(dlg().prompts().size(), 1) << touche << dlg().msgBoxTexts().join(" | ").toStdString();
        EXPECT_EQ(w.Text14->text(), "0.00");
        EXPECT_EQ(w.Text20->text(), "abc");
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w.Text20) << touche;
        w.Text20->setText(QStringLiteral("0.00"));
        w.Text1->clear();
        dlg().clear();
    }
    dlg().setShowsBoxes(false);
}

// Every other number box of the shown contract (the payment boxes, the days, a weight and a
// sole size), each under a real message box: "abc" and Enter, "abc" and Tab are told once.
TEST_F(ZaririonSaisieNombreTest, EveryNumberBoxTellsAWrongTextOnceByEnterAndByTab)
{
    Zaririon& w = openNew();
    w.show();
    QCoreApplication::processEvents();
    dlg().setShowsBoxes(true);
    int essayees = 0;
    for (QLineEdit* boite : {w.Text11, w.Text13, w.Text12, w.Text14, w.Text19, w.Text18, w.Label9, w.Poids[0],
                             w.Semelle[0]}) {
        if (!boite->isVisible() || !boite->isEnabled() || boite->isReadOnly())
            continue;
        ++essayees;
        for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Tab}) {
            const QString avant = boite->text();
            EXPECT_EQ(refusTape(w, boite, touche, dlg()).size(), 1)
                << boite->objectName().toStdString() << " " << touche << " "
                << dlg().msgBoxTexts().join(" | ").toStdString();
            EXPECT_EQ(contrats(), 0);
            boite->setText(avant);
            dlg().clear();
        }
    }
    dlg().setShowsBoxes(false);
    EXPECT_GE(essayees, 6);
}

}  // namespace

// Real keys on the shown window: a line's rent typed "12,50" + Enter is 12.50 (not 1250.00),
// "abc" is told naming the column and the line keeps its amount, and the sale price column
// reads the Swiss "1'250.00".
TEST_F(ZaririonSaisieNombreTest, AGridAmountTypedWithTheCommaIsTheAmountTyped)
{
    using namespace DetaiLocGrid;
    Zaririon& w = openNew();
    fillLine(0, "1", "100.00");
    setCell(0, DetaiLocGrid::Du, "12.12.2026");
    setCell(0, DetaiLocGrid::Au, "12.12.2026");
    setCell(0, DetaiLocGrid::NbreJours, "1");
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    QCoreApplication::processEvents();
    auto tape = [&](int col, const QString& texte) {
        w.Grid1->setFocus();
        w.Grid1->setRow(0);
        w.Grid1->setCol(col);
        for (qsizetype i = cell(0, col).size(); i > 0; --i)
            QTest::keyClick(w.Grid1, Qt::Key_Backspace);
        QTest::keyClicks(w.Grid1, texte);
        QTest::keyClick(w.Grid1, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    tape(Montant, "12,50");
    EXPECT_EQ(cell(0, Montant), "12.50");
    EXPECT_EQ(w.MontantLigne(0, Montant), 12.5);
    EXPECT_EQ(w.TotalBrut->text(), "12.50");

    dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable pour « Montant »"));
    tape(Montant, "abc");
    EXPECT_EQ(cell(0, Montant), "12.50");
    EXPECT_EQ(w.MontantLigne(0, Montant), 12.5);

    tape(MontantLocVente, "1'250.00");
    EXPECT_EQ(cell(0, MontantLocVente), "1250.00");
    EXPECT_EQ(w.MontantLigne(0, MontantLocVente), 1250);

    w.Text1->setText("Rey");
    w.Text14->setText("12.50");
    w.ToucheFiche(Qt::Key_F9, 0);
    ASSERT_TRUE(w.isUnloaded());
    Recordset rs(*db(), QStringLiteral("DetaiLoc"));
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.fieldDouble("Montant"), 12.5);
    EXPECT_DOUBLE_EQ(rs.fieldDouble("MontantLocVente"), 1250);
}

// The discount and insurance rates take decimals typed with real keys: "7,5" stays whole in
// the box (no longer cut to "7.") and 7.5 % is applied and saved; a rate beyond 100 % is told.
TEST_F(ZaririonSaisieNombreTest, RatesTakeTheirDecimalsAndWhatTheBoxShowsIsApplied)
{
    Zaririon& w = openNew();
    w.Text1->setText("Rey");
    fillLine(0, "1", "100.00");
    setCell(0, DetaiLocGrid::Du, "12.12.2026");
    setCell(0, DetaiLocGrid::Au, "12.12.2026");
    setCell(0, DetaiLocGrid::NbreJours, "1");
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    QCoreApplication::processEvents();
    auto tape = [&](QLineEdit* boite, const QString& texte) {
        boite->setFocus();
        boite->selectAll();
        QTest::keyClicks(boite, texte);
        EXPECT_EQ(boite->text(), texte);  // nothing cut by the box's length
        QTest::keyClick(boite, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    tape(w.Text13, "7,5");
    EXPECT_EQ(w.Text13->text(), "7.5");
    tape(w.Text11, "10,5");
    EXPECT_EQ(w.Text11->text(), "10.5");
    w.CalculeTotaux();
    EXPECT_EQ(w.TotalRabais->text(), "7.50");

    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 150 » est hors des limites de « %1 »").arg(w.Label21->text().remove(':').trimmed()));
    tape(w.Text13, "150");
    EXPECT_EQ(w.Text13->text(), "150");
    tape(w.Text13, "7,5");

    w.Text14->setText("10");
    // The till takes the discount the box shows, decimals and all.
    EXPECT_DOUBLE_EQ(w.contratPourCaisse().rabaisPc, 7.5);
    EXPECT_DOUBLE_EQ(w.contratPourCaisse().aEncaisser, 10);
    w.ToucheFiche(Qt::Key_F9, 0);
    ASSERT_TRUE(w.isUnloaded());
    Recordset rs(*db(), QStringLiteral("Zaririon"));
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.fieldDouble("Rabais"), 7.5);
    EXPECT_DOUBLE_EQ(rs.fieldDouble("Assurance"), 10.5);
}

// The family panel's weights and sole sizes are numbers: one that is none stops the save
// with its column named and the panel shown; typed with the comma it is stored as typed.
TEST_F(ZaririonSaisieNombreTest, FamilyWeightsAndSolesAreNumbersOrNothingIsSaved)
{
    Zaririon& w = openNew();
    w.Text1->setText("Rey");
    fillLine(0, "1", "100.00");
    setCell(0, DetaiLocGrid::Du, "12.12.2026");
    setCell(0, DetaiLocGrid::Au, "12.12.2026");
    setCell(0, DetaiLocGrid::NbreJours, "1");
    w.Text14->setText("100");
    w.Poids[0]->setText("72,5");
    w.Semelle[1]->setText("trois");
    dlg().expectMsgBox(vbOK, refus("trois", w.Label32));
    w.ToucheFiche(Qt::Key_F9, 0);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(contrats(), 0);
    EXPECT_FALSE(w.InfoCLient->isHidden());
    EXPECT_EQ(w.Semelle[1]->text(), "trois");

    w.Semelle[1]->setText("305");
    w.ToucheFiche(Qt::Key_F9, 0);
    ASSERT_TRUE(w.isUnloaded());
    Recordset rs(*db(), QStringLiteral("Zaririon"));
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.fieldDouble(ZaririonF::poids(1)), 72.5);
    EXPECT_DOUBLE_EQ(rs.fieldDouble(ZaririonF::sem(2)), 305);
}
