// The article search: the query text each row writes, the refusal, the keys, and the
// list query that runs with its values bound.
#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ArticlesFixture.h"
#include "articles/ArticleRE.h"
#include "articles/FichierMaitre.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {

using namespace ArticleF;

// Each test opens the search window through `fenetre`, which sets the opening mode first; 10 is
// the main database and 20 the archived articles, where the buyer row shows.
class ArticleRETest : public ArticlesFixture {
protected:
    std::unique_ptr<ArticleRE> fenetre(int16_t modeOuverture = 10)
    {
        glb().GlbModeOuverture = modeOuverture;
        auto w = std::make_unique<ArticleRE>();
        ouvre(*w);
        return w;
    }
    // Reads back the list query that a successful search leaves in `GlbSqlArticle`, as SQL text
    // with its values written in, so expected strings can be compared whole.
    QString liste() { return FichierMaitre::texteRequeteListe(glb().GlbSqlArticle); }
    // Clicks the operator picture of one row `n` times; each click moves that row to its next
    // operator, so the count of clicks picks the operator.
    void clics(ArticleRE& w, int ligne, int n)
    {
        for (int i = 0; i < n; ++i)
            w.Picture_Click(ligne);
    }
};

// Each case fills some rows in a fresh window, searches, and compares the whole query text; rows
// left empty add nothing, and filled rows are joined by "and" or "AND".
TEST_F(ArticleRETest, RowsWriteTheListQuery)
{
    using Remplit = std::function<void(ArticleRE&)>;
    const struct {
        const char* nom;
        Remplit remplit;
        const char* texte;
    } cas[] = {
        {"number prefix and size between",
         [](ArticleRE& w) {
             w.Text1->setText("12");
             w.MaskedGrandeur->setText("170");
             w.Masked1Grandeur->setText("180");
             // Three clicks on the size row give BETWEEN, which takes the second box as the upper
             // bound.
             w.Picture_Click(5), w.Picture_Click(5), w.Picture_Click(5);
         },
         "Select * From Article where  (NumArticle like \"12*\") and  Grandeur BETWEEN 170  AND 180  order by NumArticle"},
        {"state alone", [](ArticleRE& w) { w.ListeEtat->setCurrentText("Actif"); },
         "Select * From Article where  EtatArticle = \"Actif\"  order by NumArticle"},
        {"state cut to ten then trimmed",
         [](ArticleRE& w) { w.ListeEtat->setCurrentText("  Actif   XYZ"); },
         "Select * From Article where  EtatArticle = \"Actif\"  order by NumArticle"},
        {"number as text in state 1",
         [](ArticleRE& w) {
             w.Text1->setText("12");
             w.Picture_Click(1);
         },
         "Select * From Article where  (NumArticle > \"12\") order by NumArticle"},
        {"number not between",
         [](ArticleRE& w) {
             w.Text1->setText("A");
             w.Text101->setText("C");
             // Four clicks on the number row give NOT BETWEEN; one click, as in the case above,
             // gives ">".
             w.Picture_Click(1), w.Picture_Click(1), w.Picture_Click(1), w.Picture_Click(1);
         },
         "Select * From Article where  (NumArticle NOT BETWEEN \"A\"  AND \"C\" ) order by NumArticle"},
        {"size between without second value adds nothing",
         [](ArticleRE& w) {
             w.Text7->setText("B");
             w.MaskedGrandeur->setText("170");
             // BETWEEN with no upper value drops the size row, so only the price category stays in
             // the query.
             w.Picture_Click(5), w.Picture_Click(5), w.Picture_Click(5);
         },
         "Select * From Article where  CatPrix = \"B\"  order by NumArticle"},
        {"text rows and their connectives",
         [](ArticleRE& w) {
             w.text2->setCurrentText("SKI");
             w.text3->setCurrentText("Head");
             w.Text9->setText("Marker");
             w.MaskedMontantrap->setText("100");
             w.Picture_Click(9);
         },
         "Select * From Article where  Type = \"SKI\"  AND Marque = \"Head\"  AND Fixation = \"Marker\"  and  "
         "Montantrap > 100  order by NumArticle"},
        {"date range",
         [](ArticleRE& w) {
             w.MiseEnServiceDebut->setText("01.03.2003");
             w.MiseEnServiceFin->setText("02.03.2003");
             // The dates are written as day serials; days one apart give serials one apart, 37681
             // and 37682.
             w.Picture_Click(10), w.Picture_Click(10), w.Picture_Click(10);
         },
         "Select * From Article where  MiseEnService BETWEEN  37681  AND  37682  order by NumArticle"},
        {"buyer hidden on the main database is never counted",
         [](ArticleRE& w) {
             // In mode 10 the buyer box is hidden, so its text is ignored even though it is
             // filled.
             w.TextAcheteur->setText("Muster");
             w.Text8->setText("S1");
         },
         "Select * From Article where  NumSerie = \"S1\"  order by NumArticle"},
        {"quote doubled", [](ArticleRE& w) { w.Text1->setText("K1\" OR \"1\"=\"1"); },
         "Select * From Article where  (NumArticle like \"K1\"\" OR \"\"1\"\"=\"\"1*\") order by NumArticle"},
    };
    for (const auto& c : cas) {
        auto w = fenetre();
        c.remplit(*w);
        // A search that finds a criterion returns true and closes the window.
        EXPECT_TRUE(w->RechercherArticle()) << c.nom;
        EXPECT_EQ(liste(), c.texte) << c.nom;
        EXPECT_TRUE(w->isUnloaded()) << c.nom;
    }
}

TEST_F(ArticleRETest, BuyerRowOfTheArchivedArticles)
{
    auto w = fenetre(20);
    EXPECT_TRUE(w->TextAcheteur->isVisibleTo(w.get()));
    w->TextAcheteur->setText("Muster");
    w->RechercherArticle();
    EXPECT_EQ(liste(), "Select * From Article where  VenteRemarques like \"*Muster*\"  order by NumArticle");
    // A fresh window in mode 10 hides the buyer box again.
    EXPECT_TRUE(fenetre(10)->TextAcheteur->isHidden());
}

TEST_F(ArticleRETest, NoCriterionIsRefusedAndLeavesTheBareSelect)
{
    // The preset query has a filter, so the test can see that a refused search replaces it with
    // the bare select.
    glb().GlbSqlArticle = *FichierMaitre::requeteListe("Select * From Article where  Type = \"X\" ");
    auto w = fenetre();
    // A state of blanks only, trimmed, counts as no criterion.
    w->ListeEtat->setCurrentText("   ");
    w->MaskedGrandeur->setText("170");   // BETWEEN with one value: nothing
    w->Picture_Click(5), w->Picture_Click(5), w->Picture_Click(5);
    dlg().expectMsgBox(vbOK, "Aucunes sélection n'a été effectuée");
    EXPECT_FALSE(w->RechercherArticle());
    EXPECT_FALSE(w->isUnloaded());
    // The refusal keeps the window open but has already reset the list query to the bare select;
    // Cancel leaves it that way.
    EXPECT_EQ(liste(), "Select * From Article");
    EXPECT_EQ(dlg().prompts().last().flags, vbInformation);
    w->Cancel_Click();
    EXPECT_EQ(liste(), "Select * From Article");
}

// A bad amount or date stops the search before the list query is touched, unlike the no-criterion
// refusal above.
TEST_F(ArticleRETest, AmountOrDateThatIsNoneIsRefusedWithoutTouchingTheList)
{
    using Remplit = std::function<void(ArticleRE&)>;
    const struct {
        const char* nom;
        Remplit remplit;
        const char* message;
    } cas[] = {
        {"amount", [](ArticleRE& w) { w.MaskedMontantrap->setText("1 or 1=1"); }, "Valeur numérique incorrecte"},
        // No day 0 for a day that does not exist.
        {"date", [](ArticleRE& w) { w.MiseEnServiceDebut->setText("31.02.2003"); },
         "Format de date incorrect (jj.mm.aaaa). : 31.02.2003"},
        {"second date of a range",
         [](ArticleRE& w) {
             w.MiseEnServiceDebut->setText("01.03.2003");
             w.MiseEnServiceFin->setText("hier");
             w.Picture_Click(10), w.Picture_Click(10), w.Picture_Click(10);
         },
         ": hier"},
    };
    for (const auto& c : cas) {
        // The preset is restored for each case, so an unchanged query shows that this case did not
        // write it.
        glb().GlbSqlArticle = *FichierMaitre::requeteListe("Select * From Article where  Type = \"X\" ");
        auto w = fenetre();
        c.remplit(*w);
        dlg().expectMsgBox(vbOK, QString::fromUtf8(c.message));
        EXPECT_FALSE(w->RechercherArticle()) << c.nom;
        EXPECT_EQ(liste(), "Select * From Article where  Type = \"X\" ") << c.nom;
        EXPECT_FALSE(w->isUnloaded()) << c.nom;
    }
}

// Loading the window sets the operator globals back to 0, so every row starts with its first
// operator, EGAL.BMP.
TEST_F(ArticleRETest, LoadResetsOperatorsAndKeysSearchOrClose)
{
    glb().GlbOperateur1 = 3;
    glb().GlbOperateur10 = 4;
    auto w = fenetre();
    EXPECT_EQ(glb().GlbOperateur1, 0);
    EXPECT_EQ(glb().GlbOperateur10, 0);
    EXPECT_EQ(w->Picture[0]->property("image").toString(), "EGAL.BMP");
    EXPECT_FALSE(w->Text101->isVisibleTo(w.get()));
    // Three clicks on row 1 show its second box, `Text101`, and change the picture beside it.
    clics(*w, 1, 3);
    EXPECT_TRUE(w->Text101->isVisibleTo(w.get()));
    EXPECT_EQ(w->PictureBis[0]->property("image").toString(), "GRAND.BMP");

    // Esc closes and leaves the list query; F5 searches.
    glb().GlbSqlArticle = Query();
    // Esc closes without searching; the emptied query staying empty shows that nothing was
    // written.
    sendKey(w->Text8, Qt::Key_Escape);
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_TRUE(glb().GlbSqlArticle.isEmpty());
    auto v = fenetre();
    v->Text8->setText("S1");
    sendKey(v->Text8, Qt::Key_F5);
    EXPECT_TRUE(v->isUnloaded());
    EXPECT_EQ(liste(), "Select * From Article where  NumSerie = \"S1\"  order by NumArticle");
}

// Runs the query that the search built against stored articles, checking what it finds and not its
// text.
TEST_F(ArticleRETest, ListQueryFindsWhatWasTyped)
{
    // A number full of quotes must be found as plain text, never read as part of the condition.
    article("K1\" OR \"1\"=\"1", {{Marque, "Head"}});
    article("K2", {{Marque, "Head"}, {Modele, "Kore"}});
    article("K10", {{Marque, "Atomic"}});
    writeFile(glb().GlbEmplacementProgramme + "\\marques.dat", {"Atomic", "Head"});
    auto w = fenetre();
    // The brand list comes from marques.dat, which holds two lines.
    EXPECT_EQ(w->text3->count(), 2);
    w->text3->setCurrentText("Head");
    // Focus on the model box fills it from the chosen brand; of the two Head articles only K2 has
    // a model, so one entry.
    w->Text4_GotFocus();
    EXPECT_EQ(w->Text4->count(), 1);
    w->Text1->setText("K");
    w->RechercherArticle();
    auto d = db();
    Recordset rs(*d, glb().GlbSqlArticle);
    QStringList numeros;
    for (; !rs.eof(); rs.moveNext())
        numeros << rs.fieldText(NumArticle);
    EXPECT_EQ(numeros, QStringList({"K1\" OR \"1\"=\"1", "K2"}));
    // The query that runs carries bound parameters, while `liste()` shows the same query with its
    // values written in.
    EXPECT_FALSE(glb().GlbSqlArticle.params().isEmpty());
}

}  // namespace
