// The hotel pick list: what it lists and what Enter copies into the contract.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ClientFixture.h"
#include "contract/Zaririon.h"
#include "parties/LocHotel.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"

namespace {

// Each test starts with a contract window shown, as the target of the hotel pick. Its payment box
// offers "Cash", with "Cash" selected.
class LocHotelTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        z = std::make_unique<Zaririon>();
        z->show();
        z->Combo5->addItems({"Cash", "Sans paiement"});
        z->Combo5->setCurrentIndex(0);
    }
    void TearDown() override
    {
        z.reset();
        ClientFixture::TearDown();
    }
    // Seeds a hotel with a fixed Npa and Localite. sansPaiement is stored in MontantNull, which
    // the pick turns into the contract's test box and payment type.
    void hotel(int cle, const QString& residence, bool sansPaiement, const QString& tel = "027")
    {
        seed(HotelF::Table, {{HotelF::Cle, cle}, {HotelF::Residence, residence}, {HotelF::Telephone, tel},
                             {HotelF::Npa, "3920"}, {HotelF::Localite, "Zermatt"}, {HotelF::MontantNull, sansPaiement}});
    }
    void openList(std::function<void(LocHotel&)> script)
    {
        queueModalScript<LocHotel>(std::move(script));
        ASSERT_TRUE(Openers::show(QStringLiteral("LocHotel")));
    }
    static void key(LocHotel& w, int k)
    {
        int code = k;
        w.Grid1_KeyDown(code, 0);
    }
    std::unique_ptr<Zaririon> z;
};

// The first opening runs with no query set, so the panel keeps "avant". The second runs a query
// that matches nothing, and the panel shows a count of 0.
TEST_F(LocHotelTest, EmptyQueryAndEmptyResult)
{
    menu1().Panel3D4->setText("avant");
    openList([](LocHotel& w) {
        EXPECT_EQ(w.Grid1->Rows(), 1);
        key(w, Qt::Key_Return);
        EXPECT_FALSE(w.isUnloaded());
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(menu1().Panel3D4->text(), "avant");

    glb().GlbSqlHotel = Query("Select * from Hotel where Residence = ?", {"Aucun"});
    openList([](LocHotel& w) {
        EXPECT_EQ(w.Grid1->Rows(), 1);
        key(w, Qt::Key_Return);
        EXPECT_FALSE(w.isUnloaded());
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(menu1().Panel3D4->text(), "No enr. :  0");
    EXPECT_EQ(z->Text9->text(), "");
}

TEST_F(LocHotelTest, ListsInQueryOrderWithTheFirstCurrent)
{
    hotel(1, "Beau-Site", false, "");
    hotel(2, "Alpina", true);
    hotel(3, "Cervin", false);
    glb().GlbSqlHotel = Query("Select * from Hotel order by Cle");
    openList([](LocHotel& w) {
        ASSERT_EQ(w.Grid1->Rows(), 4);
        EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Beau-Site");
        // An empty telephone shows as an empty cell.
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "");
        EXPECT_EQ(w.Grid1->TextMatrix(2, 1), "Alpina");
        // A true MontantNull is shown as "-1" in column 5.
        EXPECT_EQ(w.Grid1->TextMatrix(2, 5), "-1");
        // Column 0 holds the hotel's key, here 3.
        EXPECT_EQ(w.Grid1->TextMatrix(3, 0), "3");
        EXPECT_EQ(w.Grid1->TextMatrix(0, 1), QString("Hôtel"));
        EXPECT_EQ(w.Grid1->Row(), 1);
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(menu1().Panel3D4->text(), "No enr. :  3");
}

TEST_F(LocHotelTest, EnterCopiesResidenceAndTheNoPaymentFlag)
{
    hotel(1, "Alpina", true);
    hotel(2, "Cervin", false);
    glb().GlbSqlHotel = Query("Select * from Hotel order by Cle");
    // A hotel whose stays are not paid: test box ticked, payment type "Sans paiement".
    openList([](LocHotel& w) { key(w, Qt::Key_Return); });
    EXPECT_EQ(z->Text9->text(), "Alpina");
    // A hotel flagged MontantNull ticks CheckLocMN and switches the payment box to "Sans
    // paiement".
    EXPECT_TRUE(z->CheckLocMN->isChecked());
    EXPECT_EQ(z->Combo5->currentText(), "Sans paiement");

    // Another hotel clears the test box and leaves the payment type.
    openList([](LocHotel& w) {
        w.Grid1->setRow(2);
        key(w, Qt::Key_Return);
        // Enter on a listed hotel closes the pick list.
        EXPECT_TRUE(w.isUnloaded());
    });
    EXPECT_EQ(z->Text9->text(), "Cervin");
    EXPECT_FALSE(z->CheckLocMN->isChecked());
    // An unflagged hotel clears CheckLocMN but leaves the payment type as the earlier pick set it.
    EXPECT_EQ(z->Combo5->currentText(), "Sans paiement");

    // Esc leaves the contract as it was.
    openList([](LocHotel& w) {
        w.Grid1->setRow(1);
        key(w, Qt::Key_Escape);
    });
    EXPECT_EQ(z->Text9->text(), "Cervin");
    EXPECT_FALSE(z->CheckLocMN->isChecked());
}

TEST_F(LocHotelTest, ContractF6OpensThePickList)
{
    hotel(1, "Alpina", false);
    hotel(2, "Beau-Site", false);
    z->Text9->setText("Alp");
    queueModalScript<LocHotel>([](LocHotel& w) {
        // F6 with "Alp" lists only Alpina: the header plus one row.
        EXPECT_EQ(w.Grid1->Rows(), 2);
        key(w, Qt::Key_Return);
    });
    int f6 = Qt::Key_F6;
    z->Text9_KeyDown(f6, 0);
    EXPECT_EQ(z->Text9->text(), "Alpina");
}

}  // namespace
