/*
 * Builds bookmark and history databases at schemas 1.0, 1.1 and 1.2, has them upgraded, and checks
 * that the rows survive. Old databases have to be on disk before the program starts or a migration
 * is planned, because that is when they are found. Some tests work through the user interface;
 * others call plan() and run() directly, to fake the free space or to kill the work in a child
 * process. The result is read back through the program's own controllers, or through a plain
 * SQLite controller where the old schema should still stand.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <csignal>

#include "foundation/settings_controller.h"
#include "foundation/zip_controller.h"
#include "platform/home_folders.h"
#include "tests/support/app/program.h"
#include "ui/kit/alert_view.h"
#include "userdata/migration/data_migration.h"
#include "userdata/migration/database_converters.h"

namespace pg::test {
namespace {

using testing::ElementsAre;

// Also the value of i in the last filled row, so the latest bookmark time is expected to be 300 as
// well as the number of rows.
constexpr int kRows = 300;

// A failed ASSERT leaves just this helper, and the calling test runs on.
void createDatabase(const QString& name, const QString& folder, int minor, const QStringList& commands) {
    QDir().mkpath(folder);
    VXSQLiteController database(name, folder);
    ASSERT_TRUE(database.createWithCommands(commands));
    ASSERT_TRUE(database.setVersion({1, minor}));
}

// The recursive query counts i from 1 to kRows, giving word1 to word300. The values are an SQL
// select list that may use i, and they must match the columns in number and order.
QString fill(const QString& table, const QString& columns, const QString& values) {
    return QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(kRows) +
           "INSERT INTO " + table + " (word, sourceLanguage, targetLanguage, " + columns +
           ") SELECT 'word' || i, 'en', 'de', " + values + " FROM n";
}

// Both databases as the program wrote them at schema 1.0, 1.1 or 1.2.
void writeOldDatabases(const QString& folder, int minor) {
    // The columns add up: 1.1 has those of 1.0 and one more, and 1.2 has those of 1.1 and three
    // more.
    const QString common = QString("Row INTEGER PRIMARY KEY, word, sourceLanguage, targetLanguage") +
                           (minor >= 1 ? ", translateSourceType DEFAULT 0" : "") +
                           (minor >= 2 ? ", webContent, specialDictName, BookmarkID" : "");
    createDatabase("HistoryDB", folder, minor,
                   {"CREATE TABLE tbHistory (" + common + ", HistoryID, wordTranslate, SearchTimes)",
                    fill("tbHistory", "HistoryID, SearchTimes", "i, i")});
    // Before 1.2 the bookmarks are in tbBookMarker, beside a first letter table and without tags.
    if (minor < 2) {
        return createDatabase(
            "BookMarkerDB", folder, minor,
            {"CREATE TABLE tbBookMarker (" + common + ", WordDescription, ModifyTimes)",
             "CREATE TABLE tbBookMarkFirstLetter (English)", fill("tbBookMarker", "ModifyTimes", "i")});
    }
    // A bookmark names its tags by id in a list with commas at both ends. Row 1 gets ',3,5,',
    // which must later read as a and b; the other rows get ',0,', which is Unfiled.
    createDatabase("BookMarkerDB", folder, minor,
                   {"CREATE TABLE tbBookmark (" + common +
                        ", WordDescription, ModifyTimes, bookmarkType DEFAULT 1, rating, TagID)",
                    "CREATE TABLE tbBookmarkTags (TagID, Tag, OrderIndex)",
                    "INSERT INTO tbBookmarkTags VALUES (-1, 'All', 0), (0, 'Unfiled', 1), (3, 'a', 2), (5, 'b', 3)",
                    fill("tbBookmark", "ModifyTimes, BookmarkID, TagID", "i, 'id' || i, iif(i = 1, ',3,5,', ',0,')")});
}

void expectEveryRowAtCurrentSchema(int minor) {
    PGBookmarkDataController bookmarks;
    PGHistoryDataController history;
    EXPECT_EQ(bookmarks.getVersion(), PhraseStore::kCurrentVersion);
    EXPECT_EQ(history.getVersion(), PhraseStore::kCurrentVersion);
    EXPECT_EQ(history.getHistoryModels().size(), kRows);
    // The models are expected in order of time: the last has time 300 and so comes from row 300,
    // and the first comes from row 1, the one row with two tags at 1.2.
    const auto all = bookmarks.readBookmarkModels();
    ASSERT_EQ(all.size(), kRows);
    EXPECT_EQ(all.back().BookmarkAddTime, kRows);
    EXPECT_THAT(bookmarks.tagListOfBookmark(all.back()), ElementsAre("Unfiled"));
    EXPECT_EQ(bookmarks.tagListOfBookmark(all.front()).join(u','), minor == 2 ? "a,b" : "Unfiled");

    // Reading old rows is not enough: the upgraded table must also accept a new one.
    PGHistoryDataModel lookup;
    lookup.sourcePhrase = "window";
    lookup.targetPhrase = "Fenster";
    lookup.sourceLanguage = "en";
    lookup.targetLanguage = "de";
    EXPECT_TRUE(history.addHistoryData(lookup)) << "a new lookup is kept";
}

using Migration = Program;

TEST_F(Migration, EveryOlderHomeEndsAtTheCurrentSchemaOnce) {
    for (const bool inDocuments : {true, false}) {
        for (const int minor : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "1." << minor << (inDocuments ? " in Documents" : " in Library"));
            // The program is ended before its folders are deleted, and both places are emptied so
            // that nothing from the previous round is found in this one.
            quit();
            for (const QString& folder : {home::library(), home::documents()}) QDir(folder).removeRecursively();
            writeOldDatabases(inDocuments ? PGDataConverter_V475toV5::oldDataFolder() : PhraseStore::defaultFolder(),
                              minor);
            start();
            ASSERT_TRUE(user.sees("have been updated"));
            user.screenshot("migration");
            user.press(Qt::Key_Escape);
            EXPECT_TRUE(user.visible("bookmarks"));
            expectEveryRowAtCurrentSchema(minor);
            EXPECT_THAT(QDir(home::caches()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                        testing::IsEmpty());
            // On the second start the bookmarks are looked for without pressing Escape first, as
            // no message about an update should come up again.
            restart();
            EXPECT_TRUE(user.visible("bookmarks"));
        }
    }
}

TEST_F(Migration, LaunchesAreCountedFromBeforeTheDefaultsWhileOlderDataIsConverted) {
    writeOldDatabases(PhraseStore::defaultFolder(), 0);
    start();
    ASSERT_TRUE(user.sees("have been updated"));
    user.press(Qt::Key_Escape);
    // The % operator keeps the sign of its left operand, so a count that starts from a negative
    // number stays at or below zero for a while, as the -2 after the next start shows.
    EXPECT_EQ(services().preferences.currentAppOpenCount(), (VXSettingsController::kMissingInteger + 1) % 5);
    restart();
    EXPECT_EQ(services().preferences.currentAppOpenCount(), -2);
}

TEST_F(Migration, AFailedStepLosesNothingAndCanBeGivenUp) {
    const QString folder = PhraseStore::defaultFolder();
    writeOldDatabases(folder, 0);
    // The second upgrade fails at its very end, after it has dropped the old bookmarks.
    ASSERT_TRUE(VXSQLiteController("BookMarkerDB", folder).runCommand("DROP TABLE tbBookMarkFirstLetter"));
    start();
    ASSERT_TRUE(user.sees("could not be updated"));
    user.screenshot("migration-failed");
    // Cancelling leads to the message about the mail program. Once that is closed the first alert
    // is still open, and its destructive button gives the update up.
    user.click("alertCancel");
    ASSERT_TRUE(user.sees("no mail program"));
    user.press(Qt::Key_Escape);
    user.click("alertDestructive");
    restart();
    EXPECT_TRUE(user.visible("bookmarks"));

    const QString restored = home::temporary() + "/restored";
    const QString backup = QDir(DataMigration::backupDirPath()).entryInfoList({"*_Databases"}).value(0).filePath();
    const QString password = services().preferences.stringValueWithKey(DataMigration::kArchivePasswordKey).value();
    ASSERT_TRUE(VXZipController::unzipWithSrcFile(backup, restored, password));
    // The folder in use and the unpacked backup must both hold version 1.0 with 300 bookmarks, so
    // the dropped table has to be back in the first and complete in the second.
    for (const QString& place : {folder, restored}) {
        VXSQLiteController database("BookMarkerDB", place);
        EXPECT_EQ(database.getVersion(), (DatabaseVersion{1, 0}));
        EXPECT_EQ(database.recordCountWithTableName("tbBookMarker"), kRows);
    }
}

TEST_F(Migration, NothingRunsWithoutRoomForTheBackup) {
    writeOldDatabases(PhraseStore::defaultFolder(), 2);
    DataMigration migration(databaseConverters());
    // The free space is replaced by 10, too little for the backup. The run must then stop before
    // touching the databases, and plan() must still find the work to do.
    migration.freeSpaceAt = [](const QString&) { return 10; };
    ASSERT_TRUE(migration.plan());
    EXPECT_EQ(migration.run([](const QString&) {}).error().code, DataMigration::kNotEnoughStorage);
    EXPECT_EQ(PGBookmarkDataController().getVersion(), (DatabaseVersion{1, 2}));
    EXPECT_TRUE(migration.plan());
    // The unit changes above 1024, not at it: 1024 is still shown in bytes, while 1025 / 1024 =
    // 1.001 is shown as 1.00 KB.
    EXPECT_EQ(sizeTextWithSize(1024) + sizeTextWithSize(1025), "1024.00 bytes1.00 KB");
}

TEST_F(Migration, BeingKilledAgainAndAgainLosesNothing) {
    writeOldDatabases(PGDataConverter_V475toV5::oldDataFolder(), 0);
    int status = 0;
    // The time grows by a quarter before each sleep, 625 and then 781 microseconds, so the kills
    // land at ever later points until a child finishes by itself.
    int lifeInMicroseconds = 500;
    do {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DataMigration migration(databaseConverters());
            // The exit code is 0 if nothing was left to do or the run succeeded, and 1 if the run
            // failed. _exit skips the exit handlers and static destructors that the child has
            // inherited from the test process.
            _exit(migration.plan() && !migration.run([](const QString&) {}));
        }
        usleep(lifeInMicroseconds += lifeInMicroseconds / 4);
        // A child that has already ended keeps its process id until waitpid, so this signal cannot
        // hit another process and the status is still the child's own.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } while (WIFSIGNALED(status) && lifeInMicroseconds < 5'000'000);
    // Zero means a normal exit with code 0. If the loop ran out of time, the status still carries
    // the signal and the test fails here.
    EXPECT_EQ(status, 0);
    expectEveryRowAtCurrentSchema(0);
}

}  // namespace
}  // namespace pg::test
