// The article exchange window: the swap date, the cumulative tariff of the new line, the
// date keys and both lines written into the contract grid.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "ContractFixture.h"
#include "contract/Rezudaz.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {
using namespace DetaiLocGrid;
}  // namespace

class RezudazTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        seedTarif("A", {{0, 5}, {1, 10}, {2, 18}, {4, 32}, {6, 45}, {31, 200}});
        seedTarif("B", {{1, 12.5}, {2, 13.5}});
        seedArticle("4711", {{ArticleF::CatPrix, "a"}, {ArticleF::Marque, "Atomic"}, {ArticleF::Modele, "Redster"},
                             {ArticleF::Grandeur, "170"}});
        setLanguageTexts({{"ErreurCat", "Catégorie sans tarif"}});
    }
    // A contract whose line 0 runs du..au after `avant` days already charged.
    void contrat(const QString& du, const QString& au, int avant, int16_t typeLoc = 0)
    {
        openNew(typeLoc);
        Globals& g = glb();
        g.GlbHeureChgS = 1700;
        g.GlbHeureChgP = 1000;
        g.GlbCatRezudaz = QLatin1Char('A');
        g.GlbFlagCategorieRezudaz = 0;
        fillLine(0, "100", "40.00");
        setCell(0, Du, du);
        setCell(0, Au, au);
        setCell(0, Cat, "A");
        setCell(0, NbreJours, "6");
        setCell(0, NbreJoursAvant, QString::number(avant));
        setCell(0, Loueur, "Jean");
    }
    std::unique_ptr<Rezudaz> ouvre()
    {
        auto r = std::make_unique<Rezudaz>(win());
        r->Form_Load();
        return r;
    }
};

TEST_F(RezudazTest, SwapInTheMiddleOfTheRental)
{
    setNow(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
    contrat("10.01.2027", "15.01.2027", 0);
    auto r = ouvre();
    EXPECT_EQ(r->MaskedEditDateD->Text(), "12.01.2027");
    EXPECT_EQ(r->MaskedEditDateF->Text(), "15.01.2027");
    EXPECT_EQ(r->NbreJourText->text(), "2");
    EXPECT_EQ(r->JourTottext->text(), "4");
    EXPECT_EQ(r->CategorieText->text(), "A");
    EXPECT_EQ(r->MontantText->text(), "27.00");  // 6 days less the 2 already charged
    EXPECT_EQ(r->LoueurText->text(), "Jean");

    r->Article->setText("4711");
    r->Article_LostFocus();
    EXPECT_EQ(r->Marque->text(), "Atomic Redster");
    EXPECT_EQ(r->Taille->text(), "170");
    EXPECT_EQ(r->CategorieText->text(), "A");
    r->Command1_Click();
    EXPECT_TRUE(r->isUnloaded());

    ASSERT_EQ(gridRows(), 2);
    const QStringList ancienne = gridRow(0);
    EXPECT_EQ(ancienne[Au], "11.01.2027");
    EXPECT_EQ(ancienne[NbreJours], "2");
    EXPECT_EQ(ancienne[Montant], "18.00");
    EXPECT_EQ(ancienne[Rendu], oui());

    const QStringList nouvelle = gridRow(1);
    EXPECT_EQ(nouvelle[Du], "12.01.2027");
    EXPECT_EQ(nouvelle[Au], "15.01.2027");
    EXPECT_EQ(nouvelle[NbreJours], "4");
    EXPECT_EQ(nouvelle[NbreJoursAvant], "2");
    EXPECT_EQ(nouvelle[Montant], "27.00");
    EXPECT_EQ(nouvelle[Article], "4711");
    EXPECT_EQ(nouvelle[Cat], "A");
    EXPECT_EQ(nouvelle[MarquesMod], "Atomic Redster");
    EXPECT_EQ(nouvelle[Loueur], "Jean");
    EXPECT_EQ(nouvelle[Rendu], non());
    EXPECT_EQ(nouvelle[Loc], non());
    EXPECT_EQ(nouvelle[Assurance], oui());
    EXPECT_EQ(nouvelle[Baton], oui());
    EXPECT_EQ(nouvelle[Vendu], non());
    EXPECT_EQ(win().Grid1->Row(), 1);
    EXPECT_EQ(win().Grid1->Col(), Article);
}

TEST_F(RezudazTest, SwapDateAndEndDate)
{
    struct Cas {
        QTime heure;
        const char* du;
        const char* au;
        const char* debut;
        const char* fin;
        const char* avant;
    } cas[] = {
        // After both change-over hours the swap is tomorrow.
        {QTime(18, 0), "10.01.2027", "15.01.2027", "13.01.2027", "15.01.2027", "3"},
        // Past one hour only: today.
        {QTime(11, 0), "10.01.2027", "15.01.2027", "12.01.2027", "15.01.2027", "2"},
        // A line that ended before the swap: the new line runs the swap day only.
        {QTime(9, 0), "08.01.2027", "10.01.2027", "12.01.2027", "12.01.2027", "4"},
        // A line that has not started yet is swapped on its first day, with no days before.
        {QTime(9, 0), "14.01.2027", "15.01.2027", "14.01.2027", "15.01.2027", "0"},
    };
    for (const Cas& c : cas) {
        setNow(QDateTime(QDate(2027, 1, 12), c.heure));
        contrat(c.du, c.au, 0);
        auto r = ouvre();
        EXPECT_EQ(r->MaskedEditDateD->Text(), c.debut) << c.du;
        EXPECT_EQ(r->MaskedEditDateF->Text(), c.fin) << c.du;
        EXPECT_EQ(r->NbreJourText->text(), c.avant) << c.du;
        r->Unload();
    }
}

TEST_F(RezudazTest, SwapOnTheFirstDayLeavesTheOldLineEmpty)
{
    setNow(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
    contrat("12.01.2027", "15.01.2027", 0);
    setCell(1, Article, "");  // the grid ends with a waiting line: the new line goes there
    auto r = ouvre();
    r->Article->setText("4711");
    r->Command1_Click();
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, Au), "12.01.2027");  // never before its first day
    EXPECT_EQ(cell(0, NbreJours), "0");
    EXPECT_EQ(cell(0, Montant), "0.00");
    EXPECT_EQ(cell(0, Rendu), oui());
    EXPECT_EQ(cell(1, Article), "4711");
    EXPECT_EQ(cell(1, NbreJours), "4");
}

TEST_F(RezudazTest, SeasonAndTestContractsKeepTheirAmountWhileEditing)
{
    setNow(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
    contrat("10.01.2027", "15.01.2027", 0, 1);
    auto r = ouvre();
    EXPECT_EQ(r->MontantText->text(), "40.00");
    r->NbreJourText->setText("3");
    EXPECT_EQ(r->MontantText->text(), "40.00");
    r->Article->setText("4711");
    r->Command1_Click();
    EXPECT_EQ(cell(0, Montant), "18.00");  // the old line is priced by day all the same
    EXPECT_EQ(cell(1, Montant), "40.00");

    contrat("10.01.2027", "15.01.2027", 0);
    win().CheckLocMN->setChecked(true);
    r = ouvre();
    EXPECT_EQ(r->MontantText->text(), "0.00");
    r->Article->setText("4711");
    r->Command1_Click();
    EXPECT_EQ(cell(0, Montant), "0.00");
}

TEST_F(RezudazTest, CumulativeTariffInWholeAmounts)
{
    contrat("12.12.2026", "12.12.2026", 0);
    auto r = ouvre();
    struct Cas {
        const char* cat;
        int jours, avant;
        const char* montant;
    } cas[] = {
        {"B", 1, 0, "12.00"},   // 12.50 counts 12
        {"B", 1, 1, "2.00"},    // 13.50 counts 14, less 12
        {"A", 0, 0, "5.00"},    // the half day
        {"A", 40, 0, "200.00"}, // beyond 31 days: the 31-day price
        {"A", 2, 33, "200.00"}, // days before beyond 31 name no column: 0
    };
    for (const Cas& c : cas)
        EXPECT_EQ(r->CalculeTarifRezudaz(c.cat, int16_t(c.jours), int16_t(c.avant)), c.montant) << c.cat << c.jours;

    // A category without tariff: said once per amount needed, priced 0.00.
    dlg().expectMsgBox(vbOK, "Catégorie sans tarif");
    EXPECT_EQ(r->CalculeTarifRezudaz("Z", 1, 0), "0.00");
    dlg().expectMsgBox(vbOK, "Catégorie sans tarif");
    dlg().expectMsgBox(vbOK, "Catégorie sans tarif");
    EXPECT_EQ(r->CalculeTarifRezudaz("Z", 1, 2), "0.00");
}

TEST_F(RezudazTest, CategoryOfTheSettingOnlyWhenPrintable)
{
    contrat("12.12.2026", "12.12.2026", 0);
    for (auto [c, attendu] : std::initializer_list<std::pair<QChar, const char*>>{
             {QLatin1Char(' '), ""}, {QLatin1Char('0'), "0"}, {QChar(124), ""}, {QChar(123), "{"}}) {
        glb().GlbCatRezudaz = c;
        // A category without tariff would be priced with a message: these have none.
        glb().GlbTypeLoc = 1;
        auto r = ouvre();
        EXPECT_EQ(r->CategorieText->text(), attendu) << int(c.unicode());
    }
}

TEST_F(RezudazTest, DateKeysKeepTheCountsInStep)
{
    setNow(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
    contrat("12.01.2027", "12.01.2027", 0);
    auto r = ouvre();
    ASSERT_EQ(r->NbreJourText->text(), "0");

    int k = '-';
    r->MaskedEditDateF_KeyPress(k);  // same day, no days before: nothing
    EXPECT_EQ(r->MaskedEditDateF->Text(), "12.01.2027");

    k = '+';
    r->MaskedEditDateD_KeyPress(k);  // start and end move together
    EXPECT_EQ(r->MaskedEditDateD->Text(), "13.01.2027");
    EXPECT_EQ(r->MaskedEditDateF->Text(), "13.01.2027");
    EXPECT_EQ(r->JourTottext->text(), "1");
    EXPECT_EQ(r->NbreJourText->text(), "1");
    EXPECT_EQ(r->MontantText->text(), "8.00");  // 2 days less 1

    k = '+';
    r->MaskedEditDateF_KeyPress(k);
    EXPECT_EQ(r->JourTottext->text(), "2");
    k = '-';
    r->MaskedEditDateF_KeyPress(k);
    k = '-';
    r->MaskedEditDateF_KeyPress(k);  // before the start: both go back a day
    EXPECT_EQ(r->MaskedEditDateD->Text(), "12.01.2027");
    EXPECT_EQ(r->MaskedEditDateF->Text(), "12.01.2027");
    EXPECT_EQ(r->NbreJourText->text(), "0");

    k = '-';
    r->MaskedEditDateD_KeyPress(k);  // no days before to give back
    EXPECT_EQ(r->MaskedEditDateD->Text(), "12.01.2027");
}

TEST_F(RezudazTest, OkWithoutAValidArticleKeepsTheWindow)
{
    setNow(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
    contrat("10.01.2027", "15.01.2027", 0);
    const QStringList avant = gridRow(0);
    auto r = ouvre();

    dlg().expectMsgBox(vbOK, "Aucun numéro d'article n'a été donné");
    r->Command1_Click();
    EXPECT_FALSE(r->isUnloaded());

    glb().GlbFlagCategorieRezudaz = 1;
    r->Article->setText("999");
    dlg().expectMsgBox(vbNo, "L'article no : 999 n'existe pas.");
    int f9 = Qt::Key_F9;
    r->ToucheRezudaz(f9);
    EXPECT_EQ(glb().GlbArticleAccepte, 0);
    EXPECT_FALSE(r->isUnloaded());
    EXPECT_EQ(gridRow(0), avant);
    EXPECT_EQ(gridRows(), 1);

    int esc = Qt::Key_Escape;
    r->ToucheRezudaz(esc);
    EXPECT_TRUE(r->isUnloaded());
    EXPECT_EQ(gridRow(0), avant);
}

// The days of the new line are a typed whole number: "x" is told, naming the box, and the
// exchange writes nothing until the box holds a number; the price kept meanwhile is the one
// of the last number typed.
TEST_F(RezudazTest, DaysBoxThatHoldsNoNumberIsToldAndNothingIsWritten)
{
    setNow(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
    contrat("10.01.2027", "15.01.2027", 0);
    auto r = ouvre();
    r->Article->setText("4711");
    r->Article_LostFocus();
    ASSERT_EQ(r->MontantText->text(), "27.00");
    r->JourTottext->setText("x");
    EXPECT_EQ(r->MontantText->text(), "27.00");  // "x" never prices 0 days
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« x » n'est pas un nombre valable pour « %1 »").arg(r->Label7->text()));
    r->Command1_Click();
    EXPECT_FALSE(r->isUnloaded());
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, Rendu), non());

    r->JourTottext->setText("4");
    r->Command1_Click();
    EXPECT_TRUE(r->isUnloaded());
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(1, NbreJours), "4");
    EXPECT_EQ(cell(1, Montant), "27.00");
    EXPECT_EQ(win().MontantLigne(1, Montant), 27.0);
}
