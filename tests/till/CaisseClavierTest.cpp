// The till closed at the counter with a sale typed and not yet posted: Annuler, Esc and the
// close box ask before the sale is dropped, and "No" keeps every line.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "CaisseFixture.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"

class CaisseClavierTest : public CaisseFixture {};

TEST_F(CaisseClavierTest, ClosingWithASaleNotPostedAsksFirst)
{
    Caisse& w = open();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    QTest::mouseClick(w.Command1, Qt::LeftButton);  // nothing typed: closes at once
    ASSERT_TRUE(w.isUnloaded());

    Caisse& v = open();
    QApplication::setActiveWindow(&v);
    ajoute("1", "Divers", "150", "0");
    ASSERT_EQ(lignes().size(), 1);

    dlg().expectMsgBox(vbNo, "pas encore encaissée");
    QTest::mouseClick(v.Command1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(v.isUnloaded());

    dlg().expectMsgBox(vbNo, "pas encore encaissée");
    v.Montant->setFocus();
    QTest::keyClick(v.Montant, Qt::Key_Escape);
    EXPECT_FALSE(v.isUnloaded());

    dlg().expectMsgBox(vbNo, "pas encore encaissée");
    EXPECT_FALSE(v.close());
    EXPECT_FALSE(v.isUnloaded());
    EXPECT_EQ(lignes().size(), 1);

    dlg().expectMsgBox(vbYes, "pas encore encaissée");
    QTest::mouseClick(v.Command1, Qt::LeftButton);
    EXPECT_TRUE(v.isUnloaded());
}
