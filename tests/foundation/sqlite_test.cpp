/*
 * Drives VXSQLiteController against database files in a temporary folder: creation, versioning,
 * compaction, bound values, error codes, nested transactions, cancelling and waiting for locks.
 * The fixture's helpers work on one Word table that create() has to make first. Failures travel as
 * a Status or an expected value carrying a domain, a code and a reason, and the tests compare
 * these with SQLite's own result codes. The last two tests add a second thread or a second
 * connection to contend with the first.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <future>
#include <thread>

#include "foundation/sqlite_controller.h"

namespace pg {
namespace {

class Database : public testing::Test {
protected:
    // An ASSERT needs a function returning void, and it leaves just this helper: the test that
    // called it goes on.
    void create() { ASSERT_TRUE(database.createWithCommands({"CREATE TABLE Word(Text, Data);"})); }
    // Left out, the data is an invalid QVariant, which is stored as NULL.
    Status insert(const QVariant& text, const QVariant& data = {}) {
        return database.runCommand("INSERT INTO Word VALUES(?, ?);", {text, data});
    }
    qint64 count() { return database.recordCountWithTableName("Word").value(); }

    QTemporaryDir folder;
    VXSQLiteController database{"Words", folder.path(), "WordStore"};
};

TEST_F(Database, IsCreatedVersionedAndCompacted) {
    EXPECT_FALSE(database.isExist());
    create();
    EXPECT_FALSE(database.getVersion());
    // The second version replaces the first, and closing in between shows that it was kept in the
    // file.
    ASSERT_TRUE(database.setVersion({1, 2}) && database.setVersion({1, 3}) && database.close());
    EXPECT_EQ(database.getVersion(), (DatabaseVersion{1, 3}));

    ASSERT_TRUE(insert("large", QByteArray(1'000'000, 'x')) && database.runCommand("DELETE FROM Word;"));
    // The limit lies just above 3000: the first increment reaches 3000 and asks for nothing, the
    // second reaches 3001 and does.
    ASSERT_TRUE(database.setStatusObject(2999, "DeleteCount") && database.incrementDeleteCount());
    EXPECT_FALSE(database.needsCompact());
    ASSERT_TRUE(database.incrementDeleteCount());
    EXPECT_TRUE(database.needsCompact());
    // Deleting rows frees pages inside the file without shrinking it, so the megabyte remains
    // until compact(), which also resets the count.
    EXPECT_GT(QFileInfo(database.dbPath()).size(), 1'000'000);
    ASSERT_TRUE(database.compact());
    EXPECT_LT(QFileInfo(database.dbPath()).size(), 100'000);
    EXPECT_EQ(database.statusObjectForKey("DeleteCount"), 0);

    ASSERT_TRUE(database.remove());
    // Removal must take any companion file of the database along, not just the main one.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(Database, AFailedCreationRemovesOnlyADatabaseThatItMade) {
    // The first command succeeds and the second fails, so there is already something to undo when
    // the error comes.
    const QStringList commands{"CREATE TABLE Other(A);", "NONSENSE"};
    const Status status = database.createWithCommands(commands);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().domain, "WordStore");
    EXPECT_EQ(status.error().reason, "near \"NONSENSE\": syntax error");
    EXPECT_FALSE(database.isExist());

    create();
    ASSERT_TRUE(insert("kept"));
    // The same failure on a database that existed before must leave its rows alone.
    EXPECT_FALSE(database.createWithCommands(commands));
    EXPECT_EQ(count(), 1);
}

TEST_F(Database, ValuesAndNamesCannotChangeAStatement) {
    create();
    const QString hostile = "'); DROP TABLE Word; -- 漢字";
    const QByteArray bytes("\0\1", 2);
    // A null QString is stored as empty text, not as NULL, while the missing data beside it is
    // NULL. The bytes begin with zero, so their length has to be passed along.
    ASSERT_TRUE(insert(hostile, bytes) && insert(QString()));
    const auto rows = database.rows("SELECT * FROM Word;", {}, [](const SQLiteStatement& row) {
        return std::tuple(row.string(0), row.isNull(0), row.data(1), row.isNull(1));
    });
    EXPECT_EQ(rows.value(), (decltype(rows)::value_type{{hostile, false, bytes, false}, {"", false, "", true}}));
    EXPECT_EQ(database.integerResultWithCommand("SELECT ?;", {1LL << 40}), 1LL << 40);
    // The name is quoted as an identifier. Its own quote mark must not end it, so SQLite looks for
    // a table with this whole name and fails instead of counting Word.
    EXPECT_EQ(database.recordCountWithTableName("Word\" WHERE 0 --").error().code, SQLITE_ERROR);
    EXPECT_EQ(VXSQLiteController::formattedString("it's"), "it''s");
}

TEST_F(Database, MisuseIsReported) {
    create();
    // A command is expected to finish without a row, so the row itself is the error. An integer
    // query is the reverse: on an empty table it ends with SQLITE_DONE and has no value to give.
    EXPECT_EQ(database.runCommand("SELECT 1;").error().code, SQLITE_ROW);
    EXPECT_EQ(database.integerResultWithCommand("SELECT 1 FROM Word;").error().code, SQLITE_DONE);
    EXPECT_EQ(database.runCommand("INSERT INTO Word VALUES(?, ?);", {1}).error().code, kParameterInvalidity);
    EXPECT_EQ(VXSQLiteController("", folder.path()).open().error().reason, "Parameter Invalidity");
    // Read-only access does not create a missing file.
    VXSQLiteController missing("Missing", folder.path(), "WordStore", VXSQLiteController::Access::ReadOnly);
    EXPECT_EQ(missing.open().error().code, SQLITE_CANTOPEN);
}

TEST_F(Database, ATransactionKeepsAllOrNothing) {
    create();
    const auto failingWork = [&] { return insert("undone").and_then([&] { return database.runCommand("NONSENSE"); }); };
    EXPECT_FALSE(database.inTransaction(failingWork));
    // The inner failure undoes just its own insert; the outer transaction goes on and commits
    // "kept".
    EXPECT_TRUE(database.inTransaction([&] {
        EXPECT_FALSE(database.inTransaction(failingWork));
        return insert("kept");
    }));
    // Counting after a close reads what was committed, on a connection opened anew.
    ASSERT_TRUE(database.close());
    EXPECT_EQ(count(), 1);
}

TEST_F(Database, CancelInterruptsARunningQuery) {
    // An interrupt sent before the query starts has no effect on it, so the thread repeats the
    // call until it is told to stop. The jthread's destructor asks for that and joins it.
    const std::jthread canceller([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) database.cancel();
    });
    const auto endless = database.integerResultWithCommand(
        "WITH RECURSIVE N(n) AS (SELECT 1 UNION ALL SELECT n FROM N) SELECT SUM(n) FROM N;");
    EXPECT_EQ(endless.error().code, SQLITE_INTERRUPT);
}

// Another connection, as another process would, holds the write lock for a second; a write off the main thread waits
// for it. The window's own thread gives up after a moment, and so does any wait once the program is ending.
TEST_F(Database, AWriteWaitsForALockThatIsSoonReleased) {
    create();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qUtf8Printable(database.dbPath()), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO Word VALUES('theirs', NULL);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    const auto heldSince = std::chrono::steady_clock::now();
    EXPECT_FALSE(insert("window"));
    EXPECT_LT(std::chrono::steady_clock::now() - heldSince, std::chrono::milliseconds(600));
    // The handle is captured by value, because the variable is given another connection further
    // down.
    const std::jthread holder([other] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    EXPECT_TRUE(std::async(std::launch::async, [&] { return insert("ours"); }).get());
    // The rows are "theirs" and "ours"; the insert that gave up left none.
    EXPECT_EQ(count(), 2);

    ASSERT_EQ(sqlite3_open(qUtf8Printable(database.dbPath()), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto endingSince = std::chrono::steady_clock::now();
    // The deadline cuts short a wait that off the main thread would otherwise outlast the
    // one-second lock above.
    database.waitNoLaterThan(endingSince + std::chrono::milliseconds(200));
    EXPECT_FALSE(std::async(std::launch::async, [&] { return insert("late"); }).get());
    EXPECT_LT(std::chrono::steady_clock::now() - endingSince, std::chrono::seconds(1));
    sqlite3_close(other);
}

}  // namespace
}  // namespace pg
