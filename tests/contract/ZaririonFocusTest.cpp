// The keyboard road of the contract: after an article and Enter, and after any totals
// recomputation that started in the grid, typing goes on in the grid's waiting cell and
// never into another field of the window.
#include <QApplication>
#include <QComboBox>

#include "ContractFixture.h"
#include "data/tables/ContractTables.h"
#include "data/tables/ArticleTables.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

using namespace DetaiLocGrid;

class ZaririonFocusTest : public ContractFixture {
protected:
    Zaririon& ouvre()
    {
        seedTarif("A", {{0, 10}, {1, 20}, {2, 35}, {3, 45}});
        seedTarif("B", {{1, 25}, {2, 40}, {3, 50}});
        seedArticle("SK001", {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "A"}});
        seedArticle("SK005", {{ArticleF::Type, "SKI"}, {ArticleF::CatPrix, "B"}});
        glb().GlbOui = TexteNumero(3);
        glb().GlbNon = TexteNumero(4);
        Zaririon& w = openNew();
        w.show();
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        w.Grid1->setFocus();
        QCoreApplication::processEvents();
        return w;
    }
    // Types as the keyboard does: each key goes to whichever control has the focus then.
    void clavier(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* cible = QApplication::focusWidget();
            ASSERT_NE(cible, nullptr);
            if (c == QLatin1Char('\r'))
                sendKey(cible, Qt::Key_Return);
            else
                sendText(cible, QString(c));
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(ZaririonFocusTest, TwoArticlesTypedWithEnterArePricedAndThePaymentTypeStays)
{
    Zaririon& w = ouvre();
    ASSERT_EQ(QApplication::focusWidget(), w.Grid1);
    const QString paiement = w.Combo5->currentText();
    const int index = w.Combo5->currentIndex();

    clavier(QStringLiteral("SK001\rSK005\r"));

    EXPECT_EQ(cell(0, Article), "SK001");
    EXPECT_EQ(cell(0, Montant), "20.00");
    EXPECT_EQ(cell(1, Article), "SK005");
    EXPECT_EQ(cell(1, Montant), "25.00");
    EXPECT_EQ(w.Combo5->currentIndex(), index);
    EXPECT_EQ(w.Combo5->currentText(), paiement);
    EXPECT_EQ(QApplication::focusWidget(), w.Grid1);
    EXPECT_EQ(w.Grid1->Row(), 2);
    EXPECT_EQ(w.Grid1->Col(), Article);
}

TEST_F(ZaririonFocusTest, TotalsStartedInTheGridLeaveTheFocusThere)
{
    Zaririon& w = ouvre();
    clavier(QStringLiteral("SK001\r"));
    ASSERT_EQ(QApplication::focusWidget(), w.Grid1);
    // F2 marks the line as a test and computes the totals again.
    sendKey(w.Grid1, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.Grid1);
    w.CalculeTotaux();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.Grid1);
}

}  // namespace
