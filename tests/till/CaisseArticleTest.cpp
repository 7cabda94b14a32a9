// The department box: choosing, codes, the stock lookup and the department check.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "data/DateSerial.h"
#include "data/tables/TillTables.h"
#include "platform/Clock.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

// Fixture for the department box: it configures two article types, seeds stock articles and types
// a text into the department box followed by Enter.
class CaisseArticleTest : public CaisseFixture {
protected:
    void SetUp() override
    {
        CaisseFixture::SetUp();
        // The tests below expect the new-department category to lie from 1 to 2, which matches
        // these two entries.
        glb().GlbNbreTypeArticle = 2;
        glb().GlbTypeArticle[1] = "Location";
        glb().GlbTypeArticle[2] = "Vente";
    }
    // A stock article of shop `magasin`.
    void article(int numero, int magasin, const QVariantMap& extra = {})
    {
        // Defaults for a stock article are price 100 and TypeRayon 2. Entries in extra replace or
        // add fields, and a null QVariant clears one, as article 123456789 does with its category
        // and brand.
        QVariantMap f{{StockF::numero, numero}, {StockF::numMagasin, magasin}, {StockF::marques, "Rossi"},
                      {StockF::modele, "Hero"}, {StockF::cat3, "Skis alpins"}, {StockF::PrixVente, 100.0},
                      {StockF::TypeRayon, 2}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            f.insert(it.key(), it.value());
        seedRow(StockF::Table, f, DbKind::Stock);
    }
    int entree(const QString& texte)
    {
        // The text is set directly and Return is sent through ListeRubrique_KeyDown, not through
        // real keys; the helper returns whatever touche returns.
        win().ListeRubrique->setEditText(texte);
        return touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_Return);
    }
};

TEST_F(CaisseArticleTest, ShortcutOfTwoDigitsChoosesTheDepartment)
{
    Caisse& w = open();
    w.Element->setText("2");
    entree("07");
    EXPECT_EQ(w.ListeRubrique->currentText(), "Boots (07)");
    // Boots (07) brings its own amount of 25.00.
    EXPECT_EQ(w.Montant->Text(), "25.00");
    EXPECT_EQ(w.TypeRayon->text(), "2");
    // The total is Element 2 × 25.00 = 50.00.
    EXPECT_EQ(w.Encaisse->Text(), "50.00");
    EXPECT_EQ(w.CodeBar->text(), "0");
    EXPECT_EQ(w.focusWidget(), w.Montant);

    w.Montant->clear();
    entree("13");
    // Code 13, typed after the price box was emptied, leaves the price empty.
    EXPECT_EQ(w.Montant->Text(), "");
}

TEST_F(CaisseArticleTest, WordsAndNamesTypedInFull)
{
    Caisse& w = open();
    w.Rabais->setFocus();
    entree("Skis");  // four letters: no code, nothing happens
    EXPECT_EQ(w.focusWidget(), w.Rabais);
    entree("Ski");
    // Three letters, unlike four, move the focus on from Rabais to the price box.
    EXPECT_EQ(w.focusWidget(), w.Montant);
}

TEST_F(CaisseArticleTest, PositionCodesCountFromZero)
{
    struct Cas {
        const char* code;
        const char* rubrique;  // nullptr: nothing chosen
    };
    // ";n:" picks list entry n, counting from zero: ";0:" is Skis (12) and ";2:" is Divers. ";3:"
    // lies past the three entries and ";-1:" before them, so neither chooses anything.
    const Cas cas[] = {{";0:", "Skis (12)"}, {";2:", "Divers"}, {";3:", nullptr}, {";-1:", nullptr}};
    Caisse& w = open();
    for (const Cas& c : cas) {
        // Each case starts with nothing chosen, so one case cannot carry its choice into the next.
        w.ListeRubrique->setCurrentIndex(-1);
        entree(c.code);
        if (c.rubrique) {
            EXPECT_EQ(w.ListeRubrique->currentText(), c.rubrique) << c.code;
            EXPECT_EQ(w.focusWidget(), w.Rabais);
        } else {
            EXPECT_EQ(w.ListeRubrique->currentIndex(), -1) << c.code;
        }
    }
}

TEST_F(CaisseArticleTest, StockCodesLookUpTheArticle)
{
    // Article 1234 sits in shop 0 with a fixed 10 % discount and a price of 19.90; article
    // 123456789 sits in shop 3 with no category or brand.
    article(1234, 0, {{StockF::SoldeFixe, 10.0}, {StockF::PrixVente, 19.90}});
    article(123456789, 3, {{StockF::cat3, QVariant()}, {StockF::marques, QVariant()}});
    Caisse& w = open();

    // Four digits: shop 0, size 01.
    w.Element->setText("3");
    entree("1234");
    // 000000123401 is shop digit 0, then 1234 padded to nine digits, then size 01.
    EXPECT_EQ(w.CodeBar->text(), "000000123401");
    EXPECT_EQ(w.ListeRubrique->currentText(), "Skis alpins");
    EXPECT_EQ(w.Description->text(), "Rossi, Hero");
    EXPECT_EQ(w.Rabais->Text(), "10");
    // 19.90 less the fixed 10 % gives the 17.91 counted here three times.
    EXPECT_EQ(w.Encaisse->Text(), "53.70");  // 17.91 rounded to 17.90 before the three pieces
    EXPECT_EQ(w.focusWidget(), w.Rabais);

    // Twelve digits: the first digit is the shop, whatever the size.
    w.Element->setText("1");
    entree("312345678999");
    // The code reads as shop 3, article 123456789 and size 99.
    EXPECT_EQ(w.CodeBar->text(), "312345678999");
    // With no category, the test expects Accessoires, and the missing brand leaves the description
    // as ", Hero".
    EXPECT_EQ(w.ListeRubrique->currentText(), "Accessoires");
    EXPECT_EQ(w.Description->text(), ", Hero");
    ajoute("1", w.ListeRubrique->currentText(), "100", "0");
    // A thirteen-digit code is shortened after a warning: digits 3 to 12 and size 01.
    dlg().expectMsgBox(vbOK, "13 chiffres");
    entree("9931234567890");
    // Digits 3 to 12 of 9931234567890 are 3123456789; adding size 01 gives 312345678901.
    EXPECT_EQ(w.CodeBar->text(), "312345678901");

    // The same article asked in shop 0 is not there.
    dlg().expectMsgBox(vbOK, "ne se trouve pas dans le stock");
    // Shop digit 0 with article 123456789, which lives in shop 3: after the warning, the typed
    // code stays as the box's text.
    entree("012345678901");
    EXPECT_EQ(w.ListeRubrique->currentText(), "012345678901");
}

TEST_F(CaisseArticleTest, PeriodDiscountAppliesOnlyWithinItsDays)
{
    struct Cas {
        QDate jour;
        QVariant au;
        const char* rabais;
        const char* total;
    };
    // The 20 % runs from the first to the last day of the period. On its last day it gives 100 −
    // 20 % = 80.00. On the day after its end, and within the period when no end is set, neither
    // the 20 % nor the fixed 10 % applies.
    const Cas cas[] = {
        {QDate(2026, 12, 31), QDate(2026, 12, 31), "20", "80.00"},
        {QDate(2027, 1, 1), QDate(2026, 12, 31), "0.00", "100.00"},
        {QDate(2026, 12, 15), QVariant(), "0.00", "100.00"},
    };
    for (const Cas& c : cas) {
        // Each case reseeds the article into an emptied Stock table, so only that case's row is
        // looked up.
        db(DbKind::Stock)->exec("DELETE FROM Stock");
        article(1111, 0,
                {{StockF::SoldePeriode, 20.0}, {StockF::DateDu, QDate(2026, 12, 1)}, {StockF::DateAu, c.au},
                 {StockF::SoldeFixe, 10.0}});
        // The clock is fixed to the case's day before the till opens.
        Clock::setFixed(QDateTime(c.jour, QTime(10, 0)));
        Caisse& w = open();
        entree("1111");
        EXPECT_EQ(w.Rabais->Text(), c.rabais) << c.jour.toString().toStdString();
        EXPECT_EQ(w.Encaisse->Text(), c.total) << c.jour.toString().toStdString();
        // Closing the till lets the next case open a fresh one on its own clock.
        w.Unload();
    }
}

TEST_F(CaisseArticleTest, PriceIsRoundedToTheStepBeforeTheQuantity)
{
    article(2222, 0, {{StockF::PrixVente, 9.99}});
    Caisse& w = open();
    entree("2222");
    // The 9.99 price comes out as 10.00 once it is rounded to the step.
    EXPECT_EQ(w.Encaisse->Text(), "10.00");
}

TEST_F(CaisseArticleTest, ChoosingADepartmentMakesADepartmentLine)
{
    article(1234, 0);
    Caisse& w = open();
    entree("1234");
    ASSERT_EQ(w.CodeBar->text(), "000000123401");
    // Choosing an entry from the list turns the stock line back into a department line, so the
    // code drops to 0.
    w.ListeRubrique->setCurrentIndex(2);
    EXPECT_EQ(w.CodeBar->text(), "0");
}

TEST_F(CaisseArticleTest, InsertInTheDepartmentBox)
{
    Caisse& w = open();
    w.Element->setText("3");
    w.ListeRubrique->setEditText("Divers");
    w.Montant->setText("10");
    w.Rabais->setText("0");
    // Key A works out the total, 3 × 10 = 30.00, without adding a line.
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_A);
    EXPECT_EQ(w.Encaisse->Text(), "30.00");
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_Insert);
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(liste("Listrabais")[0], "0.00");
    // After Insert the quantity box goes back to 1.
    EXPECT_EQ(w.Element->Text(), "1");

    // Without a price Insert adds nothing.
    w.Montant->setText("0");
    // With a price of 0, Insert leaves the one existing line alone.
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_Insert);
    EXPECT_EQ(lignes().size(), 1);
}

TEST_F(CaisseArticleTest, AmountCheckToleratesFiftyCentimes)
{
    article(1234, 0);
    Caisse& w = open();
    // 1 × 10 is 10.00, and 10.50 lies within fifty centimes of it, so the line goes in without a
    // question.
    ajoute("1", "Divers", "10", "0", "10.50");
    EXPECT_EQ(lignes().size(), 1);

    dlg().expectMsgBox(vbNo, "différence de montant");
    // 10.55 lies past the tolerance, and the No answer keeps this line out.
    ajoute("1", "Divers", "10", "0", "10.55");
    EXPECT_EQ(lignes().size(), 1);

    // A stock line is added whatever the answer.
    entree("1234");
    // 99.00 set against article 1234's 100.00 gives a difference, so the question is asked.
    w.Encaisse->setText("99.00");
    dlg().expectMsgBox(vbNo, "différence de montant");
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
    EXPECT_EQ(lignes().size(), 2);
}

TEST_F(CaisseArticleTest, MissingDepartmentIsCreatedOnRequest)
{
    Caisse& w = open();
    // Yes creates the department; the amount 5 and category 2 answered next fill its row in Rayon.
    dlg().expectMsgBox(vbYes, "Neige \"Fraiche\": Le rayon n'existe pas");
    dlg().expectInput("5", "montant par défaut");
    dlg().expectInput("2", " 2. Vente");
    ajoute("1", "Neige \"Fraiche\"", "12", "0");
    EXPECT_EQ(lignes().size(), 1);
    // A double quote is stored and shown as typed.
    EXPECT_EQ(w.ListeRubrique->currentText(), "Neige \"Fraiche\"");
    EXPECT_TRUE(lignes()[0].startsWith("01 Neige \"Fraiche\""));
    const auto r = rows(RayonF::Table);
    // The new department is the fourth row, after the fixture's three.
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[3][RayonF::Rayons].toString(), "Neige \"Fraiche\"");
    EXPECT_EQ(r[3][RayonF::MontantDefaut].toDouble(), 5);
    EXPECT_EQ(r[3][RayonF::TypeRayon].toInt(), 2);
    EXPECT_EQ(w.ListeRubrique->count(), 3);  // shown from the next opening on
    // Typed again, the department is found under its own name: no second question, no second row.
    ajoute("1", "Neige \"Fraiche\"", "12", "0");
    // The second line counted at 771 is the one added here.
    EXPECT_EQ(countRows(RayonF::Table), 4);

    // Refused, cancelled at the amount (the category is not asked), or cancelled at the
    // category after a type of 0 was refused: no department is made, and no line with a
    // department nobody created.
    dlg().expectMsgBox(vbNo, "Le rayon n'existe pas");
    // No at the first question: no question about the amount or category follows.
    ajoute("1", "Autre", "12", "0");
    dlg().expectMsgBox(vbYes, "Le rayon n'existe pas");
    dlg().expectInput("", "montant par défaut");
    // An empty answer at the amount cancels before the category is asked.
    ajoute("1", QString(60, 'x'), "12", "0");
    dlg().expectMsgBox(vbYes, "Le rayon n'existe pas");
    dlg().expectInput("5", "montant par défaut");
    dlg().expectInput("0", "A quel catégorie");
    // A category of 0 is refused with the range message, and the question is asked again.
    dlg().expectMsgBox(vbOK, "« 0 » est hors des limites de « Type de rayon » : tapez un nombre de 1 à 2.");
    dlg().expectInput("", "A quel catégorie");
    ajoute("1", QString(60, 'z'), "12", "0");
    // Only the two lines for Neige "Fraiche" remain; none of the three refusals added a line or a
    // department.
    EXPECT_EQ(lignes().size(), 2);
    EXPECT_EQ(countRows(RayonF::Table), 4);
    EXPECT_EQ(w.ListeRubrique->currentText(), QString(60, 'z'));  // waits in the box to be typed anew
}

TEST_F(CaisseArticleTest, NewDepartmentCategoryIsAskedUntilItIsOneOfTheList)
{
    Caisse& w = open();
    // Two categories: "x", a number above them and a part are each told and asked again; the
    // department then keeps its typed default amount, and the line its category.
    dlg().expectMsgBox(vbYes, "Luges: Le rayon n'existe pas");
    // The default amount is typed with a decimal comma and stored as 7.5.
    dlg().expectInput("7,50", "montant par défaut");
    const std::pair<const char*, const char*> faux_[] = {
        {"x", "« x » n'est pas un nombre valable pour « Type de rayon ». Tapez un nombre entier sans signe"},
        {"3", "« 3 » est hors des limites de « Type de rayon » : tapez un nombre de 1 à 2."},
        {"1,5", "« 1,5 » n'est pas un nombre valable pour « Type de rayon ». Tapez un nombre entier sans signe"}};
    // Each wrong category gets its own message and the question again, in this order: a letter, 3
    // (past 2), then 1,5.
    for (const auto& [faux, message] : faux_) {
        dlg().expectInput(faux, "A quel catégorie");
        dlg().expectMsgBox(vbOK, QString::fromUtf8(message));
    }
    dlg().expectInput("2", "A quel catégorie");
    ajoute("1", "Luges", "12", "0");
    ASSERT_EQ(lignes().size(), 1);
    const auto r = rows(RayonF::Table);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[3][RayonF::Rayons].toString(), "Luges");
    EXPECT_EQ(r[3][RayonF::MontantDefaut].toDouble(), 7.5);
    EXPECT_EQ(r[3][RayonF::TypeRayon].toInt(), 2);
    EXPECT_EQ(w.ligneVente(0).typeRayon, 2);  // booked under its category in the day result
}

TEST_F(CaisseArticleTest, LongDepartmentNameIsStoredOnFiftyCharacters)
{
    open();
    dlg().expectMsgBox(vbYes, "Le rayon n'existe pas");
    // An amount of 0 is accepted here, unlike a category of 0.
    dlg().expectInput("0", "montant par défaut");
    dlg().expectInput("1", "A quel catégorie");
    ajoute("1", QString(60, 'y'), "12", "0");
    // The 60 'y' typed are cut to the first 50 in the stored name.
    EXPECT_EQ(rows(RayonF::Table).last()[RayonF::Rayons].toString(), QString(50, 'y'));
}

TEST_F(CaisseArticleTest, TotalsOfAThousandAndMoreKeepAllTheirDigits)
{
    article(3333, 0, {{StockF::PrixVente, 1250.0}});
    Caisse& w = open();
    entree("3333");
    // 1250 keeps its thousands digit in the total box and in the Totaux list.
    EXPECT_EQ(w.Encaisse->Text(), "1250.00");
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
    ASSERT_EQ(liste("Totaux"), QStringList({"1250.00"}));

    w.Element->setText("2");
    w.ListeRubrique->setEditText("Divers");
    w.Montant->setText("600");
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_A);
    // 2 × 600 = 1200.00.
    EXPECT_EQ(w.Encaisse->Text(), "1200.00");
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_Insert);
    // 1250.00 + 1200.00 = 2450.00 to collect.
    EXPECT_EQ(w.TotalAEncaisser->text(), "2450.00");
}
