// Pricing of a line: cumulative tariff, insurance of the line, season price.
#include <QCheckBox>
#include <QFile>

#include "ContractFixture.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {

// Seeds the day tariffs that the pricing tests read. Each pair gives a day count and the total
// price for that many days. "S" has no 4-day column.
class ZaririonTarifTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        setLanguageTexts({{"ErreurCat", "Categorie de prix inconnue"}});
        seedTarif("S", {{0, 20}, {1, 30}, {2, 55}, {3, 75}, {7, 150}, {8, 160}, {29, 380}, {30, 390}, {31, 400}});
        seedTarif("H", {{1, 12.5}, {2, 13.5}});
    }
};

// One pricing case: the category, the days now charged, the days already charged, and the expected
// text.
struct CasTarif {
    const char* categorie;
    int jours;
    int avant;
    const char* attendu;
};

TEST_F(ZaririonTarifTest, CumulativeTariffTakesTheDaysAlreadyCharged)
{
    Zaririon& w = openNew();
    const CasTarif cas[] = {
        {"S", 1, 0, "30.00"},   {"S", 0, 0, "20.00"},   {"S", 3, 0, "75.00"},  {"S", 1, 7, "10.00"},
        {"S", 2, 1, "45.00"},   {"S", 40, 0, "400.00"}, {"S", 31, 0, "400.00"}, {"S", 5, 29, "20.00"},
        {" S ", 1, 0, "30.00"},  // the category is trimmed
        {"H", 1, 0, "12.00"},   {"H", 2, 0, "14.00"},  // halves to the even neighbour
        {"S", 4, 0, "0.00"},    // a column the row leaves empty counts 0
        // Past a month already charged the 31-day tariff stays the whole price: nothing more.
        {"S", 5, 40, "0.00"},   {"S", 1, 31, "0.00"},
    };
    for (const CasTarif& c : cas)
        EXPECT_EQ(w.CalculeTarif(c.categorie, int16_t(c.jours), int16_t(c.avant)), c.attendu)
            << c.categorie << " " << c.jours << "+" << c.avant;
}

// With no days charged before, only one column is read, giving one warning. With 3 days before, a
// second column is read as well, giving two warnings, all of them exclamations.
TEST_F(ZaririonTarifTest, UnknownCategoryWarnsOncePerUnreadColumn)
{
    Zaririon& w = openNew();
    dlg().expectMsgBox(vbOK, "Categorie de prix inconnue");
    EXPECT_EQ(w.CalculeTarif("Z", 1, 0), "0.00");
    dlg().expectMsgBox(vbOK, "Categorie de prix inconnue");
    dlg().expectMsgBox(vbOK, "Categorie de prix inconnue");
    EXPECT_EQ(w.CalculeTarif("Z", 1, 3), "0.00");
    for (const auto& p : dlg().prompts())
        EXPECT_EQ(p.flags, vbExclamation);
}

// With the base path pointing where the tariff cannot be read, both the line tariff and the season
// price raise a critical box naming the base. The tariff then gives "0.00".
TEST_F(ZaririonTarifTest, UnreadableTariffIsSaidNotPricedNothingInSilence)
{
    Zaririon& w = openNew();
    glb().GlbBase = QStringLiteral("c:\\userdat\\disparu\\base.mdb");
    dlg().expectMsgBox(vbOK, "base.mdb");
    EXPECT_EQ(w.CalculeTarif("S", 1, 0), "0.00");
    dlg().expectMsgBox(vbOK, "base.mdb");
    w.CalculePrixSaison(QStringLiteral("SK001"));
    ASSERT_EQ(dlg().prompts().size(), 2u);
    for (const auto& p : dlg().prompts())
        EXPECT_EQ(p.flags, vbCritical);
}

// Nothing is queued here, so an unknown category passing without a box proves that the tariff is
// never read for a no-payment contract.
TEST_F(ZaririonTarifTest, NoPaymentContractCostsNothingWithoutReading)
{
    Zaririon& w = openNew();
    w.CheckLocMN->setChecked(true);
    // An unknown category would warn if the tariff were read.
    EXPECT_EQ(w.CalculeTarif("Z", 3, 2), "0.00");
    EXPECT_EQ(w.CalculeTarif("S", 3, 0), "0.00");
}

// "S" names "A" as its insurance tariff. The trailing 1 sets "A" apart from "Q", which the comment
// below calls a rental row.
class ZaririonAssuranceTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        seedTarif("S", {{1, 30}, {3, 75}, {7, 150}, {31, 400}}, "A");
        seedTarif("A", {{1, 3}, {3, 7}, {7, 12}, {8, 13}, {31, 40}}, {}, 1);
        seedTarif("N", {{1, 30}});               // no insurance tariff
        seedTarif("M", {{1, 30}}, "Q");          // names an insurance row that does not exist
        seedTarif("Q", {{1, 99}});               // a rental row, not an insurance row
    }
    // Prefills the insurance columns of row 0 with "X" and "9.00", so a test can tell whether
    // CalculeAssurance overwrote them or left them.
    Zaririon& ligne()
    {
        Zaririon& w = openNew();
        w.Grid1->setRow(0);
        setCell(0, DetaiLocGrid::CatAss, "X");
        setCell(0, DetaiLocGrid::MontantCatAss, "9.00");
        return w;
    }
};

// Insurance is charged cumulatively like the tariff: 1 day after 7 is A(8) − A(7) = 13 − 12 = 1,
// and 40 days are capped at the 31-day 40.
TEST_F(ZaririonAssuranceTest, InsuranceCategoryAndAmountOfTheLine)
{
    struct Cas {
        const char* cat;
        int jours, avant;
        const char* catAss;
        const char* montant;
    } cas[] = {
        {"S", 1, 0, "A", "3.00"},
        {"S", 3, 0, "A", "7.00"},
        {"S", 1, 7, "A", "1.00"},    // same total as the tariff: 8 days minus 7
        {"S", 40, 0, "A", "40.00"},
        {"S", 2, 35, "A", "0.00"},   // past a month: nothing more, and no failure
        {"N", 1, 0, "", ""},         // no insurance tariff empties the columns
    };
    for (const Cas& c : cas) {
        Zaririon& w = ligne();
        w.CalculeAssurance(c.cat, int16_t(c.jours), int16_t(c.avant));
        EXPECT_EQ(cell(0, DetaiLocGrid::CatAss), c.catAss) << c.cat << c.jours << "+" << c.avant;
        EXPECT_EQ(cell(0, DetaiLocGrid::MontantCatAss), c.montant) << c.cat << c.jours << "+" << c.avant;
    }
}

// "M" points at "Q", which is not an insurance row. The window warns with a critical box and keeps
// the line's former values.
TEST_F(ZaririonAssuranceTest, MissingInsuranceRowWarnsAndKeepsTheLine)
{
    Zaririon& w = ligne();
    dlg().expectMsgBox(vbOK, "La categorie d'assurance n'existe pas");
    w.CalculeAssurance("M", 1, 0);
    EXPECT_EQ(dlg().prompts().last().flags, vbCritical);
    EXPECT_EQ(cell(0, DetaiLocGrid::CatAss), "X");
    EXPECT_EQ(cell(0, DetaiLocGrid::MontantCatAss), "9.00");
}

// No box is queued, so none of these three calls may ask anything. With GlbTypeLoc set to 1, even
// "S" leaves the line untouched.
TEST_F(ZaririonAssuranceTest, SeasonContractAndUnknownCategoryLeaveTheLine)
{
    Zaririon& w = ligne();
    w.CalculeAssurance("Z", 1, 0);   // no tariff row: nothing changes, nothing asked
    w.CalculeAssurance("", 1, 0);
    glb().GlbTypeLoc = 1;
    w.CalculeAssurance("S", 1, 0);
    EXPECT_EQ(cell(0, DetaiLocGrid::CatAss), "X");
    EXPECT_EQ(cell(0, DetaiLocGrid::MontantCatAss), "9.00");
}

// Writes a size list of "size;price" lines into the program folder, with one malformed line among
// them. For size 163 it yields 120.
class ZaririonPrixSaisonTest : public ContractFixture {
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        writeFile(glb().GlbEmplacementProgramme + "\\tarsais.txt",
                  {"150;100", "160;120", "bad line", "170;140", "166;130"});
    }
};

// An article's fixed season price wins. Otherwise the percentage applies to the ski and fixation
// prices together: 20% of 399 + 150 is 109.8. 10% of 33.3 comes out as "3.35", a multiple of 0.05.
// Numbers are trimmed, and an unknown article falls back to the size list.
TEST_F(ZaririonPrixSaisonTest, SeasonPriceFromArticleOrSizeList)
{
    using namespace ArticleF;
    seedArticle("100", {{PrixLocSaisFrs, 250}, {PrixLocSaisPourcents, 20}});
    seedArticle("101", {{PrixLocSaisFrs, 0}, {PrixLocSaisPourcents, 20}, {PrixVenteSki, 399}, {PrixVenteFix, 150}});
    seedArticle("102", {{PrixLocSaisFrs, 0}, {PrixLocSaisPourcents, 0}, {PrixVenteSki, 0}, {PrixVenteFix, 0}});
    seedArticle("103", {{PrixLocSaisPourcents, 10}, {PrixVenteSki, 33.3}, {PrixVenteFix, 0}});
    seedArticle("104", {{PrixLocSaisPourcents, 1}, {PrixVenteSki, 5}});  // 0.05: below 0.1
    Zaririon& w = openNew(1);
    glb().GlbGrandeurArticle = 163;
    const std::pair<const char*, const char*> cas[] = {
        {"100", "250"}, {" 101 ", "109.8"}, {"102", "120"}, {"103", "3.35"}, {"104", "120"}, {"999", "120"},
    };
    for (const auto& [num, prix] : cas)
        EXPECT_EQ(w.CalculePrixSaison(num), prix) << num;
    glb().GlbGrandeurArticle = 20000;  // no size within reach of the list
    EXPECT_EQ(w.CalculePrixSaison("102"), "0");
}

// Without the size list file, the season price is "0".
TEST_F(ZaririonPrixSaisonTest, MissingSizeListProposesNothing)
{
    QFile::remove(local(glb().GlbEmplacementProgramme + "\\tarsais.txt"));
    Zaririon& w = openNew(1);
    glb().GlbGrandeurArticle = 163;
    EXPECT_EQ(w.CalculePrixSaison("999"), "0");
}

}  // namespace
