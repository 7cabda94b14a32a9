// The availability criteria: the condition cut from a stored query, the counting of a
// criterion's articles, and the criterion edit window.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "ArticlesFixture.h"
#include "articles/ArticleDisponible.h"
#include "articles/ArticleRE.h"
#include "articles/FichierMaitre.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {

using namespace ArticleF;

// Helpers that write criteria and rental lines straight into the base, open the criterion list
// window through ouvre, and pick a grid row.
class CritereTest : public ArticlesFixture {
protected:
    // Adds an ArticleDisponible row through an empty recordset opened with Cle = -1, and returns
    // the new key; Assurance defaults to a null QVariant.
    qint64 critere(const QString& code, const QString& requete, const QVariant& assurance = QVariant())
    {
        auto d = db();
        Recordset rs(*d, Query("SELECT * FROM ArticleDisponible WHERE Cle = -1"));
        rs.addNew();
        rs.setField(ArticleDisponibleF::Critere, code);
        rs.setField(ArticleDisponibleF::Description, "Groupe " + code);
        rs.setField(ArticleDisponibleF::Requete, requete);
        rs.setField(ArticleDisponibleF::Assurance, assurance);
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
        return rs.lastInsertId();
    }
    // Adds a DetaiLoc line of rental 1 for an article; rendu marks it returned.
    void ligne(const QString& numero, bool rendu)
    {
        auto d = db();
        Recordset rs(*d, Query("SELECT * FROM DetaiLoc WHERE CleLoc = -1"));
        rs.addNew();
        rs.setField(DetaiLocF::CleLoc, 1);
        rs.setField(DetaiLocF::Article, numero);
        rs.setField(DetaiLocF::Rendu, rendu);
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    std::unique_ptr<ArticleDisponible> liste()
    {
        auto w = std::make_unique<ArticleDisponible>();
        ouvre(*w);
        return w;
    }
    static QStringList textes(QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Chooses the grid row of a criterion code.
    static void choisit(ArticleDisponible& w, const QString& code)
    {
        // Row 0 is the header and column 1 holds the code; the last row whose code matches becomes
        // current.
        for (int r = 1; r < w.Grid1->Rows(); ++r)
            if (w.Grid1->TextMatrix(r, 1) == code)
                w.Grid1->setRow(r);
    }
};

// ConditionCritere gives the text between WHERE and ORDER upper-cased, with its surrounding spaces
// kept. A query with no later ORDER, with no WHERE, or starting at WHERE gives nothing.
TEST(CritereCondition, CutBetweenWhereAndOrder)
{
    const struct {
        const char* requete;
        const char* condition;  // nullptr: cannot be cut
    } cas[] = {
        {"Select * From Article where  Type = \"SKI\"  order by NumArticle", "  TYPE = \"SKI\" "},
        {"Select * From Article where  (NumArticle like \"SK*\") order by NumArticle", "  (NUMARTICLE LIKE \"SK*\")"},
        // ORDER and WHERE inside a quoted value are no keywords.
        {"Select * From Article where  Modele = \"BORDER X\"  order by NumArticle", "  MODELE = \"BORDER X\" "},
        {"Select * From Article where  Modele = 'ORDER ''WHERE'''  order by NumArticle",
         "  MODELE = 'ORDER ''WHERE''' "},
        {"Select * From Article where  Modele = \"BORDER\"", nullptr},
        {"Select * From Article", nullptr},
        {"where Type = 1 order by x", nullptr},
        {"Select * From Article where  Type = \"SKI\" ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cas) {
        const auto cond = ArticleDisponible::ConditionCritere(c.requete);
        if (c.condition)
            EXPECT_EQ(cond.value_or("<none>"), c.condition) << c.requete;
        else
            EXPECT_FALSE(cond) << c.requete;
    }
    // LigneArticle joins number, size and brand with model by tabs. A null size prints as 0, and
    // null brand and model leave a single space.
    EXPECT_EQ(ArticleDisponible::LigneArticle("A1", 42.5, "Head", "Kore"), "A1\t 42.5\tHead Kore");
    EXPECT_EQ(ArticleDisponible::LigneArticle("A2", QVariant(), QVariant(), QVariant()), "A2\t 0\t ");
}

TEST_F(CritereTest, CountsStockRentedAndAvailable)
{
    // SK1 is on two open lines, SK2 is returned, SK3 is out; BO1 falls outside the SK* criterion.
    article("SK1", {{Grandeur, 170.0}, {Marque, "Head"}, {Modele, "Kore"}});
    article("SK2", {{Grandeur, 180.0}, {Marque, "Atomic"}, {Modele, "Vantage"}});
    article("SK3", {{Grandeur, 160.0}, {Marque, "Head"}, {Modele, "Kore"}});
    article("BO1", {{Grandeur, 150.0}});
    ligne("SK1", false);
    ligne("SK1", false);  // on two open lines: counted twice
    ligne("SK2", true);   // returned
    ligne("SK3", false);  // however old, not returned
    critere("SK", "Select * From Article where  (NumArticle like \"SK*\") order by NumArticle");
    auto w = liste();
    // One header row and one criterion row, four columns, with the header row current at first.
    ASSERT_EQ(w->Grid1->Rows(), 2);
    EXPECT_EQ(w->Grid1->Cols(), 4);
    EXPECT_EQ(w->Grid1->TextMatrix(0, 1), "Critère");
    EXPECT_EQ(w->Grid1->Row(), 0);

    w->Grid1_DblClick();  // header row: nothing
    EXPECT_EQ(w->ListArticleEnStock->count(), 0);

    choisit(*w, "SK");
    w->Grid1_DblClick();
    // Stock counts the three SK articles, and rented counts open lines, SK1 twice and SK3. The
    // balance of 1 is the count of available articles: SK2, the only one with no open line.
    EXPECT_EQ(w->LabelEnStock->text(), "3");
    EXPECT_EQ(w->LabelLoue->text(), "3");
    EXPECT_EQ(w->LabelSolde->text(), "1");
    EXPECT_EQ(textes(w->ListDisponible), QStringList({"SK2\t 180\tAtomic Vantage"}));
    EXPECT_EQ(textes(w->ListNoArticleLoue).count("SK1\t 170\tHead Kore"), 2);

    // Every article out: nothing available.
    ligne("SK2", false);
    // A second double-click recounts from the current data.
    w->Grid1_DblClick();
    EXPECT_TRUE(w->ListDisponible->count() == 0);
    EXPECT_EQ(w->LabelSolde->text(), "0");
}

TEST_F(CritereTest, OrderInsideAQuotedModelIsNoOrder)
{
    article("BX1", {{Modele, "BORDER X"}});
    article("BX2", {{Modele, "Border X"}});
    article("OT1", {{Modele, "Other"}});
    ligne("BX1", false);
    critere("BX", "Select * From Article where  Modele = \"BORDER X\"  order by NumArticle");
    auto w = liste();
    choisit(*w, "BX");
    w->Grid1_DblClick();
    // "Border X" matches the condition's "BORDER X", so both are in stock. BX2, with no size or
    // brand, is listed as available with size 0.
    EXPECT_EQ(w->LabelEnStock->text(), "2");
    EXPECT_EQ(w->LabelLoue->text(), "1");
    EXPECT_EQ(textes(w->ListDisponible), QStringList({"BX2\t 0\t Border X"}));
}

TEST_F(CritereTest, OrInTheConditionStaysUnderTheJoin)
{
    article("A1", {{Type, "SKI"}});
    article("B1", {{Type, "BOARD"}});
    ligne("A1", false);
    // Rented must count only A1's open line: the whole OR condition applies to the articles, not
    // just one branch.
    critere("OR", "Select * From Article where  Type = \"SKI\" or Type = \"BOARD\"  order by NumArticle");
    auto w = liste();
    choisit(*w, "OR");
    w->Grid1_DblClick();
    EXPECT_EQ(w->LabelEnStock->text(), "2");
    EXPECT_EQ(w->LabelLoue->text(), "1");  // only the line that is out, not every line joined
    EXPECT_EQ(textes(w->ListDisponible), QStringList({"B1\t 0\t "}));
}

TEST_F(CritereTest, QueriesThatCannotBeCountedAreReportedNotRun)
{
    // One query has no WHERE and one holds a second statement. Both raise the refusal and count
    // nothing, and the Article count shows the DELETE never ran.
    article("A1");
    critere("NOWHERE", "Select * From Article");
    critere("EVIL", "Select * From Article where  Type = 1; DELETE FROM Article order by x");
    auto w = liste();
    for (const char* code : {"NOWHERE", "EVIL"}) {
        choisit(*w, code);
        dlg().expectMsgBox(vbOK, "requête de ce critère");
        w->Grid1_DblClick();
        EXPECT_EQ(w->ListArticleEnStock->count(), 0) << code;
    }
    EXPECT_EQ(nombre("Article"), 1);
}

// A criterion written with a field the articles lack: the clerk reads which piece was
// refused, in the counter's language, not the reader's English; nothing is counted.
TEST_F(CritereTest, ARefusedCriterionNamesThePieceInTheClerksLanguage)
{
    // Taile is no article field. The edit window saves the criterion as typed key by key through
    // QTest.
    article("A1", {{Grandeur, 180.0}});
    auto w = liste();
    queueModalScript<ArtDisEd>([](ArtDisEd& e) {
        e.TextCritere->setText("LANG");
        e.TextRequete->setFocus();
        QTest::keyClicks(e.TextRequete, "Select * From Article where  Taile > 170  order by NumArticle");
        EXPECT_EQ(e.TextRequete->toPlainText(), "Select * From Article where  Taile > 170  order by NumArticle");
        e.Command1_Click();
    });
    w->Command1_Click();
    critere("FIN", "Select * From Article where  Type = \"SKI\" and  order by NumArticle");
    // In these cases GlbDecalageLangue 1000 gives the German text, 0 the French and 2000 the
    // English.
    const struct {
        int16_t decalage;
        const char* code;
        const char* dit;
    } cas[] = {
        {1000, "LANG", "Die Abfrage dieses Kriteriums wird abgelehnt: das Feld «TAILE» gibt es in keiner Tabelle der Abfrage."},
        {0, "LANG", "La requête de ce critère est refusée : le champ « TAILE » n'existe dans aucune table de la requête."},
        {2000, "FIN", "The query of this criterion is refused: a field name is expected instead of the end of the query."},
    };
    for (const auto& c : cas) {
        glb().GlbDecalageLangue = c.decalage;
        w = liste();
        choisit(*w, c.code);
        dlg().expectMsgBox(vbOK);
        w->Grid1_DblClick();
        EXPECT_EQ(dlg().msgBoxTexts().last(), QString::fromUtf8(c.dit));
        // The parser's English wording never reaches the clerk, and the labels and list stay
        // empty.
        EXPECT_FALSE(dlg().msgBoxTexts().last().contains("expected, found")) << c.code;
        EXPECT_EQ(w->ListArticleEnStock->count(), 0) << c.code;
        EXPECT_TRUE(w->LabelEnStock->text().isEmpty()) << c.code;
    }
}

TEST_F(CritereTest, EditWindowAddsEditsAndDeletes)
{
    auto w = liste();
    // Add with a code: stored; the list shows it when the edit window has closed.
    queueModalScript<ArtDisEd>([](ArtDisEd& e) {
        EXPECT_EQ(e.TextRequete->toPlainText(), "");
        e.TextCritere->setText("SKI");
        e.TextDescription->setText("Skis adulte");
        e.TextRequete->setPlainText("Select * From Article where  Type = \"SKI\"  order by NumArticle");
        e.TextCatPrix->setText("a");
        e.CheckAssurance->setChecked(true);
        e.Command1_Click();
    });
    w->Command1_Click();
    // Add with an empty code: nothing stored.
    queueModalScript<ArtDisEd>([](ArtDisEd& e) {
        e.TextDescription->setText("Sans code");
        e.Command1_Click();
    });
    // An add with no code leaves one stored criterion and one data row in the grid.
    w->Command1_Click();
    ASSERT_EQ(w->Grid1->Rows(), 2);
    EXPECT_EQ(w->Grid1->TextMatrix(1, 1), "SKI");
    EXPECT_EQ(nombre("ArticleDisponible"), 1);

    // Editer and Supprimer with the header row current do nothing.
    w->Command4_Click();
    w->Command2_Click();

    // Supprimer shows the criterion; Quitter keeps it, Ok deletes it.
    w->Grid1->setRow(1);
    queueModalScript<ArtDisEd>([](ArtDisEd& e) {
        // Opened through Supprimer, the editor runs in GlbModeArticleDispo 2 with the stored
        // fields shown.
        EXPECT_EQ(glb().GlbModeArticleDispo, 2);
        EXPECT_EQ(e.TextCritere->text(), "SKI");
        EXPECT_EQ(e.TextCatPrix->text(), "a");
        EXPECT_TRUE(e.CheckAssurance->isChecked());
        EXPECT_FALSE(e.CheckControle->isChecked());
        e.Command2_Click();
    });
    w->Command2_Click();
    EXPECT_EQ(nombre("ArticleDisponible"), 1);

    w->Grid1->setRow(1);
    // Opened through Editer it runs in mode 0, and the changed description appears in column 2
    // once it closes.
    queueModalScript<ArtDisEd>([](ArtDisEd& e) {
        EXPECT_EQ(glb().GlbModeArticleDispo, 0);
        e.TextDescription->setText("Skis");
        e.Command1_Click();
    });
    w->Command4_Click();
    EXPECT_EQ(w->Grid1->TextMatrix(1, 2), "Skis");

    w->Grid1->setRow(1);
    queueModalScript<ArtDisEd>([](ArtDisEd& e) { e.Command1_Click(); });
    w->Command2_Click();
    EXPECT_EQ(nombre("ArticleDisponible"), 0);
    EXPECT_EQ(w->Grid1->Rows(), 1);
}

TEST_F(CritereTest, QueryBoxTakesWhatTheSearchLeaves)
{
    // A criterion whose Assurance is null, so the editor shows the box unticked.
    const qint64 cle = critere("X", "Select * From Article where  Type = \"X\"  order by NumArticle", QVariant());
    glb().GlbCleArticleDispo = int32_t(cle);
    glb().GlbModeArticleDispo = 0;
    ArtDisEd e;
    ouvre(e);
    EXPECT_FALSE(e.CheckAssurance->isChecked());  // Null: unticked

    // Cancelled search: the list query as it was (empty after the main window's opener).
    glb().GlbSqlArticle = Query();
    // With GlbSqlArticle empty, a cancelled search leaves the query box empty.
    queueModalScript<ArticleRE>([](ArticleRE& r) { r.Cancel_Click(); });
    e.TextRequete_DblClick();
    EXPECT_EQ(e.TextRequete->toPlainText(), "");

    // Setting Text7 to B and pressing Ok gives a CatPrix = "B" query, which the editor writes into
    // the box.
    queueModalScript<ArticleRE>([](ArticleRE& r) {
        r.Text7->setText("B");
        r.Ok_Click();
    });
    e.TextRequete_DblClick();
    EXPECT_EQ(e.TextRequete->toPlainText(), "Select * From Article where  CatPrix = \"B\"  order by NumArticle");
}

}  // namespace
