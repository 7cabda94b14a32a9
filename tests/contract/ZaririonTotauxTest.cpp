// Contract totals and the payment fields that recompute them.
#include <QLabel>
#include <QLineEdit>

#include "ContractFixture.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "core/Globals.h"

namespace {

using namespace DetaiLocGrid;

class ZaririonTotauxTest : public ContractFixture {
protected:
    // The worked example: an insured unpaid line, an uninsured test line, a waiting line.
    Zaririon& exemple()
    {
        Zaririon& w = openNew();
        w.Text11->setText("10");
        w.Text12->setText("2");
        w.Text13->setText("10");
        w.Text14->setText("20");
        fillLine(0, "100", "30.00", true);
        fillLine(1, "101", "50.00", false, false, true);
        setCell(2, Loc, non());
        return w;
    }
    struct Totaux {
        QString brut, assurance, rabais, nonEncaisse, test, aEncaisser, reste;
    };
    Totaux totaux()
    {
        Zaririon& w = win();
        return {w.TotalBrut->text(), w.TotalAssurance->text(), w.TotalRabais->text(), w.MontantNonEncaisse->text(),
                w.TotalTest->text(), w.Text17->text(), w.Label18->text()};
    }
};

TEST_F(ZaririonTotauxTest, WorkedExample)
{
    Zaririon& w = exemple();
    w.CalculeTotaux();
    EXPECT_EQ(cell(0, MontantAssurance), "3.00");
    EXPECT_EQ(cell(0, Total), "33.00");
    EXPECT_EQ(cell(1, MontantAssurance), "0.00");
    EXPECT_EQ(cell(1, Total), "50.00");
    EXPECT_EQ(cell(2, MontantAssurance), "0.00");
    EXPECT_EQ(cell(2, Total), "0.00");
    const Totaux t = totaux();
    EXPECT_EQ(t.brut, "80.00");
    EXPECT_EQ(t.assurance, "3.00");
    EXPECT_EQ(t.rabais, "8.00");
    EXPECT_EQ(t.nonEncaisse, "83.00");
    EXPECT_EQ(t.test, "50.00");
    EXPECT_EQ(t.aEncaisser, "23.00");
    EXPECT_EQ(t.reste, "3.00");

    // An insurance amount of the line's category wins over the rate.
    setCell(0, MontantCatAss, "4.00");
    w.CalculeTotaux();
    EXPECT_EQ(cell(0, MontantAssurance), "4.00");
    EXPECT_EQ(cell(0, Total), "34.00");
    EXPECT_EQ(totaux().aEncaisser, "24.00");
}

TEST_F(ZaririonTotauxTest, PaymentFieldsRecomputeOnChange)
{
    Zaririon& w = exemple();
    struct Cas {
        QLineEdit* champ;
        const char* texte;
        const char* aEncaisser;
        const char* reste;
    } cas[] = {
        {w.Text11, "20", "26.00", "6.00"},    // insurance 6.00 on the insured line
        {w.Text12, "5", "23.00", "3.00"},     // cash discount is an amount
        {w.Text13, "", "31.00", "11.00"},     // empty discount reads 0
        {w.Text14, "40", "31.00", "-9.00"},   // more cashed than due: negative rest
        {w.Text12, "100", "-64.00", "-104.00"},
    };
    for (const Cas& c : cas) {
        c.champ->setText(c.texte);
        EXPECT_EQ(w.Text17->text(), c.aEncaisser) << c.champ->objectName().toStdString() << "=" << c.texte;
        EXPECT_EQ(w.Label18->text(), c.reste) << c.champ->objectName().toStdString() << "=" << c.texte;
    }
    // A value typed into the amount to cash does not stay.
    w.Text17->setText("999");
    EXPECT_EQ(w.Text17->text(), "-64.00");
}

TEST_F(ZaririonTotauxTest, PaidLinesLeaveTheAmountNotCashedOnly)
{
    Zaririon& w = exemple();
    setCell(0, Loc, oui());
    w.CalculeTotaux();
    EXPECT_EQ(totaux().nonEncaisse, "50.00");
    EXPECT_EQ(totaux().aEncaisser, "23.00");
}

TEST_F(ZaririonTotauxTest, EmptyContractAndCursorKept)
{
    Zaririon& w = openNew();
    w.Text11->setText("");
    const Totaux t = totaux();
    for (const QString& v : {t.brut, t.assurance, t.rabais, t.nonEncaisse, t.test, t.aEncaisser, t.reste})
        EXPECT_EQ(v, "0.00");
    fillLine(0, "1", "10.00");
    fillLine(1, "2", "10.00");
    w.Grid1->setRow(1);
    w.Grid1->setCol(Montant);
    w.CalculeTotaux();
    EXPECT_EQ(w.Grid1->Row(), 1);
    EXPECT_EQ(w.Grid1->Col(), Montant);
    EXPECT_EQ(w.GrilleRow->text(), "1");
    EXPECT_EQ(w.Active->text(), QString::number(Montant));
}

TEST_F(ZaririonTotauxTest, F11TurnsTheCentsIntoCashDiscount)
{
    Zaririon& w = openNew();
    fillLine(0, "1", "123.45");
    w.CalculeTotaux();
    ASSERT_EQ(w.Text17->text(), "123.45");
    sendKey(w.Text17, Qt::Key_F11);
    EXPECT_EQ(w.Text12->text(), "0.45");
    EXPECT_EQ(w.Text17->text(), "123.00");
    sendKey(w.Text12, Qt::Key_F11);  // replaces, does not add
    EXPECT_EQ(w.Text12->text(), "0.00");
    EXPECT_EQ(w.Text17->text(), "123.45");

    setCell(0, Montant, "-12.34");
    w.CalculeTotaux();
    w.ToucheFiche(Qt::Key_F11, 0);
    EXPECT_EQ(w.Text12->text(), "-0.34");
}

TEST_F(ZaririonTotauxTest, EnterInCashedNowAddsToCashed)
{
    Zaririon& w = openNew();
    fillLine(0, "1", "80.00");
    w.Text14->setText("20.00");
    w.Text20->setText("30");
    sendKey(w.Text20, Qt::Key_Return);
    EXPECT_EQ(w.Text14->text(), "50.00");
    EXPECT_EQ(w.Text20->text(), "30");
    EXPECT_EQ(w.Label18->text(), "30.00");
}

}  // namespace
