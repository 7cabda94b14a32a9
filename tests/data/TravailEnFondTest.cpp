// Long database work on a thread of its own while the calling thread keeps its window alive.
#include "DataFixture.h"

#include "data/SqliteAccess.h"
#include "data/TravailEnFond.h"

#include <sqlite3.h>
#include <thread>

namespace {

using TravailEnFondTest = DataTest;

// A statement the engine tells nothing from while it lasts: a function that waits.
void dort(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(sqlite3_value_int(argv[0])));
    sqlite3_result_int(ctx, 1);
}

TEST_F(TravailEnFondTest, TheCallingThreadIsToldWhileAStatementRunsAndGetsWhatTheWorkHandsIt)
{
    // On the server, its own wait.
    const bool serveur = MoteurEssai::serveur();
    if (!serveur) {
        sqlite3* h = SqliteAccess::handle(*db);
        ASSERT_EQ(sqlite3_create_function(h, "dort", 1, SQLITE_UTF8, nullptr, dort, nullptr, nullptr), SQLITE_OK);
    }
    const std::thread::id ici = std::this_thread::get_id();
    int signes = 0, signesAilleurs = 0;
    QStringList recus;
    bool ok = false;
    TravailEnFond::execute(
        *db,
        [&](TravailEnFond& fond) {
            fond.surAppelant([&] { recus << (std::this_thread::get_id() == ici ? "ici" : "ailleurs"); });
            ok = db->exec(serveur ? "SELECT pg_sleep(0.6)" : "SELECT dort(600)");
            fond.surAppelant([&] { recus << (std::this_thread::get_id() == ici ? "ici" : "ailleurs"); });
        },
        [&] {
            ++signes;
            signesAilleurs += std::this_thread::get_id() != ici;
            return true;
        },
        50);
    EXPECT_TRUE(ok) << db->lastError().toStdString();
    EXPECT_GE(signes, 1);  // 600 ms in the engine, a sign every 50 ms
    EXPECT_EQ(signesAilleurs, 0);
    EXPECT_EQ(recus, QStringList({"ici", "ici"}));
    // The connection is the calling thread's again.
    EXPECT_TRUE(db->exec("INSERT INTO Article (NumArticle) VALUES ('A1')"));
}

TEST_F(TravailEnFondTest, AFalseSignInterruptsTheStatementInHand)
{
    // A statement of minutes, stopped at the first sign.
    bool ok = true;
    int signes = 0;
    TravailEnFond::execute(
        *db,
        [&](TravailEnFond&) {
            ok = db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000000000) "
                          "SELECT count(*) FROM n");
        },
        [&] {
            ++signes;
            return false;
        },
        20);
    EXPECT_FALSE(ok);
    // The server's words for it: the statement was cancelled.
    EXPECT_TRUE(db->lastError().contains(MoteurEssai::serveur() ? "cancel" : "interrupt")) << db->lastError().toStdString();
    EXPECT_GE(signes, 1);
    EXPECT_TRUE(db->exec("INSERT INTO Article (NumArticle) VALUES ('A2')")) << db->lastError().toStdString();
}

}  // namespace
