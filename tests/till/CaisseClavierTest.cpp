// The till closed at the counter with a sale typed and not yet posted: Annuler, Esc and the
// close box ask before the sale is dropped, and "No" keeps every line.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "CaisseFixture.h"
#include "RefusClavier.h"
#include "core/Globals.h"
#include "data/tables/TillTables.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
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

// A sale typed with the keyboard alone: department code and Enter, price and Enter (the
// quick add), then "Encaisser" with a receipt: the journal holds the line and the receipt
// its amount.
TEST_F(CaisseClavierTest, SaleTypedAndPostedWithAReceipt)
{
    glb().GlbTicketAuto = 0;
    Caisse& w = open();
    QApplication::setActiveWindow(&w);
    w.ListeRubrique->setFocus();
    QCoreApplication::processEvents();
    auto tape = [](const QString& texte) {
        QTest::keyClicks(QApplication::focusWidget(), texte);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    w.ListeRubrique->lineEdit()->selectAll();
    tape(QStringLiteral("07"));
    ASSERT_EQ(QApplication::focusWidget(), w.Montant);
    tape(QStringLiteral("150"));
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(w.TotalAEncaisser->text(), "150.00");

    dlg().expectMsgBox(vbYes, "Voulez-vous une quittance");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_TRUE(w.isUnloaded());
    const auto r = rows(CaisseF::Table);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][CaisseF::Rayon].toString(), "Boots (07)");
    EXPECT_DOUBLE_EQ(r[0][CaisseF::PrixtotalPce].toDouble(), 150);
    QStringList recu;
    for (const PrintedDocument& d : printed().documents())
        for (const PrintedPage& p : d.pages)
            recu << p.textList();
    EXPECT_TRUE(recu.join(QLatin1Char(' ')).contains(QStringLiteral("150.00"))) << recu.join('|').toStdString();
}

// A line taken back into the entry row with Enter brings its numbers as typed: a price to
// three decimals and a half percent of discount come back as they were, not as the line
// shows them, so Insert adds the line again at its own total and the journal records it.
TEST_F(CaisseClavierTest, LineTakenBackWithEnterKeepsItsNumbers)
{
    glb().GlbTicketAuto = 0;
    Caisse& w = open();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    ajoute("2", "Divers", "10.125", "12");
    ASSERT_EQ(lignes().size(), 1);
    ASSERT_EQ(w.TotalAEncaisser->text(), "17.80");

    QTest::mouseClick(w.DetailArticle->viewport(), Qt::LeftButton, {},
                      w.DetailArticle->visualItemRect(w.DetailArticle->item(0)).center());
    QTest::keyClick(w.DetailArticle, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_EQ(w.Element->Text(), "2");
    EXPECT_EQ(w.ListeRubrique->currentText(), "Divers");
    EXPECT_EQ(w.Montant->Text(), "10.125");
    EXPECT_EQ(w.Rabais->Text(), "12");
    EXPECT_EQ(w.Encaisse->Text(), "17.8");

    // Insert in the department box: the line total worked out anew from the numbers taken back.
    ASSERT_EQ(QApplication::focusWidget(), w.ListeRubrique);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QCoreApplication::processEvents();
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(w.TotalAEncaisser->text(), "17.80");
    const Vente v = w.vente();
    EXPECT_DOUBLE_EQ(v.lignes[0].prix, 10.125);
    EXPECT_DOUBLE_EQ(v.lignes[0].rabaisPc, 12);

    dlg().expectMsgBox(vbNo, "Voulez-vous une quittance");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    const auto r = rows(CaisseF::Table);
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0][CaisseF::PrixtotalPce].toDouble(), 17.80);
    EXPECT_DOUBLE_EQ(r[0][CaisseF::nbrePce].toDouble(), 2);
}

// Typed at the counter: a bar code scanned into the price box and a discount with decimals
// are refused as typed, named by their box; nothing is added and the box keeps the text.
TEST_F(CaisseClavierTest, PriceAndDiscountBoxesRefuseWhatTheLineCannotShow)
{
    Caisse& w = open();
    QApplication::setActiveWindow(&w);
    w.ListeRubrique->setEditText("Divers");

    w.Montant->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(w.Montant, "7610000000012");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 7610000000012 » est hors des limites de « Prix pce »"));
    QTest::keyClick(w.Montant, Qt::Key_Insert);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_EQ(w.Montant->Text(), "7610000000012");

    // "12,5" % would be applied while the line shows "13": refused, then 12 goes through.
    w.Montant->setText("20");
    w.Rabais->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(w.Rabais, "12,5");
    dlg().expectMsgBox(vbOK, QString::fromUtf8("« 12,5 » n'est pas un nombre valable pour « Rabais »"));
    QTest::keyClick(w.Rabais, Qt::Key_Insert);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_EQ(w.Rabais->Text(), "12,5");
    EXPECT_TRUE(w.Rabais->hasFocus());

    w.Rabais->selectAll();
    QTest::keyClicks(w.Rabais, "12");
    QTest::keyClick(w.Rabais, Qt::Key_Insert);
    QCoreApplication::processEvents();
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(w.ligneVente(0).rabaisPc, 12);
    EXPECT_EQ(w.ligneVente(0).total, 17.6);
    EXPECT_EQ(lignes()[0].mid(34, 2), "12");
}

// With real keys, line after line: the department box comes back with the last department
// selected, so the next code typed replaces it; a text that names no department, refused as
// a new department, adds no line and waits selected in the box.
TEST_F(CaisseClavierTest, TheNextDepartmentTypedReplacesTheLastOne)
{
    seedRayons({{"Bonnets et gants (21)", 15.0, 1}, {"Textile (30)", 40.0, 2}, {"Divers", QVariant(), 3}});
    Caisse& w = open();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.ListeRubrique->setFocus();
    QCoreApplication::processEvents();
    auto tape = [](const QString& texte) {
        QTest::keyClicks(QApplication::focusWidget(), texte);
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    tape(QStringLiteral("21"));
    ASSERT_EQ(QApplication::focusWidget(), w.Montant);
    tape(QStringLiteral("15"));
    ASSERT_EQ(lignes().size(), 1);
    ASSERT_EQ(QApplication::focusWidget(), w.ListeRubrique);
    EXPECT_EQ(w.ListeRubrique->lineEdit()->selectedText(), "Bonnets et gants (21)");

    tape(QStringLiteral("30"));
    ASSERT_EQ(QApplication::focusWidget(), w.Montant);
    tape(QStringLiteral("40"));
    ASSERT_EQ(lignes().size(), 2);
    EXPECT_EQ(w.ligneVente(0).rubrique, "Bonnets et gants (21)");
    EXPECT_EQ(w.ligneVente(1).rubrique, "Textile (30)");
    EXPECT_EQ(w.ligneVente(1).typeRayon, 2);

    // Typed past the selection, the text names no department: No keeps the line out.
    QTest::keyClick(w.ListeRubrique, Qt::Key_End);
    tape(QStringLiteral("31"));
    ASSERT_EQ(w.ListeRubrique->currentText(), "Textile (30)31");
    ASSERT_EQ(QApplication::focusWidget(), w.Montant);
    dlg().expectMsgBox(vbNo, "Textile (30)31: Le rayon n'existe pas");
    tape(QStringLiteral("40"));
    EXPECT_EQ(lignes().size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.ListeRubrique);
    EXPECT_EQ(w.ListeRubrique->lineEdit()->selectedText(), "Textile (30)31");
    EXPECT_EQ(countRows(RayonF::Table), 3);
}

// "abc" typed into the till's price, discount and total boxes, then Enter or Tab, each message
// a real modal box that takes the focus from the till before it is answered: told once.
TEST_F(CaisseClavierTest, AWrongAmountIsToldOnceByEnterAndByTab)
{
    Caisse& w = open();
    w.show();
    dlg().setShowsBoxes(true);
    for (QLineEdit* boite : {w.Montant, w.Rabais, w.Encaisse}) {
        for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Tab}) {
            EXPECT_EQ(refusTape(w, boite, touche, dlg(), false).size(), 1)
                << boite->objectName().toStdString() << " " << touche << " "
                << dlg().msgBoxTexts().join(" | ").toStdString();
            EXPECT_EQ(lignes().size(), 0);
            boite->setText(QStringLiteral("0"));
            dlg().clear();
        }
    }
    dlg().setShowsBoxes(false);
}
