// The hotel list: what it shows of the shared hotel query, its keys and buttons, the
// edit and search windows it opens, and the hotel the edit and delete commands act on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include "HotelEmployeFixture.h"
#include "parties/HotelED.h"
#include "parties/HotelRE.h"
#include "parties/HotelSS.h"
#include "shell/Openers.h"

namespace {

class HotelSSTest : public HotelEmployeFixture {
protected:
    void SetUp() override
    {
        HotelEmployeFixture::SetUp();
        // The edit and search windows record what they were opened with and close.
        registerModalScript<HotelED>([this](HotelED& w) {
            fiches << QStringLiteral("%1:%2").arg(glb().GlbModeHotel).arg(glb().GlbCleHotel);
            // Cancel closes the window without saving, so the table stays as seeded from one case
            // to the next.
            w.CANCEL_Click();
        });
        // Any search window records the fixed word "recherche", because it carries no mode or key.
        registerModalScript<HotelRE>([this](HotelRE& w) {
            fiches << QStringLiteral("recherche");
            w.CANCEL_Click();
        });
    }
    void TearDown() override
    {
        // Unload is called only while the list is still open, since the Escape checks have already
        // unloaded it.
        if (m_liste && !m_liste->isUnloaded())
            m_liste->Unload();
        // The list is destroyed before the base fixture runs its own teardown.
        m_liste.reset();
        HotelEmployeFixture::TearDown();
    }
    HotelSS& liste() { return ouvre(m_liste); }
    // Column 1 holds the residence. colonne yields the data rows only, without the header, as the
    // first test's key and residence expectations show.
    QStringList residences() { return colonne(*m_liste->Grid1, 1); }

    // Holds one entry for each edit or search window, in the order they opened, so a test can
    // check both which windows opened and how often.
    QStringList fiches;
    std::unique_ptr<HotelSS> m_liste;
};

TEST_F(HotelSSTest, ShowsTheRowsOfTheSharedQueryInItsOrderWithTheKeyHidden)
{
    // Bellevue is inserted first and so gets the lower key, yet the query's orderBy still lists it
    // second.
    const int32_t b = hotel("Bellevue", "1950", "Sion");
    const int32_t a = hotel("Alpes", "3920", "Zermatt");
    hotel("Cervin");
    auto d = db();
    // Alpes's telephone is set to Null, to check that a Null field shows as an empty cell rather
    // than failing.
    Recordset nul(*d, Query("Select * From Hotel").where("Cle = ?", {a}));
    nul.edit();
    nul.setField(HotelF::Telephone, QVariant());
    nul.update();
    // The filter Residence < "C" drops Cervin. Ordering by Residence puts Alpes (key a) before
    // Bellevue (key b).
    glb().GlbSqlHotel = Query("Select * From Hotel").where("Residence < ?", {"C"}).orderBy("Residence");

    HotelSS& w = liste();
    EXPECT_EQ(w.windowTitle(), "Hotel");
    EXPECT_EQ(w.Grid1->Cols(), 5);
    // Column 0 holds each row's key at width 1, so it is kept out of sight.
    EXPECT_EQ(w.Grid1->ColWidth(0), 1);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 0), "");
    EXPECT_EQ(colonne(*w.Grid1, 0), (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_EQ(residences(), (QStringList{"Alpes", "Bellevue"}));
    EXPECT_EQ(colonne(*w.Grid1, 2), (QStringList{"", "027 111 22 33"}));
    EXPECT_EQ(colonne(*w.Grid1, 3), (QStringList{"3920", "1950"}));
    EXPECT_EQ(colonne(*w.Grid1, 4), (QStringList{"Zermatt", "Sion"}));
}

TEST_F(HotelSSTest, WithNoHotelListedOnlyAddAndSearchOpenAWindow)
{
    hotel("Alpes");  // in the table, but the query of the run's start lists nothing
    HotelSS& w = liste();
    // One row means only the header row is shown.
    EXPECT_EQ(w.Grid1->Rows(), 1);
    QStringList entetes;
    for (int c = 1; c < 5; ++c)
        entetes << w.Grid1->TextMatrix(0, c);
    EXPECT_EQ(entetes, (QStringList{"Résidence", "Téléphone", "Npa", "Localité"}));

    // Edit and delete, by key, button or double click, need a listed hotel, so none of them opens
    // a window here.
    for (int key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_F4, Qt::Key_Delete})
        sendKey(w.Grid1, key);
    w.Editer_Click();
    w.Del_Click();
    w.Grid1_DblClick();
    EXPECT_TRUE(fiches.isEmpty());

    sendKey(w.Grid1, Qt::Key_F3);
    sendKey(w.Grid1, Qt::Key_Insert);
    w.Add_Click();
    sendKey(w.Grid1, Qt::Key_F5);
    w.Find_Click();
    // F3, Insert and Add each open an add window (mode 1), carrying whatever GlbCleHotel already
    // held, here 1. F5 and Find each open a search window.
    EXPECT_EQ(fiches, (QStringList{"1:1", "1:1", "1:1", "recherche", "recherche"}));
}

TEST_F(HotelSSTest, KeysAndButtonsOpenTheirWindowAndNameTheFunction)
{
    hotel("Alpes");
    const int32_t b = hotel("Bellevue");
    glb().GlbSqlHotel = Query("Select * From Hotel").orderBy("Residence");
    HotelSS& w = liste();
    struct Cas {
        const char* nom;
        std::function<void()> action;
        const char* fiche;     // "" when no window opens
        const char* message;   // the status panel afterwards; "avant" when left alone
    };
    const QString cleB = QString::number(b);
    const std::vector<Cas> cas = {
        {"F2 in the grid", [&] { sendKey(w.Grid1, Qt::Key_F2); }, "0:", "Fonction d'édition"},
        {"Enter on Find", [&] { sendKey(w.Find, Qt::Key_Return); }, "0:", "Fonction d'édition"},
        {"double click", [&] { w.Grid1_DblClick(); }, "0:", "Fonction d'édition"},
        {"Editer", [&] { w.Editer_Click(); }, "0:", "avant"},
        {"F3 on Printing", [&] { sendKey(w.Printing, Qt::Key_F3); }, "1:", "Fonction d'ajout"},
        {"Insert on Annuler", [&] { sendKey(w.Annuler, Qt::Key_Insert); }, "1:", "Fonction d'ajout"},
        {"Add", [&] { w.Add_Click(); }, "1:", "avant"},
        {"Shift+F4 on Del", [&] { sendKey(w.Del, Qt::Key_F4, Qt::ShiftModifier); }, "2:", "Fonction de suppression"},
        {"Delete in the grid", [&] { sendKey(w.Grid1, Qt::Key_Delete); }, "2:", "Fonction de suppression"},
        {"Del", [&] { w.Del_Click(); }, "2:", "avant"},
        {"F5 on Editer", [&] { sendKey(w.Editer, Qt::Key_F5); }, "recherche", "Fonction de recherche"},
        {"Find", [&] { w.Find_Click(); }, "recherche", "avant"},
        {"F6", [&] { sendKey(w.Grid1, Qt::Key_F6); }, "", "avant"},
        {"Printing", [&] { w.Printing->click(); }, "", "avant"},
    };
    // Each case clears the record, resets the status panel and reselects row 2, which is Bellevue
    // because Alpes sorts first.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fiches.clear();
        setStatut("avant");
        w.Grid1->setRow(2);  // Bellevue
        c.action();
        QString attendu = QString::fromUtf8(c.fiche);
        if (attendu == "0:" || attendu == "2:")
            attendu += cleB;
        else if (attendu == "1:")
            attendu += cleB;  // an add passes on the key of the row read before
        // An empty fiche means the case must open no window at all.
        EXPECT_EQ(fiches, attendu.isEmpty() ? QStringList() : QStringList{attendu});
        // Key shortcuts name their function in the status panel, while a plain click leaves
        // "avant" in place.
        EXPECT_EQ(statut(), QString::fromUtf8(c.message));
        EXPECT_FALSE(w.isUnloaded());
    }
    // Escape on any of the seven controls closes the list. Each pass gets the list again from
    // liste().
    for (const char* nom : {"Grid1", "Editer", "Add", "Del", "Find", "Printing", "Annuler"}) {
        HotelSS& l = liste();
        sendKey(l.findChild<QWidget*>(nom), Qt::Key_Escape);
        EXPECT_TRUE(l.isUnloaded()) << nom;
    }
}

TEST_F(HotelSSTest, EditAndDeleteActOnTheHighlightedHotelNeverOnAnUnlistedKey)
{
    const int32_t un = hotel("Alpes");            // key 1, not in the list
    const int32_t deux = hotel("Bellevue");
    glb().GlbSqlHotel = Query("Select * From Hotel").where("Cle = ?", {deux});
    // Confirming with OK in delete mode removes the hotel at once.
    queueModalScript<HotelED>([](HotelED& w) { w.OK_Click(); });  // delete at once

    HotelSS& w = liste();
    // The only listed hotel, Bellevue, is current on row 1.
    EXPECT_EQ(w.Grid1->Row(), 1);
    sendKey(w.Grid1, Qt::Key_F4);
    EXPECT_FALSE(ligne(HotelF::Table, un).eof());
    EXPECT_TRUE(ligne(HotelF::Table, deux).eof());
    // The query still filters on Bellevue's key, so the reload shows only the header row.
    EXPECT_EQ(w.Grid1->Rows(), 1);  // reloaded from the unchanged query
}

TEST_F(HotelSSTest, TheListReloadsWhateverTheOpenedWindowDid)
{
    hotel("Alpes");
    hotel("Bellevue");
    glb().GlbSqlHotel = Query("Select * From Hotel");
    HotelSS& w = liste();
    ASSERT_EQ(w.Grid1->Rows(), 3);

    // A save leaves the saved hotel alone in the list.
    queueModalScript<HotelED>([](HotelED& e) {
        e.Text1->setText("Neuf");
        e.OK_Click();
    });
    w.Add_Click();
    // Lets any queued events run before the grid is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(residences(), QStringList{"Neuf"});
    EXPECT_EQ(w.Grid1->Row(), 1);

    // A search replaces the query; a cancelled search leaves it.
    queueModalScript<HotelRE>([](HotelRE& r) {
        r.Text6->setText("");
        r.Text1->setText("A");
        r.Picture2_Click();  // greater than "A"
        r.OK_Click();
    });
    w.Find_Click();
    EXPECT_EQ(residences(), (QStringList{"Alpes", "Bellevue", "Neuf"}));
    // This second Find gets the fixture's cancelling search script, so the query, and with it the
    // list, stays the same.
    w.Find_Click();
    EXPECT_EQ(residences(), (QStringList{"Alpes", "Bellevue", "Neuf"}));
}

TEST_F(HotelSSTest, TheMainWindowOpensTheHotelList)
{
    // The list closes itself through Annuler, so that opening it from the menu returns.
    registerModalScript<HotelSS>([](HotelSS& w) { w.Annuler_Click(); });
    menu1().Hotel_Click();
    EXPECT_EQ(modalOpenings(), QStringList{"HotelSS"});
    EXPECT_TRUE(Openers::available("Command3d6"));
}

}  // namespace
