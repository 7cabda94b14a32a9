// The contract's availability warning for a criterion counts what the criteria list counts:
// a quoted value holding ORDER (the model "BORDER X") is no end of the condition.
#include "ContractFixture.h"
#include "data/Recordset.h"
#include "data/tables/ArticleTables.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

class CritereContratTest : public ContractFixture {
protected:
    void critere(const QString& code, const QString& requete)
    {
        auto d = db();
        Recordset rs(*d, ArticleDisponibleF::Table);
        ASSERT_TRUE(rs.addNew());
        rs.setField(ArticleDisponibleF::Critere, code);
        rs.setField(ArticleDisponibleF::Description, "Groupe " + code);
        rs.setField(ArticleDisponibleF::Requete, requete);
        rs.setField(ArticleDisponibleF::CatPrix, "A");
        rs.setField(ArticleDisponibleF::Controle, true);
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    void loue(const QString& article)
    {
        const int32_t cle = seedContract({{ZaririonF::Nom, "Muster"}});
        seedLine(cle, {{DetaiLocF::Article, article}, {DetaiLocF::Rendu, 0}});
    }
    void entre(const QString& texte)
    {
        win().Grid1->setCol(DetaiLocGrid::Article);
        for (const QChar c : texte) {
            int k = c.unicode();
            win().Grid1_KeyPress(k);
        }
        int enter = 13;
        win().Grid1_KeyPress(enter);
    }
};

TEST_F(CritereContratTest, BorderXCountsTheArticlesOfThatModel)
{
    seedTarif("A", {{1, 20}});
    glb().GlbOui = TexteNumero(3);
    glb().GlbNon = TexteNumero(4);
    openNew();
    glb().GlbTypeMatCtrl.clear();
    glb().GlbTypeMatAss.clear();
    glb().GlbTypeMatBat.clear();
    win().Grid1_GotFocus();
    critere("BX", "Select * From Article where  Modele = \"BORDER X\"  order by NumArticle");
    seedArticle("BX1", {{ArticleF::Modele, "BORDER X"}});
    seedArticle("BX2", {{ArticleF::Modele, "Border X"}});
    seedArticle("OT1", {{ArticleF::Modele, "Other"}});
    loue("BX1");

    entre("+BX");  // one of two out: no warning
    EXPECT_EQ(win().Grid1->TextMatrix(0, DetaiLocGrid::MarquesMod), "Groupe BX");

    loue("BX2");  // both out: the warning, as the criteria list shows none available
    dlg().expectMsgBox(vbOK, Textes::entree(558));
    entre("+BX");
}

}  // namespace
