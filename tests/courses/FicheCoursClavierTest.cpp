// A course sheet written at the counter with the keyboard and the mouse: the fields typed
// where the focus is, OK clicked, the payment cashed: the sheet and the till row are stored.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CoursFixture.h"
#include "RefusClavier.h"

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

// "12,50" typed at the counter on a stored sheet and cashed with Yes: 12.50 on the sheet and
// 12.50 in the till's journal; the price left as shown keeps its stored decimals.
TEST_F(FicheCoursClavierTest, CentimesTypedWithTheCommaReachTheSheetAndTheTill)
{
    const double cle = cleA(9);
    fiche(cle, {{FichesCoursF::Prix, 33.333}});
    FicheCours& w = ouvreFiche(cle);
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    QTest::mouseClick(w.TextDejaEncaisse, Qt::LeftButton);
    w.TextDejaEncaisse->selectAll();
    QTest::keyClicks(w.TextDejaEncaisse, QStringLiteral("12,50"));
    QCoreApplication::processEvents();

    dlg().expectMsgBox(vbYes, "Voulez-vous encaisser automatiquement");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    ASSERT_TRUE(w.isUnloaded());

    Recordset f = fiches();
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_DOUBLE_EQ(f.fieldDouble(FichesCoursF::DejaEncaisse), 12.50);
    EXPECT_DOUBLE_EQ(f.fieldDouble(FichesCoursF::Prix), 33.333);
    Recordset c = caisse();
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_DOUBLE_EQ(c.fieldDouble(CaisseF::Encaissementtotal), 12.50);
    EXPECT_DOUBLE_EQ(c.fieldDouble(CaisseF::PrixtotalPce), 12.50);
}

// The sheet's age, people, price and cashed boxes under a real message box: "abc" and Enter,
// "abc" and Tab are each told once, and nothing is stored.
TEST_F(FicheCoursClavierTest, AWrongNumberIsToldOnceByEnterAndByTab)
{
    FicheCours& w = ouvreFiche(cleA(9));
    dlg().setShowsBoxes(true);
    for (QLineEdit* boite : {w.TextAge, w.TextNombrePers, w.TextPrix, w.TextDejaEncaisse}) {
        for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Tab}) {
            const QString avant = boite->text();
            EXPECT_EQ(refusTape(w, boite, touche, dlg()).size(), 1)
                << boite->objectName().toStdString() << " " << touche << " "
                << dlg().msgBoxTexts().join(" | ").toStdString();
            EXPECT_EQ(fiches().recordCount(), 0);
            boite->setText(avant);
            dlg().clear();
        }
    }
    dlg().setShowsBoxes(false);
}

}  // namespace
