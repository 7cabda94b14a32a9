// The hotel search: the operator cycle of its three rows, the hotels each kind of
// criterion selects, the refusal of an empty search and the keys.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "HotelEmployeFixture.h"
#include "parties/HotelRE.h"
#include "platform/ScriptedDialogs.h"

namespace {

// Fixture for the hotel search window, which writes its result into GlbSqlHotel.
class HotelRETest : public HotelEmployeFixture {
protected:
    // The window is shown so that isVisible on the second-value boxes reflects what the window
    // set.
    std::unique_ptr<HotelRE> ouvreRecherche()
    {
        auto w = std::make_unique<HotelRE>();
        w->Form_Load();
        w->show();
        return w;
    }
    // Residences the hotel list query selects, in its order.
    QStringList listees()
    {
        auto d = db();
        Recordset rs(*d, glb().GlbSqlHotel);
        // An invalid query built by the search fails here with the database error.
        EXPECT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.fieldText(HotelF::Residence);
        return out;
    }
    // Clicks one operator picture n times.
    static void clics(void (HotelRE::*clic)(), HotelRE& w, int n)
    {
        for (int i = 0; i < n; ++i)
            (w.*clic)();
    }
};

// One operator picture cycles through five states. Equality, less and greater show one box. The
// two range states show a second picture and a second box. The fifth click returns to equality,
// and a new window starts there whatever GlbOperateur1 held.
TEST_F(HotelRETest, EachRowStepsThroughItsFiveOperatorsAndStartsAtEqualityOnEveryLoad)
{
    glb().GlbOperateur1 = 3;
    auto w = ouvreRecherche();
    struct Cas {
        int clics;
        const char* image;
        const char* image2;  // "" when the second picture is hidden
    };
    const Cas cas[] = {
        {0, "EGAL.BMP", ""},           {1, "PETIT.BMP", ""}, {2, "GRAND.BMP", ""},
        {3, "PETIT.BMP", "GRAND.BMP"}, {4, "GRAND.BMP", "PETIT.BMP"}, {5, "EGAL.BMP", ""},
        {6, "PETIT.BMP", ""},
    };
    int fait = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.clics);
        // Clicks accumulate, so only the difference from the previous case is clicked.
        clics(&HotelRE::Picture2_Click, *w, c.clics - fait);
        fait = c.clics;
        EXPECT_EQ(w->Picture2->property("image").toString(), c.image);
        const bool deux = *c.image2 != 0;
        EXPECT_EQ(w->Picture102->isVisible(), deux);
        EXPECT_EQ(w->Text101->isVisible(), deux);
        if (deux) {
            EXPECT_EQ(w->Picture102->property("image").toString(), c.image2);
        }
        // Clicking the residence picture leaves the postcode row's second box hidden.
        EXPECT_FALSE(w->Text105->isVisible());  // the other rows do not move
    }
    EXPECT_EQ(glb().GlbOperateur2, 0);
    w->CANCEL_Click();
}

// Each search opens a new window, and the list must give exactly the hotels listed, in residence
// order. The case names state each criterion.
TEST_F(HotelRETest, EachCriterionSelectsItsHotelsOrderedByResidence)
{
    hotel("Cervin", "3920", "Zermatt");
    hotel("Beauregard", "1936", "Verbier");
    hotel("Beat", "1950", "Sion");
    hotel("Bellevue", "1950", "Sion");
    hotel("Beau Site", "1900", "Sion");
    hotel("Alpina", "1997", "Nendaz");
    hotel("C", "3963", "Crans");
    hotel("Le \"Chalet\"", "1950", "Sion");
    struct Cas {
        const char* nom;
        std::function<void(HotelRE&)> saisie;
        QStringList attendus;
    };
    const std::vector<Cas> cas = {
        {"residence range around Beau (Beat to Beav)", [](HotelRE& w) { w.Text1->setText("Beau"); },
         {"Beat", "Beau Site", "Beauregard"}},
        {"one letter B: every residence from A to C", [](HotelRE& w) { w.Text1->setText("B"); },
         {"Alpina", "Beat", "Beau Site", "Beauregard", "Bellevue", "C"}},
        {"postcode range typed high first, with a locality",
         [](HotelRE& w) {
             // Three clicks on the postcode picture reach the range state, with the lower bound
             // typed into the second box.
             w.Text5->setText("1950");
             w.Picture3_Click();
             w.Picture3_Click();
             w.Picture3_Click();
             w.Text105->setText("1936");
             w.Text6->setText("Sion");
         },
         {"Beat", "Bellevue", "Le \"Chalet\""}},
        {"postcode not between",
         [](HotelRE& w) {
             w.Text5->setText("1900");
             clics(&HotelRE::Picture3_Click, w, 4);
             w.Text105->setText("1960");
         },
         {"Alpina", "C", "Cervin"}},
        {"locality greater than Sion, residence less than C",
         [](HotelRE& w) {
             w.Text6->setText("Sion");
             w.Picture4_Click();
             w.Text1->setText("C");
             clics(&HotelRE::Picture2_Click, w, 2);
         },
         {"Beauregard"}},
        {"a range in state 3 without its second value adds nothing",
         [](HotelRE& w) {
             w.Text1->setText("Beau");
             // Three clicks make a range, but without its second value the residence adds no
             // condition, so only the locality selects.
             clics(&HotelRE::Picture2_Click, w, 3);
             w.Text6->setText("Zermatt");
         },
         {"Cervin"}},
        {"a second value hidden and shown again is used",
         [](HotelRE& w) {
             w.Text6->setText("Nendaz");
             clics(&HotelRE::Picture4_Click, w, 3);
             w.Text106->setText("Sion");
             // Two more clicks return to equality and hide Sion. Three more bring the range back,
             // and the hidden text is used again.
             clics(&HotelRE::Picture4_Click, w, 2);  // equality, second value hidden
             EXPECT_FALSE(w.Text106->isVisible());
             clics(&HotelRE::Picture4_Click, w, 3);  // between again
         },
         {"Alpina", "Beat", "Beau Site", "Bellevue", "Le \"Chalet\""}},
        {"a double quote in a value is searched for, not run",
         [](HotelRE& w) {
             w.Text1->setText("Le \"Chalet\"");
             w.Picture2_Click();
             w.Picture2_Click();
             w.Picture2_Click();
             // The value with double quotes selects the hotel that holds them, and no more.
             w.Text101->setText("Le \"Chalet\"");
         },
         {"Le \"Chalet\""}},
        {"blanks are a value", [](HotelRE& w) { w.Text6->setText("  "); }, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto w = ouvreRecherche();
        c.saisie(*w);
        w->OK_Click();
        EXPECT_TRUE(w->isUnloaded());
        EXPECT_EQ(listees(), c.attendus);
    }
}

// With no usable criterion, OK shows an information message and leaves the window open and the
// list query unchanged. Escape on Cancel then closes the window.
TEST_F(HotelRETest, ASearchWithoutCriterionIsRefusedAndLeavesTheListQuery)
{
    hotel("Alpes", "1950");
    const Query avant = Query("Select * From Hotel").where("Cle = ?", {99});
    struct Cas {
        const char* nom;
        std::function<void(HotelRE&)> saisie;
    };
    const std::vector<Cas> cas = {
        {"nothing typed", [](HotelRE&) {}},
        {"only a second value",
         [](HotelRE& w) {
             clics(&HotelRE::Picture3_Click, w, 3);
             w.Text105->setText("1950");
         }},
        {"a range with its first value only",
         [](HotelRE& w) {
             w.Text1->setText("Alpes");
             clics(&HotelRE::Picture2_Click, w, 3);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        glb().GlbSqlHotel = avant;
        auto w = ouvreRecherche();
        c.saisie(*w);
        dlg().expectMsgBox(vbOK, "La recherche n'est pas permise");
        w->OK_Click();
        EXPECT_FALSE(w->isUnloaded());
        EXPECT_EQ(dlg().prompts().last().flags, vbInformation);
        sendKey(w->Cancel, Qt::Key_Escape);
        EXPECT_TRUE(w->isUnloaded());
        EXPECT_EQ(glb().GlbSqlHotel, avant);
    }
}

// F5 in a second-value box does nothing, while F5 in the locality box runs the search with the
// residence typed.
TEST_F(HotelRETest, F5SearchesFromTheFirstValuesAndButtonsOnly)
{
    hotel("Alpes");
    auto w = ouvreRecherche();
    w->Text1->setText("Alpes");
    sendKey(w->Text101, Qt::Key_F5);
    EXPECT_FALSE(w->isUnloaded());
    sendKey(w->Text6, Qt::Key_F5);
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(listees(), QStringList{"Alpes"});
}

}  // namespace
