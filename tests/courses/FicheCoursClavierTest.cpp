// A course sheet written at the counter with the keyboard and the mouse: the fields typed
// where the focus is, OK clicked, the payment cashed: the sheet and the till row are stored.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CoursFixture.h"

namespace {

using FicheCoursClavierTest = CoursFixture;

TEST_F(FicheCoursClavierTest, SheetTypedAndPaidIsStoredWithItsTillRow)
{
    glb().GlbTypeLoc = 1;
    const double cle = cleA(9);
    FicheCours& w = ouvreFiche(cle);
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    auto tape = [](QLineEdit* champ, const QString& texte) {
        QTest::mouseClick(champ, Qt::LeftButton);
        champ->selectAll();
        QTest::keyClicks(champ, texte);
        QCoreApplication::processEvents();
    };
    tape(w.TextNom, QStringLiteral("Rey"));
    tape(w.TextPrenom, QStringLiteral("Anne"));
    tape(w.TextPrix, QStringLiteral("150"));
    tape(w.TextDejaEncaisse, QStringLiteral("150"));
    w.TypePaiement->setCurrentIndex(0);
    w.TypePaiement_Click();

    dlg().expectMsgBox(vbYes, "Voulez-vous encaisser automatiquement");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_TRUE(w.isUnloaded());

    Recordset f = fiches();
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_DOUBLE_EQ(f.fieldDouble(FichesCoursF::DateFiche), cle);
    EXPECT_EQ(f.fieldText(FichesCoursF::Nom), "Rey");
    EXPECT_EQ(f.fieldText(FichesCoursF::Prenom), "Anne");
    EXPECT_EQ(f.fieldDouble(FichesCoursF::Prix), 150);
    Recordset c = caisse();
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.fieldDouble(CaisseF::Encaissementtotal), 150);
    EXPECT_EQ(c.fieldText(CaisseF::TypePaiement), "Cash");
}

}  // namespace
