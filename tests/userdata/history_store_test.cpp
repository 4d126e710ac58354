/*
 * Checks the history store: what it keeps and finds, how it makes room and raises old layouts, and
 * how it behaves when the disk is full or the database is held elsewhere. Another program is
 * played by a second controller on the same folder, which has a connection of its own and so meets
 * the same locks. A lookup that cannot be written in time waits in memory and in a file beside the
 * database, so several tests poll until none is waiting before they read the result. Some of them
 * sleep for real and take seconds.
 */
#include <sys/mount.h>

#include <QDir>
#include <QScopeGuard>
#include <atomic>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

#include "tests/userdata/store_fixture.h"
#include "userdata/waiting_lookups_file.h"

namespace pg::test {
namespace {

using testing::ElementsAre;
using History = Stores;

// The id of 0 is a placeholder, as the store gives the entry its own. The time counts from the
// start of 2001 in UTC, as dateFromStoredTime() reads it.
PGHistoryDataModel entryAt(const QString& text, double time) {
    return {phrase(text), 0, time};
}

TEST_F(History, KeepsAnyTextAsItIsAndEachPhraseOnce) {
    // Quotes and SQL in the text must be stored as they are. If text were spliced into the
    // statement, this one would end it early and drop the table.
    PGHistoryDataModel entry = entryAt("o'clock'); DROP TABLE tbHistory; --", 12.5);
    entry.sourceLanguage = "e'n";
    entry.optionString = "<p class='entry'>点</p>";
    entry.linkedBookmarkID = "' OR ''='";
    ASSERT_TRUE(history.addHistoryData(entry));
    // The same phrase a second time is refused, and so is an empty one.
    EXPECT_FALSE(history.addHistoryData(entry));
    EXPECT_FALSE(history.addHistoryDataWithDictionaryPhrase(phrase("")));

    // The first entry gets id 1. It is read through a new controller, so it comes from the
    // database and not from anything the first one remembers.
    entry.historyID = 1;
    EXPECT_THAT(PGHistoryDataController(folder).getHistoryModels(), ElementsAre(entry));
    EXPECT_EQ(history.historyModelFromLinkedBookmarkID(entry.linkedBookmarkID), entry);
    EXPECT_EQ(history.getVersion(), PhraseStore::kCurrentVersion);
}

TEST_F(History, SearchesByBeginningAndByTime) {
    for (const auto& entry :
         {entryAt("Book", 30), entryAt("o'clock", 20), entryAt("notebook", 10), entryAt("back", 40)})
        ASSERT_TRUE(history.addHistoryData(entry));
    const auto search = [&](const char* text) { return wordsOf(history.getHistoryModels({}, {}, text)); };
    // Case is ignored and only beginnings match, so "notebook" is not found. An underscore stands
    // for any one character: "b__k" finds both Book and back.
    EXPECT_THAT(search("bOO"), ElementsAre("Book"));
    EXPECT_THAT(search("o'c"), ElementsAre("o'clock"));
    EXPECT_THAT(search("b__k"), ElementsAre("Book", "back"));
    // The range includes its start and excludes its end: 20 and 30 are found, 40 is not. Results
    // come oldest first, not in the order they were added.
    EXPECT_THAT(wordsOf(history.getHistoryModels(dateFromStoredTime(20), dateFromStoredTime(40))),
                ElementsAre("o'clock", "Book"));
    EXPECT_EQ(dateFromStoredTime(0), QDateTime({2001, 1, 1}, {0, 0}, Qt::UTC));
}

TEST_F(History, AFullHistoryLosesTheEntryLookedUpLongestAgo) {
    // One change around all 500 entries spares a commit for each. Entry 7 gets time 1 and the
    // others 100, so the oldest by time is not the first one added.
    ASSERT_TRUE(history.asOneChange([&] {
        for (int i = 0; i < 500; ++i)
            EXPECT_TRUE(history.addHistoryData(entryAt(QString::number(i), i == 7 ? 1 : 100)));
        return Status();
    }));
    ASSERT_TRUE(history.addHistoryDataWithDictionaryPhrase(phrase("one more")));
    // The limit is 500, so the new entry pushes out exactly one: "7", while "0", added first,
    // stays. The side table must lose its row as well.
    EXPECT_EQ(history.recordCount(), 500);
    EXPECT_EQ(history.recordCountWithTableName("tbHistoryFirstLetter"), 500);
    EXPECT_FALSE(history.isDictionaryPhraseExistsInHistory(phrase("7")));
    EXPECT_TRUE(history.isDictionaryPhraseExistsInHistory(phrase("0")));

    ASSERT_TRUE(history.deleteAllHistory());
    EXPECT_EQ(history.recordCountWithTableName("tbHistoryFirstLetter"), 0);
}

TEST_F(History, AnUpdateLeavesOtherDictionariesAndEarlierResultsAlone) {
    PGDictionaryPhraseModel first = phrase("bank", "Ufer");
    // An empty target language has to identify an entry as well as a filled one does. The two
    // phrases differ in nothing but the dictionary's name, so an update that ignored the name
    // would change both.
    first.targetLanguage.clear();
    first.translateSourceType = TranslateSourceType::StarDict;
    first.specialDictionaryName = "Rivers";
    PGDictionaryPhraseModel second = first;
    second.specialDictionaryName = "Money";
    ASSERT_TRUE(history.recordLookup(first));
    ASSERT_TRUE(history.recordLookup(second));

    second.targetPhrase = "Bank";
    second.optionString = "<p>Bank</p>";
    ASSERT_TRUE(history.recordLookup(second));
    // A lookup that brings no result must not wipe out an earlier one: "Bank" and its HTML stay.
    second.targetPhrase = second.optionString = "";
    ASSERT_TRUE(history.recordLookup(second));

    EXPECT_EQ(history.historyModelFromDictionaryPhrase(first)->targetPhrase, "Ufer");
    EXPECT_EQ(history.historyModelFromDictionaryPhrase(second)->targetPhrase, "Bank");
    EXPECT_EQ(history.historyModelFromDictionaryPhrase(second)->optionString, "<p>Bank</p>");
}

TEST_F(History, AFailedStatementLeavesNoHalfRecord) {
    // The tables must exist before one can be dropped, so the store is opened first.
    ASSERT_TRUE(history.openStore());
    ASSERT_TRUE(history.runCommand("DROP TABLE tbHistoryFirstLetter"));
    // The entry cannot get its first-letter row, so the main row has to be taken back too and the
    // count stays 0.
    EXPECT_FALSE(history.addHistoryDataWithDictionaryPhrase(phrase("half")));
    EXPECT_EQ(history.recordCount(), 0);
}

TEST_F(History, TheOldestLayoutIsRaisedWithItsRows) {
    QDir().mkpath(folder);
    // The old database is made by hand, without the store, which would create its current layout.
    VXSQLiteController old("HistoryDB", folder);
    ASSERT_TRUE(old.createWithCommands(
        {"CREATE TABLE tbHistory (Row INTEGER PRIMARY KEY AUTOINCREMENT, HistoryID INTEGER UNIQUE, word TEXT, "
         "wordTranslate TEXT, sourceLanguage TEXT, targetLanguage TEXT, SearchTimes double)",
         "INSERT INTO tbHistory VALUES (1, 4, 'tree', 'Baum', 'en', 'de', 9)"}));

    // Each step starts from the layout the one before it left. Once the store is past version 10,
    // the first step is refused, so it cannot run twice over the same rows.
    ASSERT_TRUE(history.alterDBV10ToV11());
    ASSERT_TRUE(history.alterDBV11ToV12());
    ASSERT_TRUE(history.alterDBV12ToV13());
    EXPECT_FALSE(history.alterDBV10ToV11());
    EXPECT_EQ(history.getVersion(), PhraseStore::kCurrentVersion);
    // The row is found by its whole phrase, so the raised layout has to fill the added columns
    // with values that a lookup today would match.
    EXPECT_EQ(history.historyModelFromDictionaryPhrase(phrase("tree")).value().targetPhrase, "Baum");
}

TEST_F(History, AnOldHistoryThatHoldsTheLargestIdStillTakesEntries) {
    ASSERT_TRUE(history.openStore());
    // One more than the largest 64-bit id would overflow. New ids must go on from the ordinary
    // ones instead: after 1 and 2 come 3, 4 and 5.
    for (const qint64 id : {std::numeric_limits<qint64>::max(), qint64{1}, qint64{2}})
        ASSERT_TRUE(
            history.runCommand("INSERT INTO tbHistory (HistoryID, word, sourceLanguage, SearchTimes) "
                               "VALUES (?, ?, 'en', 5)",
                               {id, "old " + QString::number(id)}));
    for (const char* text : {"first", "second", "third"}) ASSERT_TRUE(history.recordLookup(phrase(text))) << text;
    EXPECT_EQ(history.historyModelFromDictionaryPhrase(phrase("first"))->historyID, 3);
    EXPECT_EQ(history.historyModelFromDictionaryPhrase(phrase("third"))->historyID, 5);
    EXPECT_EQ(history.recordCount(), 6);
}

// Fills the file system of `folder` with a file of its own; answers the file's path.
QString fill(const QString& folder) {
    QFile filler(folder + "/filler");
    // Unbuffered, so that write() answers for the file system and not for a buffer in memory that
    // still has room.
    EXPECT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // A short or failed write ends the loop, which means that less than one block is left.
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) continue;
    return filler.fileName();
}

// A full disk fails every lookup alike: it is told once, and again only after a lookup has been kept in between. The
// disk is a small file system of its own, which only root can mount; elsewhere the test is skipped.
TEST_F(History, AFullDiskIsToldOnceUntilALookupIsKeptAgain) {
    const QString disk = QString::fromStdString(home.path() / "disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    if (mount("tmpfs", qPrintable(disk), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "No file system can be mounted here: " << std::strerror(errno);
    // Runs on a failed assertion too, so the mount never outlives the test. It is declared before
    // the controller and so acts after the database is closed; MNT_DETACH lets go even if
    // something still uses the disk.
    const auto unmount = qScopeGuard([&] { umount2(qPrintable(disk), MNT_DETACH); });

    PGHistoryDataController onDisk(disk);
    std::vector<std::string> told;
    onDisk.setWriteFailureHandler([&](const Error& error) { told.push_back(error.reason); });
    const auto lookUp = [&](const QString& text) {
        PGDictionaryPhraseModel looked = phrase(text);
        // Large enough that an entry cannot slip into space the database already has, yet small
        // enough for the three that are kept to fit in 512k together.
        looked.optionString = QString(100'000, u'p');
        return onDisk.recordLookup(looked);
    };
    ASSERT_TRUE(lookUp("first"));
    // In each round three lookups fail but the handler is called once, so `told` grows by one per
    // round. The lookup kept at the end of round 1 is what lets round 2 report again.
    for (int round = 1; round <= 2; ++round) {
        const QString filler = fill(disk);
        for (const QString text : {"second", "third", "fourth"}) EXPECT_FALSE(lookUp(text + QString::number(round)));
        EXPECT_EQ(told.size(), round);
        ASSERT_TRUE(QFile::remove(filler));
        EXPECT_TRUE(lookUp("kept" + QString::number(round)));
    }
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "database or disk is full");
    // The three are "first", "kept1" and "kept2"; none of the six failed lookups left a row.
    EXPECT_EQ(onDisk.recordCount(), 3);
}

// Another program that writes the same databases in short transactions makes ours wait for it, never fail: a write
// that read first would otherwise be refused at once, without waiting.
TEST_F(History, WritesWaitForAnotherProgramsShortTransactions) {
    ASSERT_TRUE(history.recordLookup(phrase("first")));
    ASSERT_TRUE(bookmarks.addBookmarkWithDictionaryPhrase(phrase("first"), BookmarkType::Word));
    std::atomic<bool> done = false;
    std::thread other([&] {
        // The thread opens controllers of its own, as separate connections are needed for the
        // locks to count.
        PGHistoryDataController otherHistory(folder);
        PGBookmarkDataController otherBookmarks(folder);
        for (int round = 0; !done; ++round) {
            for (PhraseStore* store : std::initializer_list<PhraseStore*>{&otherHistory, &otherBookmarks}) {
                // IMMEDIATE takes the write lock at the start, not at the first write. It is held
                // for 150 milliseconds with gaps of about 5, so nearly every write of the main
                // thread meets it.
                ASSERT_TRUE(store->runCommand("BEGIN IMMEDIATE;"));
                ASSERT_TRUE(store->setStatusObject(round, "Busy"));
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                ASSERT_TRUE(store->runCommand("COMMIT;"));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    for (int word = 0; word < 12; ++word) {
        const QString text = "word" + QString::number(word);
        EXPECT_TRUE(history.recordLookup(phrase(text)));
        // recordLookup() also succeeds when it only keeps the lookup for later, so its answer
        // alone would not show that the write was made.
        EXPECT_EQ(history.waitingLookupCount(), 0U) << "written at once, not kept for later";
        EXPECT_TRUE(bookmarks.addBookmarkWithDictionaryPhrase(phrase(text), BookmarkType::Word)) << word;
    }
    // The thread finishes its round before it sees this. It must be joined before `other` goes out
    // of scope, as destroying a running std::thread ends the program.
    done = true;
    other.join();
    // "first" and the twelve words.
    EXPECT_EQ(history.recordCount(), 13);
}

// A lookup made while another program holds the database for longer than a write waits is kept, and written, in
// order, as soon as the database is free.
TEST_F(History, ALookupOutlastsAnotherProgramHoldingTheDatabase) {
    ASSERT_TRUE(history.recordLookup(phrase("before")));
    PGHistoryDataController other(folder);
    ASSERT_TRUE(other.runCommand("BEGIN IMMEDIATE;"));
    const auto heldSince = std::chrono::steady_clock::now();
    // Success here means that the lookup is kept, not that it is in the database: both are still
    // waiting when counted.
    EXPECT_TRUE(history.recordLookup(phrase("held")));
    EXPECT_TRUE(history.recordLookup(phrase("held too")));
    EXPECT_EQ(history.waitingLookupCount(), 2U);
    // Measured from the start of the hold, so the time the two lookups spent waiting is part of
    // the 15 seconds.
    std::this_thread::sleep_until(heldSince + std::chrono::seconds(15));
    ASSERT_TRUE(other.runCommand("COMMIT;"));
    // Nothing here asks for the write; the store makes it by itself once the lock is gone. The
    // wait is at most 100 times 50 milliseconds, or 5 seconds.
    for (int wait = 0; wait < 100 && history.waitingLookupCount() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_THAT(wordsOf(history.getHistoryModels()), ElementsAre("before", "held", "held too"));
}

// Lookups made while another program holds the database and keeps holding it past the end of the program: each kept
// on disk as soon as it waits (so that even a killed program keeps it), the end bounded, and all written at the next
// start, in order, at the times they were looked up.
TEST_F(History, LookupsOutlastAProgramThatEndsWhileAnotherHoldsTheDatabase) {
    ASSERT_TRUE(history.recordLookup(phrase("before")));
    PGHistoryDataController other(folder);
    ASSERT_TRUE(other.runCommand("BEGIN EXCLUSIVE;"));
    const QStringList words{"held", "held too", "held still", "held last"};
    std::vector<double> lookedUpAt;
    // Held in an optional so that its end can be brought about, and timed, in the middle of the
    // test.
    std::optional<PGHistoryDataController> ending(folder);
    for (const QString& word : words) {
        // Noted just before each lookup, to compare with the times stored at the next start.
        lookedUpAt.push_back(currentStoredTime());
        ASSERT_TRUE(ending->recordLookup(phrase(word)));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // The file is read while the controller still lives, so the lookups were saved when they began
    // to wait and not by its destructor.
    EXPECT_EQ(WaitingLookupsFile(folder + "/HistoryDB-waiting.plist").load().size(), std::size_t(words.size()));
    const auto endStarted = std::chrono::steady_clock::now();
    // The destructor may try to write once more, but the database is still held, so it has to give
    // up within its limit and leave the file for the next start.
    ending.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - endStarted,
              PGHistoryDataController::kLongestFinalWrite + std::chrono::milliseconds(600));
    ASSERT_TRUE(other.runCommand("COMMIT;"));

    // A new controller on the same folder takes over the waiting lookups without being asked.
    PGHistoryDataController next(folder);
    for (int wait = 0; wait < 100 && next.waitingLookupCount() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::vector<PGHistoryDataModel> written = next.getHistoryModels();
    ASSERT_THAT(wordsOf(written), ElementsAre("before", "held", "held too", "held still", "held last"));
    // The first entry written is "before", hence the shift by one. The stored times must be those
    // of the lookups: had they been taken at the late write, they would be off by more than the
    // tolerance allows.
    for (qsizetype i = 0; i < words.size(); ++i)
        EXPECT_NEAR(written[i + 1].historyAddTime, lookedUpAt[i], 1.1) << words[i].toStdString();
    // The file has to go once its lookups are written, or the next start would record them again.
    EXPECT_FALSE(QFile::exists(folder + "/HistoryDB-waiting.plist"));
}

// The window keeps answering while a worker keeps the store, waiting for a database that another program holds: what
// the window asks of the store fails after a moment, as if the database were held.
TEST_F(History, TheWindowWaitsOnlyAMomentForAStoreThatAWorkerKeeps) {
    ASSERT_TRUE(history.recordLookup(phrase("before")));
    PGHistoryDataController other(folder);
    ASSERT_TRUE(other.runCommand("BEGIN EXCLUSIVE;"));
    // The worker takes the store and then waits inside it for the database, which `other` holds.
    auto worker = std::async(std::launch::async, [&] { return history.updateHistoryData(entryAt("before", 1)); });
    // Gives the worker time to get hold of the store; asked sooner, the calls below could get
    // there first.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto asked = std::chrono::steady_clock::now();
    // A load that fails is told apart from an empty history, and a count that cannot be had is -1,
    // not 0. The two calls together must take less than a second.
    EXPECT_FALSE(history.loadHistoryModels({}, {}, {}, PhraseStore::Content::WithoutHTML));
    EXPECT_EQ(history.recordCount(), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    ASSERT_TRUE(other.runCommand("COMMIT;"));
    // get() waits for the worker, whose update goes through once the database is free. It changed
    // the one entry there was, so the count is 1, and the store answers this thread again.
    EXPECT_TRUE(worker.get());
    EXPECT_EQ(history.recordCount(), 1);
}

}  // namespace
}  // namespace pg::test
