// Saves across several database files, and files that are not the shop's databases.
#include "DataFixture.h"

#include "data/Recordset.h"
#include "core/FCT.h"
#include "core/Textes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {

// Fixture that adds, beside the base fixture's database db, a second database at kOther built with
// the same sample tables, so both files hold tables of the same names.
class JointSaveTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        QString error;
        // Database::create reports its failure through error. The fatal ASSERT then ends SetUp,
        // and gtest does not run the test body.
        other = Database::create(kOther, &error);
        ASSERT_TRUE(other) << error.toStdString();
        ASSERT_TRUE(Schema::createTables(*other, sampleTables(), &error)) << error.toStdString();
    }
    // Counts the rows a query returns by opening a recordset on it.
    static int count(Database& d, const QString& sql) { return Recordset(d, Query(sql)).recordCount(); }
    static bool add(Database& d, const QString& num)
    {
        // The always-false filter opens an empty recordset over Article's columns, used only to
        // append one row. The && chain stops at the first of addNew, setField or update that
        // fails.
        Recordset rs(d, Query("SELECT * FROM Article WHERE 0 = 1"));
        return rs.addNew() && rs.setField("NumArticle", num) && rs.update();
    }

    static constexpr const char* kOther = "c:\\userdat\\stock\\stock.mdb";
    std::shared_ptr<Database> other;
};

TEST_F(JointSaveTest, TheOtherFileIsWrittenThroughTheHostAndCommittedWithIt)
{
    SKIP_UNLESS_FILES("files attached to one connection and their joint commit");
    ASSERT_TRUE(add(*db, "M0"));
    {
        // The list also names db itself, and the joint save must still become active.
        JointSave joint(*db, {other.get(), db.get()});
        ASSERT_TRUE(joint.isActive()) << joint.lastError().toStdString();
        EXPECT_TRUE(other->isJoined());
        // Transactions on both objects; u is committed before t below, and each commit must
        // succeed.
        Transaction t(*db);
        Transaction u(*other);
        // Both files hold a table Article: each object still reaches its own.
        ASSERT_TRUE(add(*other, "S1"));
        ASSERT_TRUE(add(*db, "M1"));
        Recordset rs(*other, Query("SELECT * FROM Article WHERE NumArticle = 'S1'"));
        ASSERT_EQ(rs.recordCount(), 1);
        ASSERT_TRUE(rs.edit() && rs.setField("Marque", "Joint") && rs.update()) << rs.lastError().toStdString();
        // Both a recordset edit and a direct exec with a bound value reach the attached file's
        // row, so Marque and Places are checked together after the commits.
        EXPECT_TRUE(other->exec("UPDATE Article SET Places = 2 WHERE NumArticle = ?", {"S1"}));
        EXPECT_EQ(count(*other, "SELECT * FROM Article"), 1);
        EXPECT_EQ(count(*db, "SELECT * FROM Article"), 2);
        EXPECT_EQ(other->fields("Article").size(), 10);
        ASSERT_TRUE(u.commit());
        ASSERT_TRUE(t.commit());
    }
    // Leaving the block destroys the JointSave, after which other is no longer joined and its rows
    // are read through its own connection.
    EXPECT_FALSE(other->isJoined());
    Recordset s(*other, Query("SELECT * FROM Article"));
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_EQ(s.fieldText("Marque"), "Joint");
    EXPECT_EQ(s.fieldInt("Places"), 2);
    EXPECT_EQ(count(*db, "SELECT * FROM Article"), 2);
}

TEST_F(JointSaveTest, ARefusalOrAForgottenCommitLeavesBothFilesAsTheyWere)
{
    // Runs twice: once with a refused duplicate and explicit rollbacks, once leaving the block
    // with neither commit nor rollback. Locals go in reverse order, so u, then t, then joint are
    // destroyed before the next pass.
    for (bool refusal : {true, false}) {
        JointSave joint(*db, {other.get()});
        ASSERT_TRUE(joint.isActive());
        Transaction t(*db);
        Transaction u(*other);
        ASSERT_TRUE(add(*other, "S1"));
        ASSERT_TRUE(add(*db, "M1"));
        if (refusal) {
            EXPECT_FALSE(add(*other, "S1"));  // the number is unique
            u.rollback();
            t.rollback();
        }
    }
    EXPECT_EQ(count(*other, "SELECT * FROM Article"), 0);
    EXPECT_EQ(count(*db, "SELECT * FROM Article"), 0);
    // No transaction is left open on the host after either pass.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(JointSaveTest, FilesRunWithARollbackJournalAndFullSyncs)
{
    SKIP_UNLESS_FILES("the files' journal and syncs");
    for (auto* d : {db.get(), other.get()}) {
        Recordset j(*d, Query("PRAGMA journal_mode"));
        // journal_mode must read "delete" and synchronous 2, SQLite's FULL level, on both files.
        EXPECT_EQ(j.field(0).toString(), "delete");
        Recordset s(*d, Query("PRAGMA synchronous"));
        EXPECT_EQ(s.field(0).toInt(), 2);
    }
}

TEST_F(JointSaveTest, AFileLeftInWalModeIsTurnedBackWithItsRows)
{
    SKIP_UNLESS_FILES("a file's journal mode");
    ASSERT_TRUE(add(*other, "W1"));
    // Closes every handle so the raw sqlite3 connection below can switch the file's journal mode
    // outside the Database layer.
    Database::closeAll();
    const QByteArray local = WinPath::toLocal(kOther).toUtf8();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(local.constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    QString error;
    auto d = Database::open(kOther, &error);
    ASSERT_TRUE(d) << error.toStdString();
    // Reopening through Database must set the journal back to delete and keep the row W1 written
    // before the switch.
    EXPECT_EQ(Recordset(*d, Query("PRAGMA journal_mode")).field(0).toString(), "delete");
    EXPECT_EQ(count(*d, "SELECT * FROM Article"), 1);
}

TEST_F(JointSaveTest, EmptyAndForeignFilesAreRefusedAndLeftUnchanged)
{
    SKIP_UNLESS_FILES("files of other programs");
    Database::closeAll();
    const QString local = WinPath::toLocal(kOther);
    // SHA-1 of the whole file, used only to show the refused calls wrote nothing to it.
    auto hash = [&] {
        QFile f(local);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    };
    // Another program's SQLite file: tables, no layout stamp.
    QFile::remove(local);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(local.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x')", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    // Taken after the foreign file is written and closed, so the later open and create must leave
    // exactly these bytes.
    const QByteArray foreign = hash();
    DataError error;
    EXPECT_FALSE(Database::open(kOther, &error));
    // A code and the file; the clerk reads it worded by the core, with the file where it lies.
    EXPECT_EQ(error.code, DataCode::NotADatabase);
    // The message is the numbered core text with the file's native path filled in.
    EXPECT_EQ(RaisonBase(error), TexteNumero(691).arg(QDir::toNativeSeparators(local)));
    EXPECT_FALSE(Database::create(kOther, &error));
    EXPECT_EQ(hash(), foreign);

    // An empty file where the database should be: neither opened nor made into one.
    for (bool create : {false, true}) {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.close();
        // Resets error so the code checked comes from this pass's call alone.
        error = {};
        EXPECT_FALSE(create ? Database::create(kOther, &error) : Database::open(kOther, &error));
        EXPECT_EQ(error.code, DataCode::EmptyFile);
        EXPECT_EQ(RaisonBase(error), TexteNumero(690).arg(QDir::toNativeSeparators(local)));
        EXPECT_TRUE(RaisonBase(error).contains(QDir::toNativeSeparators(local)));
        // Size stays zero: neither open nor create wrote anything into the empty file.
        EXPECT_EQ(QFileInfo(local).size(), 0);
    }
}

}  // namespace
