// Line entry of the contract window: the line editor, the article entry, reservations,
// article sets, availability criteria and the confirmation window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "ContractFixture.h"
#include "contract/Confirmation.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "data/tables/ShellTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "articles/ArticleED.h"

namespace {

using namespace DetaiLocGrid;

// Fixture for line entry: ouvre opens a priced day or season contract, and the helpers either
// drive the grid through its own key handler or seed the reservation, set and contract tables.
class LignesTest : public ContractFixture {
protected:
    // A new day contract whose first line waits for an article, priced by tariff A.
    Zaririon& ouvre(int16_t typeLoc = 0)
    {
        seedTarif("A", {{0, 10}, {1, 20}, {2, 35}, {3, 45}, {5, 60}});
        seedTarif("B", {{1, 25}, {2, 40}, {3, 50}});
        seedTarif("C", {{1, 30}, {2, 50}});
        // The grid marks as the start-up leaves them in French.
        glb().GlbOui = TexteNumero(3);
        glb().GlbNon = TexteNumero(4);
        Zaririon& w = openNew(typeLoc);
        // The built-in type lists.
        glb().GlbTypeMatCtrl.clear();
        glb().GlbTypeMatAss.clear();
        glb().GlbTypeMatBat.clear();
        // Runs the grid's focus handler once, as entering the grid would, before any key is sent.
        w.Grid1_GotFocus();
        return w;
    }
    void tape(const QString& text)
    {
        for (const QChar c : text) {
            int k = c.unicode();
            // Each character goes through Grid1_KeyPress as its Unicode code, so the tests pass
            // through the same key filtering as real typing.
            win().Grid1_KeyPress(k);
        }
    }
    void touche(int k) { win().Grid1_KeyPress(k); }
    void place(int row, int col)
    {
        win().Grid1->setRow(row);
        win().Grid1->setCol(col);
    }
    // Types a number in the article cell of the current row and presses Enter.
    void entre(const QString& numero)
    {
        win().Grid1->setCol(Article);
        tape(numero);
        touche(13);
    }
    void ajouteReservation(const QString& article, QDate du, QDate au, const QString& nom)
    {
        auto d = db(DbKind::Reservation);
        Recordset rs(*d, ResArticleF::Table);
        ASSERT_TRUE(rs.addNew());
        rs.setField(ResArticleF::Article1, article);
        rs.setField(ResArticleF::DateDu, du);
        rs.setField(ResArticleF::DateAu, au);
        rs.setField(ResArticleF::Nom, nom);
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    void ajouteSet(int numfiche, const QString& article)
    {
        auto d = db(DbKind::ArticleSet);
        Recordset rs(*d, ArticlezF::Table);
        ASSERT_TRUE(rs.addNew());
        rs.setField(ArticlezF::Numfiche, numfiche);
        rs.setField(ArticlezF::NumArticle, article);
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    // An unreturned line of a stored contract of `prenom nom` holding `article`.
    void louePar(const QString& article, const QString& nom, const QString& prenom)
    {
        // seedContract returns the new contract's key, which ties the line to it; Rendu 0 leaves
        // the article out on that contract.
        const int32_t cle = seedContract({{ZaririonF::Nom, nom}, {ZaririonF::Prenom, prenom}});
        seedLine(cle, {{DetaiLocF::Article, article}, {DetaiLocF::Rendu, 0}});
    }
};

TEST_F(LignesTest, NormaliseNumArticle)
{
    Zaririon& w = ouvre();
    const struct {
        const char* prefixe;
        const char* tape;
        const char* attendu;
    } cas[] = {{"K", "I0071", "K71"}, {"K", "i071", "K71"}, {"K", "071", "K071"}, {"K", "I", "K"},
               {"K", "I000", "K"},    {"K", "I0A0", "KA0"}, {"K", "K71", "KK71"}, {"", "I0456", "456"},
               {"K", "+CODE", "K+CODE"}};
    for (const auto& c : cas) {
        glb().GlbPrefixeArticle = c.prefixe;
        EXPECT_EQ(w.NormaliseNumArticle(c.tape), c.attendu) << c.prefixe << " " << c.tape;
    }
}

TEST_F(LignesTest, ArticleFillsAndPricesTheLineAndAppendsOne)
{
    ouvre();
    seedArticle("K71", {{ArticleF::Type, "snowboard"}, {ArticleF::Marque, "Kerva"}, {ArticleF::Grandeur, 154.4},
                        {ArticleF::Modele, "X1"}, {ArticleF::CatPrix, "a"}});
    glb().GlbPrefixeArticle = "K";
    // Typed as "I0071" and normalised to the stored number K71 before the lookup.
    entre("I0071");
    EXPECT_EQ(cell(0, Article), "K71");
    // The description joins the type's first two letters, the brand, the size cut to a whole
    // number (154.4 gives 154), and the model.
    EXPECT_EQ(cell(0, MarquesMod), "sn Kerva 154 X1");
    // The article's price category "a" is written upper-cased.
    EXPECT_EQ(cell(0, Cat), "A");
    EXPECT_EQ(cell(0, Assurance), oui());
    EXPECT_EQ(cell(0, Baton), oui());
    // Category A for one day costs 20.00, by the tariff seeded in ouvre.
    EXPECT_EQ(cell(0, Montant), "20.00");
    EXPECT_EQ(glb().GlbGrandeurArticle, 154);
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(win().Grid1->Row(), 1);
    EXPECT_EQ(win().Active->text(), "4");
    EXPECT_EQ(win().GrilleRow->text(), "1");
}

// An article with no type counts as a controlled type, so its two unreturned lines raise a
// critical message that names each holder, first name before last name.
TEST_F(LignesTest, EmptyTypeBelongsToEveryListAndWarnsOfHolders)
{
    ouvre();
    seedArticle("77", {{ArticleF::CatPrix, "A"}});
    louePar("77", "Muster", "Anna");
    louePar("77", "Rossi", "Luca");
    dlg().expectMsgBox(vbOK, "La fiche de zaririon appartenant");
    entre("77");
    const QString msg = dlg().msgBoxTexts().value(0);
    // The text is entry 560, then each holder between carriage-return pairs, then entry 559.
    EXPECT_EQ(msg, Textes::entree(560) + "\r\rAnna Muster \r\rLuca Rossi \r\r " + Textes::entree(559));
    EXPECT_EQ(dlg().prompts().value(0).flags, vbOKOnly + vbCritical);
    // The entry went on: insured, poles, priced, new line.
    EXPECT_EQ(cell(0, Assurance), oui());
    EXPECT_EQ(cell(0, Baton), oui());
    EXPECT_EQ(cell(0, Montant), "20.00");
    EXPECT_EQ(gridRows(), 2);
}

// The type lists are upper-cased when read. A type outside them ("boots" against "SKI") raises no
// holder warning, even though the article is out.
TEST_F(LignesTest, TypeListsAndInsuranceMark)
{
    ouvre();
    glb().GlbTypeMatCtrl = "ski";
    glb().GlbTypeMatAss = "ski";
    seedArticle("BOOT1", {{ArticleF::Type, "boots"}, {ArticleF::CatPrix, "A"}});
    louePar("BOOT1", "Muster", "Anna");  // not a controlled type: no warning
    win().Grid1->setTextMatrix(0, Assurance, oui());
    entre("BOOT1");
    EXPECT_EQ(glb().GlbTypeMatCtrl, "SKI");
    EXPECT_EQ(cell(0, Assurance), oui()) << "a yes already on the line stays";
    EXPECT_EQ(cell(0, Baton), non());
    // With no brand, size or model, the three joining spaces still follow the type letters.
    EXPECT_EQ(cell(0, MarquesMod), "bo   ");
}

// The category typed on the line is upper-cased. When the article's own category differs, the
// clerk is asked: No keeps the line's B at tariff B's 25.00, and Yes takes the article's C at
// 30.00.
TEST_F(LignesTest, CategoryQuestion)
{
    ouvre();
    seedArticle("S1", {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "c"}});
    for (const int reponse : {vbNo, vbYes}) {
        const int row = gridRows() - 1;
        place(row, Cat);
        tape("b");
        EXPECT_EQ(cell(row, Cat), "B");
        dlg().expectMsgBox(reponse, "Voulez-vous que la catégorie de l'article soit modifiée");
        entre("S1");
        EXPECT_EQ(cell(row, Cat), reponse == vbNo ? "B" : "C");
        EXPECT_EQ(cell(row, Montant), reponse == vbNo ? "25.00" : "30.00");
    }
    EXPECT_EQ(dlg().prompts().value(0).title, "Catégorie");
}

// QuestionMultiCategorie trims and upper-cases the answer. It accepts the answer only if it is the
// first letter of an entry in the semicolon list.
TEST_F(LignesTest, MultiCategoryQuestion)
{
    Zaririon& w = ouvre();
    glb().GlbMultiCategorie = 1;
    const QString liste = "A Adulte;J Junior;E Enfant";
    // An answer that is no category of the list is told and asked again; none (Cancel) keeps
    // the line's category.
    const struct {
        QStringList reponses;
        const char* attendu;
    } cas[] = {{{"j"}, "J"}, {{" e "}, "E"}, {{"X", ""}, "B"}, {{"AJ", "a"}, "A"}, {{""}, "B"}, {{"JE", "AE", "E"}, "E"}};
    for (const auto& c : cas) {
        dlg().clear();
        w.Grid1->setTextMatrix(0, Cat, "B");
        QString cat = "B";
        for (int i = 0; i < c.reponses.size(); ++i) {
            dlg().expectInput(c.reponses[i], "J Junior");
            if (i + 1 < c.reponses.size())
                dlg().expectMsgBox(vbOK, QString("« %1 » n'est pas une réponse de « Multi Categorie » : tapez l'une de "
                                                 "celles-ci : A, J, E.").arg(c.reponses[i]));
        }
        w.QuestionMultiCategorie(liste, cat);
        EXPECT_EQ(cat, c.attendu) << c.reponses.join('|').toStdString();
        EXPECT_EQ(cell(0, Cat), c.attendu) << c.reponses.join('|').toStdString();
        // An empty queue afterwards proves that each refusal led to exactly one more question and
        // no extra ones.
        EXPECT_TRUE(dlg().remaining().isEmpty()) << c.reponses.join('|').toStdString();
    }
    dlg().clear();
    w.Grid1->setTextMatrix(0, Cat, "B");
    QString cat = "B";
    dlg().expectInput("", "J Junior");
    w.QuestionMultiCategorie(liste, cat);
    const auto p = dlg().prompts().value(0);
    // The prompt lists the entries one per line, each ended with \r, and offers the line's current
    // category as the default.
    EXPECT_EQ(p.prompt, "A Adulte\rJ Junior\rE Enfant\r");
    EXPECT_EQ(p.title, "Multi Categorie");
    EXPECT_EQ(p.defaultText, "B");
}

// Only a day contract (typeLoc 0) asks the multi-category question. The day contract takes B at
// 25.00, while the season contract keeps the article's A at 20.00.
TEST_F(LignesTest, MultiCategoryAskedOnDayContractsOnly)
{
    for (const int16_t typeLoc : {0, 1}) {
        Zaririon& w = ouvre(typeLoc);
        glb().GlbMultiCategorie = 1;
        seedArticle(QString("M%1").arg(typeLoc), {{ArticleF::CatPrix, "A"}, {ArticleF::MultiCategorie, "A Adulte;B Bas"},
                                                  {ArticleF::AutoMulti, 1}});
        if (typeLoc == 0)
            dlg().expectInput("b", "B Bas");
        // A one-day line, so the price read is the tariff's one-day amount.
        setCell(0, NbreJours, "1");
        QString numero = QString("M%1").arg(typeLoc);
        int16_t force = 0;
        w.SaisieArticleLigne(numero, force);
        EXPECT_EQ(cell(0, Cat), typeLoc == 0 ? "B" : "A");
        EXPECT_EQ(cell(0, Montant), typeLoc == 0 ? "25.00" : "20.00");
        closeWindow();
        // Fresh tariffs for the next opening.
        db()->exec("DELETE FROM Tarif");
    }
}

// With GlbVendeurArticle at "Aucun", the seller is asked as an index into ComboVendeur. An
// out-of-range answer and a negative one are each told and asked again; 2 picks the third entry.
TEST_F(LignesTest, SellerQuestion)
{
    Zaririon& w = ouvre();
    glb().GlbCtrNumVendeur = 1;
    glb().GlbVendeurArticle = "Aucun";
    w.ComboVendeur->clear();
    w.ComboVendeur->addItems({"Blanc Jean", "Favre Marc", "Rey Paul"});
    seedArticle("S1", {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "BOOT"}});
    seedArticle("S2", {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "BOOT"}});
    // Beyond the last ski man and below 0 name nobody: told, and asked again.
    dlg().expectInput("7", "Qui êtes-vous ?");
    dlg().expectMsgBox(vbOK, "« 7 » est hors des limites de « Vendeur » : tapez un nombre de 0 à 2.");
    dlg().expectInput("-1", "Qui êtes-vous ?");
    dlg().expectMsgBox(vbOK, "« -1 » n'est pas un nombre valable pour « Vendeur »");
    dlg().expectInput("2", "Qui êtes-vous ?");
    entre("S1");
    EXPECT_EQ(dlg().prompts().value(0).prompt, "Qui êtes-vous ?\r\r 0 Blanc Jean\r 1 Favre Marc\r 2 Rey Paul\r");
    EXPECT_EQ(cell(0, Consigne), "Rey Paul");
    // The chosen seller is kept in GlbVendeurArticle, which is why the next line asks nothing.
    EXPECT_EQ(glb().GlbVendeurArticle, "Rey Paul");
    entre("S2");  // no question on the next line
    EXPECT_EQ(cell(1, Consigne), "Rey Paul");

    // Putting "Aucun" back brings the question back.
    glb().GlbVendeurArticle = "Aucun";
    dlg().expectInput("", "Qui êtes-vous ?");  // Cancel: nobody, not the first ski man
    entre("S1");
    EXPECT_EQ(cell(2, Consigne), "Aucun");
}

// A missing number asks whether to create the article, and the message shows the typed quotes
// unchanged.
TEST_F(LignesTest, MissingArticle)
{
    Zaririon& w = ouvre();
    // No: the number is erased and no line follows.
    dlg().expectMsgBox(vbNo, "L'article no : X\"1' n'existe pas.\n\n    Voulez-vous le créer ?\n");
    entre("X\"1'");
    EXPECT_EQ(cell(0, Article), "");
    EXPECT_EQ(glb().GlbArticleAccepte, 0);
    EXPECT_EQ(gridRows(), 1);

    // Yes and the edit window closed without saving: the number stays, nothing else.
    glb().GlbModeOuverture = 40;
    dlg().expectMsgBox(vbYes, "n'existe pas");
    QString numeroPropose;
    // The scripted edit window records the number it was offered, then cancels.
    queueModalScript<ArticleED>([&](ArticleED& e) {
        numeroPropose = e.Text1->text();
        e.CANCEL_Click();
    });
    entre("NEU1");
    EXPECT_EQ(numeroPropose, "NEU1");
    EXPECT_EQ(cell(0, Article), "NEU1");
    EXPECT_EQ(cell(0, Montant), "");
    EXPECT_EQ(glb().GlbModeOuverture, 40);

    // Yes and the article saved in the edit window: the simpler filling.
    int16_t modeVu = 0;
    // The hook replaces the edit window. It records the mode in force during the edit (expected
    // 10) and stores the article, so the lookup that follows finds one.
    w.OuvreEditionArticle = [&](const QString& numero) {
        modeVu = glb().GlbModeOuverture;
        seedArticle(numero, {{ArticleF::Type, "snowboard"}, {ArticleF::Marque, "Kerva"}, {ArticleF::Grandeur, 154.4},
                             {ArticleF::Modele, "X1"}});
    };
    place(0, Article);
    // The cell still reads NEU1 from the cancelled case, and typing appends to it, so it is
    // emptied first.
    w.Grid1->setTextMatrix(0, Article, "");
    dlg().expectMsgBox(vbYes, "n'existe pas");
    entre("NEU2");
    EXPECT_EQ(modeVu, 10);
    EXPECT_EQ(glb().GlbModeOuverture, 40);
    // This path writes brand, model and size in that order, without the type letters of the full
    // filling.
    EXPECT_EQ(cell(0, MarquesMod), "Kerva X1 154");
    EXPECT_EQ(cell(0, Cat), "A");
    EXPECT_EQ(cell(0, Assurance), oui());
    EXPECT_EQ(cell(0, Montant), "20.00");
}

// A number typed over a priced line and refused erases the article: the line is no longer
// stored, so it counts nothing in the totals, the amount to cash and the print.
TEST_F(LignesTest, RefusedNumberOverAPricedLineCountsNothing)
{
    // Trace: S1 is priced 20.00 and S2 25.00. The refused S1S9 empties row 0, so its total becomes
    // 0.00 and the gross total is row 1's 25.00 alone.
    Zaririon& w = ouvre();
    seedArticle("S1", {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "SKI"}});
    seedArticle("S2", {{ArticleF::CatPrix, "B"}, {ArticleF::Type, "SKI"}});
    entre("S1");
    entre("S2");
    ASSERT_EQ(cell(0, Montant), "20.00");
    ASSERT_EQ(cell(1, Montant), "25.00");
    place(0, Article);
    dlg().expectMsgBox(vbNo, "n'existe pas");
    entre("S9");  // the cell reads "S1S9"
    EXPECT_EQ(cell(0, Article), "");
    EXPECT_EQ(cell(0, Total), "0.00");
    EXPECT_EQ(w.TotalBrut->text(), "25.00");
    EXPECT_EQ(w.Text17->text(), cell(1, Total));
}

// The quotes are kept as part of the number, so the text matches no article. K1 is not found, and
// the line gets no description.
TEST_F(LignesTest, QuoteInNumberFindsNoOtherArticle)
{
    ouvre();
    seedArticle("K1", {{ArticleF::CatPrix, "A"}});
    louePar("K1", "Muster", "Anna");
    dlg().expectMsgBox(vbNo, "n'existe pas");
    entre("K1\" OR \"1\"=\"1");
    EXPECT_EQ(cell(0, Article), "");
    EXPECT_EQ(cell(0, MarquesMod), "");
}

// ArticleReserve counts an overlap with both ends inclusive. A hire starting on the 15th meets a
// reservation ending on the 15th, and a hire ending on the 10th meets one starting on the 10th,
// while hires starting on the 16th or ending on the 9th miss it.
TEST_F(LignesTest, ArticleReserveOverlap)
{
    Zaririon& w = ouvre();
    ajouteReservation("R1", QDate(2026, 3, 10), QDate(2026, 3, 15), "Dupont");
    ajouteReservation("R2", QDate(2026, 3, 1), QDate(2026, 3, 31), "");
    const struct {
        const char* article;
        const char* du;
        const char* au;
        bool reserve;
    } cas[] = {{"R1", "15.03.2026", "20.03.2026", true},  {"R1", "16.03.2026", "20.03.2026", false},
               {"R1", "05.03.2026", "10.03.2026", true},  {"R1", "01.03.2026", "09.03.2026", false},
               {"R2", "10.03.2026", "12.03.2026", true},  {"R3", "10.03.2026", "12.03.2026", false},
               {"r1", "12.03.2026", "11.03.2026", true}};
    // A lower-case number still matches R1, a reservation with no name still counts, and reversed
    // dates (the 12th to the 11th) still fall inside the 10th to the 15th.
    for (const auto& c : cas)
        EXPECT_EQ(!w.ArticleReserve(c.article, c.du, c.au).isEmpty(), c.reserve) << c.article << " " << c.du;
    EXPECT_EQ(w.ArticleReserve("R1", "15.03.2026", "20.03.2026"),
              "L'article n° R1 est reserve du 10.03.2026 au 15.03.2026 en faveur de : Dupont");

    // On a line the warning shows and the article is still entered.
    seedArticle("R1", {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "BOOT"}});
    w.Grid1->setTextMatrix(0, Du, "15.03.2026");
    w.Grid1->setTextMatrix(0, Au, "20.03.2026");
    dlg().expectMsgBox(vbOK, "est reserve du 10.03.2026");
    // On a line, the warning shows under the title Reservation and the entry goes on, priced
    // 20.00.
    entre("R1");
    EXPECT_EQ(dlg().prompts().value(0).title, "Reservation");
    EXPECT_EQ(cell(0, Montant), "20.00");
}

// A "+" code looks up a criterion whose query lists candidate articles. The line takes the
// criterion's description, category and insurance, and a message comes only once every listed
// article is out.
TEST_F(LignesTest, AvailabilityCriterion)
{
    Zaririon& w = ouvre();
    {
        auto d = db();
        Recordset rs(*d, ArticleDisponibleF::Table);
        ASSERT_TRUE(rs.addNew());
        rs.setField(ArticleDisponibleF::Critere, "SL");
        rs.setField(ArticleDisponibleF::Description, "Ski slalom");
        rs.setField(ArticleDisponibleF::Requete, "Select * from Article where Type = 'slalom' order by NumArticle");
        rs.setField(ArticleDisponibleF::CatPrix, "b");
        rs.setField(ArticleDisponibleF::Assurance, true);
        rs.setField(ArticleDisponibleF::Controle, true);
        ASSERT_TRUE(rs.update());
    }
    for (const char* n : {"SL1", "SL2", "SL3"})
        seedArticle(n, {{ArticleF::Type, "SLALOM"}});
    seedArticle("GS1", {{ArticleF::Type, "GS"}});
    // SL1 held twice and SL2 held once leave SL3 free; GS1 is out but falls outside the query.
    louePar("SL1", "A", "a");
    louePar("SL1", "B", "b");
    louePar("SL2", "C", "c");
    louePar("GS1", "D", "d");

    entre("+SL");  // three match, two out: no message
    EXPECT_EQ(cell(0, Article), "+SL");
    EXPECT_EQ(cell(0, MarquesMod), "Ski slalom");
    EXPECT_EQ(cell(0, Cat), "B");
    EXPECT_EQ(cell(0, Assurance), oui());
    EXPECT_EQ(cell(0, Montant), "25.00");
    EXPECT_EQ(gridRows(), 2);

    louePar("SL3", "E", "e");
    dlg().expectMsgBox(vbOK, Textes::entree(558));
    // With SL3 also held, all three are out, which brings up entry 558 titled Info.
    entre("+SL");
    EXPECT_EQ(dlg().prompts().value(0).title, "Info");

    // An unknown code is a missing article.
    dlg().expectMsgBox(vbNo, "L'article no : +XX n'existe pas");
    entre("+XX");
    // The two "+SL" entries each appended a line, so the unknown code sits on row 2 and is erased
    // there.
    EXPECT_EQ(cell(2, Article), "");
    (void)w;
}

// The stored query carries a second statement. The lookup refuses it with a message, the article
// table keeps its single row, and the line is still priced from the criterion's category.
TEST_F(LignesTest, CriterionTextRunsOnlyThroughTheStrictReader)
{
    ouvre();
    auto d = db();
    Recordset rs(*d, ArticleDisponibleF::Table);
    ASSERT_TRUE(rs.addNew());
    rs.setField(ArticleDisponibleF::Critere, "BAD");
    rs.setField(ArticleDisponibleF::Requete, "Select * from Article where 1=1; DELETE FROM Article order by Cle");
    rs.setField(ArticleDisponibleF::CatPrix, "A");
    rs.setField(ArticleDisponibleF::Controle, true);
    ASSERT_TRUE(rs.update());
    seedArticle("Z1");
    dlg().expectMsgBox(vbOK, "ne peut pas être contrôlé");
    entre("+BAD");
    EXPECT_EQ(Recordset(*d, ArticleF::Table).recordCount(), 1);
    EXPECT_EQ(cell(0, Montant), "20.00");
}

// A set code, "wx" plus a number in either case, adds each article of that set on its own line and
// then a fresh line.
TEST_F(LignesTest, ArticleSets)
{
    Zaririon& w = ouvre();
    for (const char* n : {"SET1", "SET2", "SET3"}) {
        seedArticle(n, {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "BOOT"}});
        ajouteSet(12, n);
    }
    ajouteSet(12, "X");  // too short: skipped
    entre("wx12");
    ASSERT_EQ(gridRows(), 4);
    EXPECT_EQ(cell(0, Article), "SET1");
    EXPECT_EQ(cell(1, Article), "SET2");
    EXPECT_EQ(cell(2, Article), "SET3");
    EXPECT_EQ(cell(2, Montant), "20.00");
    EXPECT_EQ(cell(3, Article), "");

    // A code on a line that is not the last leaves no code behind.
    place(1, Article);
    w.Grid1->setTextMatrix(1, Article, "");
    // Rows 0 to 3 already exist, so the three articles go to rows 3 to 5 at the end and row 6 is
    // new: 4 rows become 7.
    entre("WX12");
    EXPECT_EQ(cell(1, Article), "");
    EXPECT_EQ(gridRows(), 7);
    EXPECT_EQ(cell(5, Article), "SET3");

    // An empty set is said and its code erased.
    place(6, Article);
    dlg().expectMsgBox(vbOK, "WX99");
    // The empty set's message names the code, and no row is added.
    entre("WX99");
    EXPECT_EQ(cell(6, Article), "");
    EXPECT_EQ(gridRows(), 7);
    // A code whose number is none names no set, never the set its digits begin with.
    dlg().expectMsgBox(vbOK, "WX12a");
    entre("WX12a");
    EXPECT_EQ(cell(6, Article), "");
    EXPECT_EQ(gridRows(), 7);
}

TEST_F(LignesTest, SeasonPrice)
{
    ouvre(1);
    seedArticle("S1", {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "BOOT"}});
    glb().GlbAucunMntSaison = 1;
    dlg().expectInput("120", "Quel est le prix de la zaririon saison de cet article");
    entre("S1");
    // On a season contract with GlbAucunMntSaison set, the price is asked with 0.00 offered, and
    // the answer becomes the line's amount.
    EXPECT_EQ(dlg().prompts().value(0).defaultText, "0.00");
    EXPECT_EQ(cell(0, Montant), "120.00");

    // An amount before: the change question; No keeps it.
    place(0, Article);
    win().Grid1->setTextMatrix(0, Article, "");
    // With 45 already on the line, the change question appears instead, and No keeps 45.00.
    win().EcritMontantLigne(0, Montant, 45);
    dlg().expectMsgBox(vbNo, Textes::entree(553));
    entre("S1");
    EXPECT_EQ(cell(0, Montant), "45.00");
}

// The season price is a typed amount: "12,50" prices the line 12.50, a text that is no
// number is told and asked again, and a question cancelled leaves the line its tariff price.
TEST_F(LignesTest, SeasonPriceIsReadAsATypedAmount)
{
    // The Swiss French locale reads "'" as the thousands mark and "," as the decimal mark, so
    // "1'250,50" gives 1250.50. The default is put back to C at the end for later tests.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Switzerland));
    ouvre(1);
    seedArticle("S1", {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "BOOT"}});
    glb().GlbAucunMntSaison = 1;
    dlg().expectInput("abc", "Quel est le prix de la zaririon saison de cet article");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« abc » n'est pas un nombre valable pour « Prix saison »"));
    dlg().expectInput("1'250,50", "Quel est le prix de la zaririon saison de cet article");
    entre("S1");
    // Prompt 0 is the first question, 1 the refusal and 2 the repeated question, which offers the
    // bad text back.
    EXPECT_EQ(dlg().prompts().value(2).defaultText, "abc");  // offered again to correct
    EXPECT_EQ(cell(0, Montant), "1250.50");
    EXPECT_EQ(win().MontantLigne(0, Montant), 1250.5);

    // Cancelled: not priced 0 from the empty answer, the line keeps the price it was given.
    ASSERT_GE(gridRows(), 2);
    place(1, Article);
    dlg().expectInput("", "Quel est le prix de la zaririon saison de cet article");
    entre("S1");
    // The empty answer leaves the line the price it had, shown with the same formatting as any
    // amount.
    EXPECT_EQ(cell(1, Montant), FormateMontant(win().MontantLigne(1, Montant)));
    QLocale::setDefault(QLocale::c());
}

// With GlbConfirm set, entering an article opens the confirmation window. The A and P presses
// leave the line insured and paid, and three presses of B turn poles off from their ticked start.
TEST_F(LignesTest, ConfirmationWindow)
{
    Zaririon& w = ouvre();
    glb().GlbConfirm = 1;
    seedArticle("C1", {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "BOOT"}});
    w.Text11->setText("10");
    w.Text14->setText("0.00");
    queueModalScript<Confirmation>([](Confirmation& c) {
        EXPECT_FALSE(c.Check1->isChecked());
        EXPECT_TRUE(c.CheckBatons->isChecked());  // BOOT is a type with poles here
        for (int k : {Qt::Key_A, Qt::Key_P, Qt::Key_B, Qt::Key_B, Qt::Key_B})
            c.ToucheConfirmation(k);
        c.ToucheConfirmation(Qt::Key_Return);
    });
    w.Grid1->setTextMatrix(0, Baton, oui());
    glb().GlbTypeMatBat = "BOOT";
    entre("C1");
    EXPECT_EQ(cell(0, Assurance), oui());
    EXPECT_EQ(cell(0, Baton), non());
    EXPECT_EQ(cell(0, Loc), oui());
    // Text11 at 10 makes the insurance 10% of 20.00, so the paid line adds 20.00 + 2.00 = 22.00 to
    // Text14.
    EXPECT_EQ(w.Text14->text(), "22.00");
    EXPECT_EQ(gridRows(), 2);
    EXPECT_EQ(modalOpenings(), QStringList{"Confirmation"});

    // Unticking the paid and insured line takes its amount back out.
    w.Grid1->setRow(0);
    // Built directly rather than through the modal script, with the cursor on row 0 so that
    // Form_Load reads that line.
    Confirmation c(w);
    c.Form_Load();
    EXPECT_TRUE(c.CheckPaye->isChecked());
    c.ToucheConfirmation(Qt::Key_A);
    c.ToucheConfirmation(Qt::Key_P);
    c.Command1_Click();
    EXPECT_EQ(cell(0, Assurance), non());
    EXPECT_EQ(cell(0, MontantAssurance), "0.00");
    EXPECT_EQ(cell(0, Total), "20.00");
    // Only the rental's 20.00 leaves Text14: 22.00 - 20.00 = 2.00.
    EXPECT_EQ(w.Text14->text(), "2.00");
}

// The confirmation window opens even for a refused number, but closing it adds no line.
TEST_F(LignesTest, RefusedArticleStillConfirmsButAddsNoLine)
{
    ouvre();
    glb().GlbConfirm = 1;
    queueModalScript<Confirmation>([](Confirmation& c) { c.Unload(); });
    dlg().expectMsgBox(vbNo, "n'existe pas");
    entre("NONE");
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(modalOpenings(), QStringList{"Confirmation"});
}

// A count of days is whole: "12,50" or "1'250" typed into a day cell is told once, the line
// keeps the count it had before the typing (its dates and price with it), and the digits
// after the mark are not added to it.
TEST_F(LignesTest, ADecimalOrThousandsMarkInADayCountIsToldAndTakesNothing)
{
    Zaririon& w = ouvre();
    seedArticle("D1", {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "BOOT"}});
    entre("D1");
    w.Grid1->setTextMatrix(0, Du, "10.03.2026");
    w.Grid1->setTextMatrix(0, Au, "10.03.2026");
    setCell(0, NbreJours, "1");
    place(0, NbreJours);
    touche('+');  // 2 days, 35.00
    ASSERT_EQ(cell(0, NbreJours), "2");
    // Each rejected text shows the message once and leaves the count at 2, with its last day on
    // 11.03 and its price at 35.00.
    for (const char* texte : {"12,50", "1'250", "3.5"}) {
        place(0, NbreJours);
        dlg().expectMsgBox(vbOK, "Tapez un nombre entier");
        tape(texte);
        touche(13);
        EXPECT_EQ(cell(0, NbreJours), "2") << texte;
        EXPECT_EQ(cell(0, Au), "11.03.2026") << texte;
        EXPECT_EQ(cell(0, Montant), "35.00") << texte;
    }
    // Whole counts go on as before.
    place(0, NbreJours);
    // Backspace (8) empties the cell before the whole 3 is typed, which gives the 10th to the
    // 12th.
    touche(8);
    tape("3");
    touche(13);
    EXPECT_EQ(cell(0, NbreJours), "3");
    EXPECT_EQ(cell(0, Au), "12.03.2026");
}

// Each key moves the dates and the count together and reprices the line from tariff A.
TEST_F(LignesTest, DaysAndDatesMoveTogether)
{
    Zaririon& w = ouvre();
    seedArticle("D1", {{ArticleF::CatPrix, "A"}, {ArticleF::Type, "BOOT"}});
    entre("D1");
    w.Grid1->setTextMatrix(0, Du, "10.03.2026");
    w.Grid1->setTextMatrix(0, Au, "10.03.2026");
    setCell(0, NbreJours, "1");
    const struct {
        int col;
        int key;
        const char* du;
        const char* au;
        const char* jours;
        const char* montant;
    } pas[] = {
        {Au, '+', "10.03.2026", "11.03.2026", "2", "35.00"},
        {Au, '-', "10.03.2026", "10.03.2026", "1", "20.00"},
        {Au, '-', "10.03.2026", "09.03.2026", "0", "10.00"},
        // A further "-" keeps the half day: the first day follows the last day.
        {Au, '-', "09.03.2026", "08.03.2026", "0", "10.00"},
        {Du, '+', "10.03.2026", "10.03.2026", "1", "20.00"},
        {Du, '-', "09.03.2026", "10.03.2026", "2", "35.00"},
        {NbreJours, '+', "09.03.2026", "11.03.2026", "3", "45.00"},
        {NbreJours, '-', "09.03.2026", "10.03.2026", "2", "35.00"},
        {NbreJours, 8, "09.03.2026", "10.03.2026", "", "35.00"},
        {NbreJours, '5', "09.03.2026", "13.03.2026", "5", "60.00"},
    };
    // Traced from the 10th to the 10th at one day: Au + gives two days at 35.00. Au - twice
    // reaches a zero count, with the last day on the 9th at 10.00. Du + then brings both dates to
    // the 10th. Backspace empties the count without moving the dates or the price, and a typed 5
    // sets five days from the 9th to the 13th at 60.00.
    for (const auto& p : pas) {
        place(0, p.col);
        touche(p.key);
        EXPECT_EQ(gridRow(0).mid(Du, 2), (QStringList{p.du, p.au})) << p.col << " " << char(p.key);
        EXPECT_EQ(cell(0, NbreJours), p.jours) << p.col << " " << char(p.key);
        EXPECT_EQ(cell(0, Montant), p.montant) << p.col << " " << char(p.key);
    }
    // A finished column brings the cursor back to it.
    EXPECT_EQ(w.Grid1->Col(), NbreJours);
    // A day count beyond 16 bits takes no more digits.
    setCell(0, NbreJours, "3276");
    touche('8');
    EXPECT_EQ(cell(0, NbreJours), "3276");
    // On a season list the first day takes no key.
    glb().GlbTypeLoc = 1;
    place(0, Du);
    touche('+');
    EXPECT_EQ(cell(0, Du), "09.03.2026");
}

// Each case writes a start value, sends keys to one column and checks the result. The hirer drops
// the space, dot and hyphen, and the category keeps only the last key, upper-cased. Enter on an
// empty mark writes Non but does not flip a set one, while x, a and b flip Test, insurance and
// poles.
TEST_F(LignesTest, CellEditingRules)
{
    Zaririon& w = ouvre();
    w.Grid1->setTextMatrix(0, Article, "");
    const struct {
        int col;
        const char* avant;
        const char* touches;
        const char* apres;
    } cas[] = {
        {Loueur, "", "Ann a.-", "Anna"},  {Consigne, "ab", "\b", "a"},     {Cat, "A", "jx", "X"},
        {Montant, "", "12.5", "12.5"},    {MontantLocVente, "9", "\b7", "7"}, {NbreJoursAvant, "", "3", "3"},
        {Article, "", "k+1", "k+1"},      {Vendu, "", "\r", "Non"},       {DetaiLocGrid::Test, "Non", "x", "Oui"},
        {Assurance, "Oui", "a", "Non"},   {Baton, "Non", "b", "Oui"},    {Baton, "Oui", "\r", "Oui"},
    };
    for (const auto& c : cas) {
        w.Grid1->setTextMatrix(0, c.col, c.avant);
        place(0, c.col);
        for (const char* t = c.touches; *t; ++t)
            touche(*t);
        EXPECT_EQ(cell(0, c.col), c.apres) << c.col << " " << c.touches;
    }
    w.Grid1->setTextMatrix(0, Montant, "12.5");
    place(0, Montant);
    touche(13);
    // Enter on an amount formats it with two decimals and moves on to the days-before column.
    EXPECT_EQ(cell(0, Montant), "12.50");
    EXPECT_EQ(w.Grid1->Col(), NbreJoursAvant);
}

// Space flips the paid mark: paying adds the insured line's amount to Text14, and unpaying takes
// it out again.
TEST_F(LignesTest, PaidMarkMovesTheAmountCashed)
{
    Zaririon& w = ouvre();
    fillLine(0, "P1", "40.00", true);
    w.Text11->setText("10");
    w.CalculeTotaux();
    // Text11's 10 gives 4.00 insurance on 40.00.
    ASSERT_EQ(cell(0, MontantAssurance), "4.00");
    w.Text13->setText("10");
    w.Text14->setText("0.00");
    place(0, Loc);
    touche(' ');
    EXPECT_EQ(cell(0, Loc), oui());
    EXPECT_EQ(w.Text14->text(), "40.00");  // 4 + 40 x 0.9
    place(0, Loc);
    touche(' ');
    EXPECT_EQ(cell(0, Loc), non());
    EXPECT_EQ(w.Text14->text(), "0.00");
    // A test line only flips.
    w.Grid1->setTextMatrix(0, DetaiLocGrid::Test, oui());
    // On a test line the mark flips, but Text14 does not move.
    place(0, Loc);
    touche(' ');
    EXPECT_EQ(w.Text14->text(), "0.00");
}

// On a season contract, marking the line returned pulls its last day in to 12.12.2026, counting 12
// days from the 1st, and sends the cursor to the article column. Unmarking leaves that day in
// place.
TEST_F(LignesTest, ReturnedMarkMovesTheLastDay)
{
    Zaririon& w = ouvre(1);
    fillLine(0, "R1", "40.00");
    w.Grid1->setTextMatrix(0, Du, "01.12.2026");
    w.Grid1->setTextMatrix(0, Au, "30.04.2027");
    place(0, Rendu);
    touche(' ');
    EXPECT_EQ(cell(0, Rendu), oui());
    EXPECT_EQ(cell(0, Au), "12.12.2026");
    EXPECT_EQ(cell(0, NbreJours), "12");
    EXPECT_EQ(w.Grid1->Col(), Article);
    place(0, Rendu);
    touche(' ');
    EXPECT_EQ(cell(0, Rendu), non());
    EXPECT_EQ(cell(0, Au), "12.12.2026");
}

// RetientCellule stores a cell that the next focus returns to once; the focus after that goes back
// to the article column.
TEST_F(LignesTest, GotFocusReturnCell)
{
    Zaririon& w = ouvre();
    // A new contract's first row starts with the header's first day and day count.
    EXPECT_EQ(cell(0, Du), w.MaskedEditDateD->Text());
    EXPECT_EQ(cell(0, NbreJours), w.Label9->text());
    w.AjouteLigne();
    w.RetientCellule(12, 0);
    w.Grid1_GotFocus();
    EXPECT_EQ(w.Grid1->Row(), 0);
    EXPECT_EQ(w.Grid1->Col(), 12);
    EXPECT_EQ(w.Active->text(), "0");
    w.Grid1_GotFocus();
    EXPECT_EQ(w.Grid1->Col(), Article);
}

}  // namespace
