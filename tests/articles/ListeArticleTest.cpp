// The bulk change and bulk delete of listed articles, opened from the article list.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ArticlesFixture.h"
#include "articles/ArticleSS.h"
#include "articles/FichierMaitre.h"
#include "articles/ListeArticle.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

class ListeArticleTest : public ArticlesFixture {
protected:
    // Returns an ArticleSS window that the caller owns. The globals are written before the window
    // is constructed and opened, so both the opening mode and the list query are already in glb()
    // by then.
    std::unique_ptr<ArticleSS> liste(const QString& requete)
    {
        glb().GlbModeOuverture = 10;
        glb().GlbSqlArticle = *FichierMaitre::requeteListe(requete);
        auto w = std::make_unique<ArticleSS>();
        ouvre(*w);
        return w;
    }
};

TEST_F(ListeArticleTest, NumeroNormalise)
{
    struct Cas {
        const char* ligne;
        const char* numero;
    };
    // Worked cases: "  123 " is trimmed to "123", "Ré12" loses its accented letter to give "R12",
    // the line break, quotes and tab around A1 are removed, and a line of punctuation alone gives
    // an empty number.
    for (const Cas& c : {Cas{"  123 ", "123"}, Cas{"Ré12", "R12"}, Cas{"\n\"A1\"\t", "A1"}, Cas{"(#$%&'!", ""}})
        EXPECT_EQ(ListeArticle::NormaliseNumero(QString::fromUtf8(c.ligne)), QString::fromUtf8(c.numero)) << c.ligne;
}

// Articles 100 and R12 share the same prices and categories, while 300 is the only article the
// window's query lists. Only the articles named in the tool's text are changed.
TEST_F(ListeArticleTest, ChangementDeCategorieDesArticlesListes)
{
    const qint64 a = article("100", {{"CatPrix", "A"}, {"PrixLocSaisFrs", 200}, {"PrixLocSaisPourcents", 10},
                                     {"MultiCategorie", "ABC"}});
    const qint64 b = article("R12", {{"CatPrix", "A"}, {"PrixLocSaisFrs", 150}, {"PrixLocSaisPourcents", 10},
                                     {"MultiCategorie", "ABC"}});
    const qint64 c = article("300", {{"CatPrix", "A"}, {"PrixLocSaisFrs", 90}});
    auto w = liste("Select * From Article where NumArticle = \"300\"");
    // The bulk-change button must be usable once the list is open, because the click below opens
    // ListeCat through it.
    ASSERT_TRUE(w->Command3d2->isEnabled());

    // The script is queued before w->Command3d2_Click, which opens ListeCat, so every expectation
    // inside it is checked while that call is still running.
    queueModalScript<ListeCat>([](ListeCat& l) {
        // The import puts the listed numbers after what was typed, a line each.
        l.Text1->setPlainText(" 100 \nRé12\n");
        // The cursor is put at the end so the expected text shows the imported 300 after the typed
        // lines.
        QTextCursor fin = l.Text1->textCursor();
        fin.movePosition(QTextCursor::End);
        l.Text1->setTextCursor(fin);
        l.Command3D2_Click();
        EXPECT_EQ(l.Text1->toPlainText(), " 100 \nRé12\n300\n");

        l.Text2->setText("C");
        // A price of -1 is stored below as 0, and "NO" as an empty MultiCategorie, while the 999
        // percent is stored as typed.
        l.TxtPrixFrs->setText("-1");
        l.TxtPrixPr->setText("999");
        l.TxtCatMultiple->setText("NO");
        // Each article asked: Yes, No for 300, and the last empty pass asked too.
        ScriptedDialogs& d = static_cast<ScriptedDialogs&>(dialogs());
        d.expectMsgBox(vbYes);
        d.expectMsgBox(vbYes, "100");
        d.expectMsgBox(vbYes, "R");
        d.expectMsgBox(vbNo, "300");
        d.expectMsgBox(vbYes);
        l.OK_Click();
        // After OK the number list is emptied, but the typed values stay, as the unchanged 999
        // shows.
        EXPECT_EQ(l.Text1->toPlainText(), "");
        EXPECT_EQ(l.TxtPrixPr->text(), "999");
        l.Command3D1_Click();
    });
    w->Command3d2_Click();
    // Articles 100 and R12 were both answered Yes, so each carries every new value.
    for (qint64 k : {a, b}) {
        EXPECT_EQ(champ(k, "CatPrix").toString(), "C");
        EXPECT_EQ(champ(k, "PrixLocSaisFrs").toDouble(), 0);
        EXPECT_EQ(champ(k, "PrixLocSaisPourcents").toDouble(), 999);
        EXPECT_EQ(champ(k, "MultiCategorie").toString(), "");
    }
    // Article 300 was answered No, so its category is still A.
    EXPECT_EQ(champ(c, "CatPrix").toString(), "A");

    // Without confirmation; 12,50 reads 12.50, 0 percent and "no" in lower case as stated.
    queueModalScript<ListeCat>([](ListeCat& l) {
        l.Text1->setPlainText("300");
        l.TxtPrixFrs->setText("12,50");
        l.TxtPrixPr->setText("0");
        l.TxtCatMultiple->setText("no");
        static_cast<ScriptedDialogs&>(dialogs()).expectMsgBox(vbNo);
        l.OK_Click();
        l.Command3D1_Click();
    });
    w->Command3d2_Click();
    EXPECT_EQ(champ(c, "PrixLocSaisFrs").toDouble(), 12.5);
    EXPECT_EQ(champ(c, "MultiCategorie").toString(), "no");
    // No category is typed in this second script, and CatPrix stays A.
    EXPECT_EQ(champ(c, "CatPrix").toString(), "A");
}

// Rows 100 and 999 are answered Yes and 200 No. Since 999 names no article, only 100 disappears,
// while 300, which is not in the text, stays.
TEST_F(ListeArticleTest, SuppressionDesArticlesListes)
{
    const qint64 a = article("100");
    const qint64 b = article("200");
    const qint64 c = article("300");
    auto w = liste("Select * From Article");
    queueModalScript<ListeSup>([](ListeSup& l) {
        l.Text1->setPlainText("100\n200\n999");
        ScriptedDialogs& d = static_cast<ScriptedDialogs&>(dialogs());
        d.expectMsgBox(vbYes);
        d.expectMsgBox(vbYes, "100");
        d.expectMsgBox(vbNo, "200");
        d.expectMsgBox(vbYes, "999");
        l.OK_Click();
        l.Command3D1_Click();
    });
    // Command3d1 opens ListeSup, and that runs the queued script.
    w->Command3d1_Click();
    EXPECT_FALSE(champ(a, "NumArticle").isValid());
    EXPECT_EQ(champ(b, "NumArticle").toString(), "200");
    EXPECT_EQ(champ(c, "NumArticle").toString(), "300");
    EXPECT_EQ(w->Grid1->Rows(), 3);  // the list is read again when the tool closes
}
