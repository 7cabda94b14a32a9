// The edit window of a table: what Ok's write does to the row for each mode, that a refused
// write leaves the table as it was, and what the clerk is told.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "core/TableEditWindow.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"

namespace {

using namespace HotelF;
using Issue = TableEditWindow::Issue;

// The builder's write and report, reached as a window reaches them.
struct Fenetre : TableEditWindow {
    using TableEditWindow::ditIssue;
    using TableEditWindow::enregistre;
    // The test calls enregistre and ditIssue directly, so Ok's own handler does nothing here.
    void OK_Click() override {}
};

class TableEditWindowTest : public ShopFixture {
protected:
    // Adds one Hotel row and returns the key the table gave it.
    int32_t hotel(const QString& residence)
    {
        auto d = db();
        Recordset rs(*d, Table);
        EXPECT_TRUE(rs.addNew() && rs.setField(Residence, residence) && rs.update()) << rs.lastError().toStdString();
        // That key is the one later cases pass to enregistre as the known key.
        return int32_t(rs.fieldLong(Cle));
    }
    // The residences of the table, by key.
    QStringList residences()
    {
        auto d = db();
        QStringList out;
        // Sorting by Cle puts a newly added row last, which is why "Neuf" closes the add case's
        // list.
        for (Recordset rs(*d, Query(QStringLiteral("Select * From Hotel Order By Cle"))); !rs.eof(); rs.moveNext())
            out << rs.fieldText(Residence);
        return out;
    }
};

TEST_F(TableEditWindowTest, EachModeWritesOnlyTheRowOfItsKeyAndARefusedWriteLeavesTheTableAsItWas)
{
    Fenetre fenetre;
    // cleConnue selects Bellevue's key or that key plus 100, which no row holds. ecritAccepte is
    // what the fill callback returns.
    struct Cas {
        const char* nom;
        int16_t mode;
        bool cleConnue;
        bool ecritAccepte;
        Issue attendue;
        QStringList apres;
    };
    // Modes 0 and 7 both change, 1 adds whatever the key, and 2 deletes. A missing key or a
    // refused fill leaves the two starting rows.
    const Cas cas[] = {
        {"change", 0, true, true, Issue::Enregistree, {"Alpes", "Neuf"}},
        {"other mode: a change", 7, true, true, Issue::Enregistree, {"Alpes", "Neuf"}},
        {"add", 1, false, true, Issue::Enregistree, {"Alpes", "Bellevue", "Neuf"}},
        {"delete", 2, true, true, Issue::Supprimee, {"Alpes"}},
        {"change of a gone row", 0, false, true, Issue::Absente, {"Alpes", "Bellevue"}},
        {"delete of a gone row", 2, false, true, Issue::Absente, {"Alpes", "Bellevue"}},
        {"change, box refused", 0, true, false, Issue::NonEcrite, {"Alpes", "Bellevue"}},
        {"add, box refused", 1, false, false, Issue::NonEcrite, {"Alpes", "Bellevue"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        {
            auto d = db();
            // The table is emptied so every case starts from the same two rows, Alpes and
            // Bellevue.
            ASSERT_TRUE(d->exec(QStringLiteral("Delete From Hotel")));
        }
        hotel(QStringLiteral("Alpes"));
        const int32_t bellevue = hotel(QStringLiteral("Bellevue"));
        auto d = db();
        Recordset rs;
        // enregistre opens the row for the key in the given mode, runs the callback to fill it,
        // and reports an Issue.
        const Issue issue = fenetre.enregistre(rs, *d, Table, c.cleConnue ? bellevue : bellevue + 100, c.mode,
                                                [&](Recordset& r) {
                                                    r.setField(Residence, QStringLiteral("Neuf"));
                                                    // Returning false stands for a fill that refused to
                                                    // write.
                                                    return c.ecritAccepte;
                                                });
        EXPECT_EQ(issue, c.attendue);
        EXPECT_EQ(residences(), c.apres);
        if (issue == Issue::Enregistree) {
            EXPECT_EQ(rs.fieldText(Residence), QStringLiteral("Neuf"));  // the record stands on the stored row
        }
    }
    EXPECT_TRUE(dlg().prompts().isEmpty());  // the write itself says nothing
}

TEST_F(TableEditWindowTest, TheClerkIsToldOfAGoneRowAndOfARefusalWhichKeepsTheWindowOpen)
{
    Fenetre fenetre;
    auto d = db();
    Recordset illisible;
    // A table that does not exist gives Illisible and leaves the error text on the recordset.
    EXPECT_EQ(fenetre.enregistre(illisible, *d, QStringLiteral("PasDeTable"), 1, 0, [](Recordset&) { return true; }),
              Issue::Illisible);
    ASSERT_FALSE(illisible.lastError().isEmpty());
    // A recordset with no error, for the issues that do not show one.
    const Recordset sansRaison;

    dlg().expectMsgBox(vbOK, QStringLiteral("Hotel disparu"));
    // A gone row with a message shows one exclamation box titled Hotel, and true lets the window
    // close.
    EXPECT_TRUE(fenetre.ditIssue(Issue::Absente, sansRaison, QStringLiteral("Hotel disparu"), QStringLiteral("Hotel")));
    EXPECT_TRUE(fenetre.ditIssue(Issue::Absente, sansRaison, QString()));  // nothing to say: closes quietly
    dlg().expectMsgBox(vbOK, illisible.lastError());
    // An unreadable row shows the recordset's own error, and false keeps the window open.
    EXPECT_FALSE(fenetre.ditIssue(Issue::Illisible, illisible, QStringLiteral("Hotel disparu")));
    dlg().expectMsgBox(vbOK, QStringLiteral("base occupée"));
    // A refusal shows the reason it is given.
    EXPECT_FALSE(fenetre.ditIssue(Issue::Refusee, sansRaison, {}, {}, QStringLiteral("base occupée")));
    EXPECT_FALSE(fenetre.ditIssue(Issue::NonEcrite, sansRaison, {}));  // the write has said why
    // Saved or deleted rows close the window without a box.
    EXPECT_TRUE(fenetre.ditIssue(Issue::Enregistree, sansRaison, QStringLiteral("Hotel disparu")));
    EXPECT_TRUE(fenetre.ditIssue(Issue::Supprimee, sansRaison, QStringLiteral("Hotel disparu")));

    const auto& p = dlg().prompts();
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].title, QStringLiteral("Hotel"));
    EXPECT_EQ(p[0].flags, vbExclamation);
    EXPECT_EQ(p[1].flags, vbCritical);
    EXPECT_EQ(p[2].flags, vbCritical);
}

}  // namespace
