// Two workstations on one article: a save of the article window writes back none of the
// rental counters it loaded, so a raise made meanwhile (a season's archiving, the
// second-hand valuation, a counter corrected on another workstation) stays; a change of
// the article's data meanwhile refuses the later save with its message.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "ArticlesFixture.h"
#include "AutrePoste.h"
#include "articles/ArticleED.h"
#include "core/Globals.h"
#include "platform/ScriptedDialogs.h"

namespace {

using namespace ArticleF;

class ArticleEDDeuxPostes : public ArticlesFixture {
protected:
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        if (!AutrePoste::actif())  // the other workstation shares this one's shop
            tarif("A", "Adulte");
        glb().GlbModeOuverture = 10;
    }
    std::unique_ptr<ArticleED> edition(qint64 cle)
    {
        glb().GlbModeArticle = 0;
        glb().GlbCleArticle = int32_t(cle);
        auto w = std::make_unique<ArticleED>();
        ouvre(*w);
        return w;
    }
    // An article as the window stores it, 10 days rented: what the later saves compare with.
    qint64 articleParFenetre()
    {
        const qint64 cle = article("SK-1", {{CatPrix, "A"}, {JoursLoc, 10}, {Montantrap, 200.0}, {Couleur, "Rouge"}});
        auto w = edition(cle);
        dlg().expectMsgBox(vbOK, "Article Modifié");
        w->OK_Click();
        w->Unload();
        EXPECT_EQ(champ(cle, JoursLoc).toInt(), 10);
        return cle;
    }
    // Saves a window; `refus` answers the refusal's question (No: the window keeps its boxes).
    void enregistre(ArticleED& w, bool refus)
    {
        if (refus)
            dlg().expectMsgBox(vbNo, "modifié sur un autre poste");
        else
            dlg().expectMsgBox(vbOK, "Article Modifié");
        w.OK_Click();
    }
};

// The other workstation's side in the two-process test: the counter of days corrected
// from 10 to 15, saved when the parent says so; "refus" when its save is to be refused.
TEST_F(ArticleEDDeuxPostes, AutrePosteCorrigeLesJours)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    auto d = db();
    Recordset rs(*d, Query(QStringLiteral("Select Cle from Article where NumArticle = 'SK-1'")));
    ASSERT_FALSE(rs.eof());
    auto w = edition(rs.fieldLong(Cle));
    w->JoursLoca->setText("15");
    AutrePoste::aCharge();
    enregistre(*w, AutrePoste::demande() == "refus");
    w->Unload();
}

TEST_F(ArticleEDDeuxPostes, TwoProcessesSaveOneArticleInEitherOrderAndNoChangeIsLost)
{
    for (const bool autreDAbord : {true, false}) {
        SCOPED_TRACE(autreDAbord ? "the other workstation saves first" : "this one saves first");
        ASSERT_TRUE(db()->exec("DELETE FROM Article"));
        const qint64 cle = articleParFenetre();
        auto a = edition(cle);
        a->Text6->setText("Bleu");
        // Saved second, the other workstation finds the colour changed: refused.
        AutrePoste::Processus b("ArticleEDDeuxPostes.AutrePosteCorrigeLesJours", root(),
                                autreDAbord ? "" : "refus");
        ASSERT_TRUE(b.attendCharge()) << b.sortie().toStdString();
        if (autreDAbord) {
            ASSERT_TRUE(b.laisseEnregistrer()) << b.sortie().toStdString();
            enregistre(*a, false);
        } else {
            enregistre(*a, false);
            ASSERT_TRUE(b.laisseEnregistrer()) << b.sortie().toStdString();
        }
        EXPECT_EQ(champ(cle, Couleur).toString(), "Bleu");
        EXPECT_EQ(champ(cle, JoursLoc).toInt(), autreDAbord ? 15 : 10);
        a->Unload();
    }
}

TEST_F(ArticleEDDeuxPostes, SavingOnlyAColourKeepsTheCountersRaisedMeanwhile)
{
    const qint64 cle = articleParFenetre();
    struct Cas {
        const char* nom;
        const char* couleur;
        const char* hausse;  // what another workstation does meanwhile
        int jours;
        double montant;
        double test;
    };
    const Cas cas[] = {
        {"the second-hand valuation", "Vert", "UPDATE Article SET JoursLoc = JoursLoc + 5, Montantrap = Montantrap + 50", 15,
         250, 0},
        {"a season's archiving", "Jaune", "UPDATE Article SET MontantTest = COALESCE(MontantTest, 0) + 30", 15, 250, 30},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto a = edition(cle);
        a->Text6->setText(c.couleur);
        ASSERT_TRUE(db()->exec(c.hausse));
        enregistre(*a, false);
        EXPECT_EQ(champ(cle, Couleur).toString(), c.couleur);
        EXPECT_EQ(champ(cle, JoursLoc).toInt(), c.jours);
        EXPECT_DOUBLE_EQ(champ(cle, Montantrap).toDouble(), c.montant);
        EXPECT_DOUBLE_EQ(champ(cle, MontantTest).toDouble(), c.test);
        a->Unload();
    }
}

TEST_F(ArticleEDDeuxPostes, TwoWindowsInEitherOrderKeepBothCorrectionsOrRefuseTheLaterChange)
{
    struct Cas {
        const char* nom;
        bool autreDAbord;
        const char* couleurs;  // the colour each window saves ("Rouge" is the stored one)
        int jours;             // days as stored at the end
        const char* couleur;   // colour as stored at the end
        bool refus;            // the later save refused
    };
    const Cas cas[] = {
        // Both only correct counters: both corrections are added.
        {"counters, other first", true, "Rouge", 17, "Rouge", false},
        {"counters, this first", false, "Rouge", 17, "Rouge", false},
        // Both recolour: the later save finds the article changed and writes nothing.
        {"both recolour, other first", true, "Noir", 15, "Noir", true},
        {"both recolour, this first", false, "Noir", 12, "Bleu", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(db()->exec("DELETE FROM Article"));
        const qint64 cle = articleParFenetre();
        auto a = edition(cle);
        auto b = edition(cle);
        a->JoursLoca->setText("12");  // +2
        b->JoursLoca->setText("15");  // +5
        const bool recolore = QString::fromUtf8(c.couleurs) != "Rouge";
        a->Text6->setText(recolore ? "Bleu" : "Rouge");
        b->Text6->setText(c.couleurs);
        if (c.autreDAbord) {
            enregistre(*b, false);
            enregistre(*a, c.refus);
        } else {
            enregistre(*a, false);
            enregistre(*b, c.refus);
        }
        EXPECT_EQ(champ(cle, JoursLoc).toInt(), c.jours);
        EXPECT_EQ(champ(cle, Couleur).toString(), c.couleur);
        a->Unload();
        b->Unload();
    }
}

TEST_F(ArticleEDDeuxPostes, DeletingAnArticleChangedMeanwhileIsRefused)
{
    const qint64 cle = articleParFenetre();
    glb().GlbModeArticle = 2;
    glb().GlbCleArticle = int32_t(cle);
    ArticleED w;
    ouvre(w);
    ASSERT_TRUE(db()->exec("UPDATE Article SET Couleur = 'Noir'"));
    dlg().expectMsgBox(vbYes, "SK-1");
    dlg().expectMsgBox(vbNo, "modifié sur un autre poste");
    w.OK_Click();
    EXPECT_EQ(champ(cle, Couleur).toString(), "Noir");
    w.Unload();
}

}  // namespace
