/*
 * Stores looked-up phrases in an SQLite database; adding an entry also writes its first letters
 * under the same HistoryID. recordLookup tries the write at once, and when the database is locked
 * the lookup goes to a queue that is mirrored in a file, from which a thread writes it. Both paths
 * end in writeLookup, which adds an entry or completes the stored one. waitingMutex_ guards the
 * queue and its file while the thread runs, and is not held during a database write. The
 * destructor stops the thread before it works on the queue itself.
 */
#include "userdata/history_store.h"

#include <QDir>

#include "platform/qt_error.h"

namespace pg {
namespace {

// alterDBV12ToV13 takes the second and third statements by index, so their order must stay. The
// trigger deletes the first letters before the entry, because both deletes look up the lowest
// HistoryID in tbHistory. It fires only above 500 rows: makeRoom brings a full history of 500 down
// to 499, and the insert makes it 500 again.
QStringList schema() {
    return {
        "CREATE TABLE IF NOT EXISTS tbHistory (Row INTEGER PRIMARY KEY  AUTOINCREMENT, HistoryID INTEGER UNIQUE, "
        "word TEXT, wordTranslate TEXT, sourceLanguage TEXT, targetLanguage TEXT, SearchTimes double, "
        "searchCount INTEGER,translateSourceType INTEGER, webContent TEXT, specialDictName TEXT, bookmarkID TEXT);",

        "CREATE TABLE IF NOT EXISTS tbHistoryFirstLetter (Row INTEGER PRIMARY KEY  AUTOINCREMENT, HistoryID INTEGER, "
        "English SMALLINT, Zuyin SMALLINT, Hanpin SMALLINT, Hiragana SMALLINT, Hangul SMALLINT);",

        "CREATE TRIGGER IF NOT EXISTS 'DeleteMinHistory' AFTER INSERT ON tbHistory "
        "WHEN (select count(*) from tbhistory)>500  BEGIN "
        "delete from tbhistoryFirstLetter where HistoryID =(Select MIN(HistoryID) from tbHistory);"
        "delete from tbhistory where HistoryID =(Select MIN(HistoryID) from tbHistory); END",
    };
}

// The order here is that of the indexes in entryInRow and of the values in addHistoryData, so the
// three change together. Without the page an empty literal takes its place, which keeps
// specialDictName at 9 and bookmarkID at 10.
QString columns(PhraseStore::Content content) {
    return QStringLiteral(
               "HistoryID, word, wordTranslate, sourceLanguage, targetLanguage, SearchTimes, searchCount, "
               "translateSourceType, %1, specialDictName, bookmarkID")
        .arg(content == PhraseStore::Content::WithHTML ? "webContent" : "''");
}

PGHistoryDataModel entryInRow(const SQLiteStatement& row) {
    PGHistoryDataModel entry;
    entry.historyID = row.integer(0);
    entry.sourcePhrase = row.string(1);
    entry.targetPhrase = row.string(2);
    entry.sourceLanguage = row.string(3);
    entry.targetLanguage = row.string(4);
    entry.historyAddTime = row.real(5);
    entry.searchCount = static_cast<int>(row.integer(6));
    entry.translateSourceType = static_cast<TranslateSourceType>(row.integer(7));
    entry.optionString = row.string(8);
    entry.specialDictionaryName = row.string(9);
    entry.linkedBookmarkID = row.string(10);
    return entry;
}

}  // namespace

PGHistoryDataController::PGHistoryDataController(const QString& folder)
    : PhraseStore("HistoryDB", folder, "PGHistoryDataController", schema(), {}),
      waitingFile_(QDir::cleanPath(QDir(folder).absolutePath() + "/HistoryDB-waiting.plist")),
      waitingLookups_(waitingFile_.load()) {
    // Lookups that the last run could not write.
    if (!waitingLookups_.empty()) startWaitingWriter();
}

// The program must end soon after it is asked to, whoever holds the database: what waits is written as far as that
// allows, and the rest stays in its file for the next start.
PGHistoryDataController::~PGHistoryDataController() {
    // After the join no other thread changes the queue, so the code below works on it without
    // waitingMutex_.
    if (waitingWriter_.joinable()) {
        waitingWriter_.request_stop();
        waitingWriter_.join();
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestFinalWrite;
    while (!waitingLookups_.empty()) {
        // All the lookups share one deadline: if the first takes 600 of the 1500 milliseconds, the
        // second may wait for the lock for at most 900.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds::zero()) break;
        const Status status = writeLookup(waitingLookups_.front(), left);
        if (!status && isLockedOut(status.error())) {
            // The wait may have been cut short for the whole program.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (!status) std::ignore = noteLookupWrite(status);
        waitingLookups_.pop_front();
    }
    // Saved even when nothing is left, or the next start would load lookups that are already
    // written.
    std::ignore = waitingFile_.save(waitingLookups_);
    if (!waitingLookups_.empty())
        qWarning(
            "%zu lookups could not be added to the history, which another program holds; they are kept in %s "
            "and added at the next start.",
            waitingLookups_.size(), qUtf8Printable(waitingFile_.path()));
}

Status PGHistoryDataController::addHistoryData(const PGHistoryDataModel& entry) {
    if (!isStorable(entry)) return parameterInvalidity(errorDomain());
    return asOneChange([&]() -> Status {
        if (isDictionaryPhraseExistsInHistory(entry))
            return failure(errorDomain(), "The phrase is already in the history");
        // The id is chosen before makeRoom deletes anything, so the id of the entry that leaves is
        // not handed out again. If 812 is both the largest id and the oldest entry, the new entry
        // gets 813 and then 812 goes.
        const Result<qint64> next = nextHistoryID();
        if (!next) return fail(next.error());
        const qint64 key = *next;
        const double time = entry.historyAddTime != 0 ? entry.historyAddTime : currentStoredTime();
        return makeRoom()
            .and_then([&] {
                return runCommand(
                    "INSERT INTO tbHistory (" + columns(Content::WithHTML) + ") VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                    {key, entry.sourcePhrase, entry.targetPhrase, entry.sourceLanguage, entry.targetLanguage, time,
                     entry.searchCount, static_cast<int>(entry.translateSourceType), entry.optionString,
                     entry.specialDictionaryName, entry.linkedBookmarkID});
            })
            .and_then([&] {
                return runCommand(
                    "INSERT INTO tbHistoryFirstLetter (HistoryID, English, Zuyin, Hanpin, Hiragana, Hangul) "
                    "VALUES (?,?,?,?,?,?)",
                    firstLetterRow(key, entry.sourcePhrase));
            });
    });
}

// Ids only grow, but an old history may already hold the largest one; then the lowest that is free serves.
Result<qint64> PGHistoryDataController::nextHistoryID() {
    // On an empty table coalesce turns the missing maximum into 0, and the id is 1. If the ids are
    // 1, 2, 5 and the largest possible, the candidates are 3 and 6, and 3 is taken. The inner
    // range stops one below the largest value, so that HistoryID + 1 stays within 64 bits.
    return selectInteger(
        "SELECT CASE WHEN coalesce(max(HistoryID), 0) < 9223372036854775807 THEN coalesce(max(HistoryID), 0) + 1 "
        "ELSE (SELECT min(candidate) FROM (SELECT 1 AS candidate WHERE NOT EXISTS "
        "(SELECT 1 FROM tbHistory WHERE HistoryID = 1) UNION ALL SELECT HistoryID + 1 FROM tbHistory AS used "
        "WHERE HistoryID BETWEEN 1 AND 9223372036854775806 AND NOT EXISTS "
        "(SELECT 1 FROM tbHistory WHERE HistoryID = used.HistoryID + 1))) END FROM tbHistory");
}

Status PGHistoryDataController::makeRoom() {
    // A count that fails is -1 and so passes as room: no entry is deleted on the strength of a
    // failed query.
    if (recordCount() < kMostEntries) return {};
    const std::optional<PGHistoryDataModel> oldest = historyModelFurthestFromNow();
    return oldest ? deleteHistoryByHistoryID(oldest->historyID) : Status();
}

Status PGHistoryDataController::addHistoryDataWithDictionaryPhrase(const PGDictionaryPhraseModel& phrase) {
    return addHistoryData(PGHistoryDataModel::historyDataModelFromDictionaryPhrase(phrase));
}

Status PGHistoryDataController::updateHistoryData(const PGHistoryDataModel& entry) {
    if (!isStorable(entry)) return parameterInvalidity(errorDomain());
    const Condition identity = identityOf(entry);
    const SQLParameters values{entry.historyAddTime, entry.searchCount, entry.targetPhrase, entry.optionString,
                               entry.linkedBookmarkID};
    return asOneChange([&] {
        // nullif turns an empty translation into NULL, and coalesce then keeps the stored one. The
        // page has no such guard, so an entry passed here must have been read with its HTML, or
        // its page is emptied. The parameters of the identity come last, as its condition ends the
        // statement.
        return runCommand(
            "UPDATE tbHistory SET SearchTimes = ?, searchCount = ?, "
            "wordTranslate = coalesce(nullif(?, ''), wordTranslate), webContent = ?, bookmarkID = ?" +
                identity.where(),
            values + identity.parameters);
    });
}

void PGHistoryDataController::setWriteFailureHandler(std::function<void(const Error&)> handler) {
    const std::scoped_lock lock(handlerMutex_);
    writeFailureHandler_ = std::move(handler);
}

// A full disk or a locked file fails every lookup alike; the user hears of it once, not at each word.
Status PGHistoryDataController::noteLookupWrite(Status status) {
    std::function<void(const Error&)> tell;
    {
        const std::scoped_lock lock(handlerMutex_);
        if (status) isWriteFailureTold_ = false;
        // Only the first failure in a row passes this line: after failure, failure, success,
        // failure, the handler is called for the first and the last.
        if (status || std::exchange(isWriteFailureTold_, true)) return status;
        tell = writeFailureHandler_;
    }
    // Called without the lock, so that a handler may itself call setWriteFailureHandler, which
    // takes the same mutex.
    if (tell) tell(status.error());
    return status;
}

Status PGHistoryDataController::recordLookup(const PGDictionaryPhraseModel& phrase) {
    if (!isStorable(phrase)) return parameterInvalidity(errorDomain());
    // The entry keeps the time of the lookup, however long it waits to be written.
    const PGHistoryDataModel entry = PGHistoryDataModel::historyDataModelFromDictionaryPhrase(phrase);
    {
        // Behind lookups that are already waiting, so that the history keeps the order they were made in.
        const std::scoped_lock lock(waitingMutex_);
        if (!waitingLookups_.empty()) {
            keepForLater(entry);
            return {};
        }
    }
    // waitingMutex_ is released by now, so a wait of up to a second here does not block
    // waitingLookupCount or the writer.
    const Status status = writeLookup(entry, kWaitOfALookup);
    if (status || !isLockedOut(status.error())) return noteLookupWrite(status);
    const std::scoped_lock lock(waitingMutex_);
    keepForLater(entry);
    return {};
}

std::size_t PGHistoryDataController::waitingLookupCount() {
    const std::scoped_lock lock(waitingMutex_);
    return waitingLookups_.size();
}

void PGHistoryDataController::keepForLater(const PGHistoryDataModel& entry) {
    waitingLookups_.push_back(entry);
    std::ignore = waitingFile_.save(waitingLookups_);
    // The thread outlives an empty queue, so it is started once and then only woken. It needs
    // waitingMutex_ first, which the caller of this method holds.
    if (!waitingWriter_.joinable()) startWaitingWriter();
    waitingChanged_.notify_all();
}

void PGHistoryDataController::startWaitingWriter() {
    waitingWriter_ = std::jthread([this](const std::stop_token& stop) { writeWaitingLookups(stop); });
}

void PGHistoryDataController::writeWaitingLookups(const std::stop_token& stop) {
    // Each try waits a while itself, so a pause between tries only spares the processor.
    constexpr auto kPauseBetweenTries = std::chrono::milliseconds(250);
    std::unique_lock lock(waitingMutex_);
    while (!stop.stop_requested()) {
        if (!waitingChanged_.wait(lock, stop, [this] { return !waitingLookups_.empty(); })) return;
        // The entry is copied and the lock released for the write, so that lookups can be kept
        // meanwhile. They go to the back and only this thread removes from the front, so the entry
        // popped below is the one that was written.
        const PGHistoryDataModel entry = waitingLookups_.front();
        lock.unlock();
        const Status status = writeLookup(entry, kWaitOfARetry);
        const bool lockedOut = !status && isLockedOut(status.error());
        if (!lockedOut) std::ignore = noteLookupWrite(status);
        lock.lock();
        if (!lockedOut) {
            // Removed only after the write. If the program is killed in between, the next start
            // writes the lookup again, and writeLookup finds the entry and has nothing to change.
            waitingLookups_.pop_front();
            std::ignore = waitingFile_.save(waitingLookups_);
            continue;
        }
        // The condition is always false, so a new lookup does not end the pause; only the time or
        // a stop request does.
        waitingChanged_.wait_for(lock, stop, kPauseBetweenTries, [] { return false; });
    }
}

// The stored entry is the base, and only a translation or page that is not empty replaces its own,
// so time, count and bookmark stay. A repeated lookup therefore does not move the entry to a later
// place, and one that brings nothing new writes nothing. lockWait goes to the outer change, which
// encloses those of addHistoryData and updateHistoryData.
Status PGHistoryDataController::writeLookup(const PGHistoryDataModel& lookup, std::chrono::milliseconds lockWait) {
    return asOneChange(
        [&]() -> Status {
            const std::optional<PGHistoryDataModel> stored = historyModelFromDictionaryPhrase(lookup);
            if (!stored) return addHistoryData(lookup);

            PGHistoryDataModel entry = *stored;
            if (!lookup.targetPhrase.isEmpty()) entry.targetPhrase = lookup.targetPhrase;
            if (!lookup.optionString.isEmpty()) entry.optionString = lookup.optionString;
            return entry == *stored ? Status() : updateHistoryData(entry);
        },
        lockWait);
}

// A bookmark that some entry already names is left as it is, and a phrase without an entry counts
// as success. The entry is read with its page, which updateHistoryData would otherwise empty.
Status PGHistoryDataController::linkBookmark(const PGBookmarkDataModel& bookmark) {
    return asOneChange([&]() -> Status {
        if (historyModelFromLinkedBookmarkID(bookmark.BookmarkID)) return {};
        std::optional<PGHistoryDataModel> entry = historyModelFromDictionaryPhrase(bookmark);
        if (!entry) return {};
        entry->linkedBookmarkID = bookmark.BookmarkID;
        return updateHistoryData(*entry);
    });
}

Result<std::vector<PGHistoryDataModel>> PGHistoryDataController::queryHistoryModels(const Condition& condition,
                                                                                    Content content) {
    return selectOrFailure(
        "SELECT " + columns(content) + " FROM tbHistory" + condition.where() + " ORDER BY SearchTimes, Row",
        condition.parameters, entryInRow);
}

std::vector<PGHistoryDataModel> PGHistoryDataController::readHistoryModels(const Condition& condition,
                                                                           Content content) {
    return queryHistoryModels(condition, content).value_or(std::vector<PGHistoryDataModel>());
}

std::optional<PGHistoryDataModel> PGHistoryDataController::historyModelFromDictionaryPhrase(
    const PGDictionaryPhraseModel& phrase) {
    return isStorable(phrase) ? firstOf(readHistoryModels(identityOf(phrase))) : std::nullopt;
}

bool PGHistoryDataController::isDictionaryPhraseExistsInHistory(const PGDictionaryPhraseModel& phrase) {
    return historyModelFromDictionaryPhrase(phrase).has_value();
}

std::optional<PGHistoryDataModel> PGHistoryDataController::historyModelFromLinkedBookmarkID(const QString& bookmarkID) {
    return bookmarkID.isEmpty() ? std::nullopt : firstOf(readHistoryModels({{"bookmarkID = ?"}, {bookmarkID}}));
}

std::optional<PGHistoryDataModel> PGHistoryDataController::historyModelFurthestFromNow() {
    // Equal times are sorted by Row, so of several entries with the lowest time the one added last
    // is returned.
    const auto oldest = readHistoryModels({{"SearchTimes = (SELECT MIN(SearchTimes) FROM tbHistory)"}, {}});
    return oldest.empty() ? std::nullopt : std::optional(oldest.back());
}

std::vector<PGHistoryDataModel> PGHistoryDataController::getHistoryModels(const QDateTime& start, const QDateTime& end,
                                                                          const QString& searchString,
                                                                          Content content) {
    return loadHistoryModels(start, end, searchString, content).value_or(std::vector<PGHistoryDataModel>());
}

Result<std::vector<PGHistoryDataModel>> PGHistoryDataController::loadHistoryModels(const QDateTime& start,
                                                                                   const QDateTime& end,
                                                                                   const QString& searchString,
                                                                                   Content content) {
    // With no argument given, the filter stays empty and the whole history is read. As the end is
    // left out, an entry at exactly midnight falls only into the later of two days that are loaded
    // one after the other.
    Condition filter;
    if (!searchString.isEmpty()) filter.add("word LIKE ?", {searchString + u'%'});
    if (start.isValid()) filter.add("SearchTimes >= ?", {storedTimeFromDate(start)});
    if (end.isValid()) filter.add("SearchTimes < ?", {storedTimeFromDate(end)});
    return queryHistoryModels(filter, content);
}

Status PGHistoryDataController::deleteHistoryByHistoryID(qint64 historyID) {
    // No foreign key ties the two tables, so a deletion has to clear both, or first letters would
    // stay without their entry.
    return asOneChange([&] {
        return runCommand("DELETE FROM tbHistory WHERE HistoryID = ?", {historyID}).and_then([&] {
            return runCommand("DELETE FROM tbHistoryFirstLetter WHERE HistoryID = ?", {historyID});
        });
    });
}

Status PGHistoryDataController::deleteAllHistory() {
    return asOneChange([this] {
        return runCommand("DELETE FROM tbHistory").and_then([this] {
            return runCommand("DELETE FROM tbHistoryFirstLetter");
        });
    });
}

qint64 PGHistoryDataController::recordCount() {
    return selectInteger("SELECT count(*) FROM tbHistory").value_or(-1);
}

Status PGHistoryDataController::alterDBV10ToV11() {
    // The default fills the rows that are already there. An added column stands last in its table,
    // so upgraded and new databases differ in column order, and the statements must name their
    // columns.
    return upgradeTo({1, 1}, {"ALTER TABLE tbHistory ADD translateSourceType INTEGER DEFAULT (0)"});
}

Status PGHistoryDataController::alterDBV11ToV12() {
    return upgradeTo({1, 2}, {"ALTER TABLE tbHistory ADD webContent TEXT DEFAULT ''",
                              "ALTER TABLE tbHistory ADD specialDictName TEXT DEFAULT ''",
                              "ALTER TABLE tbHistory ADD bookmarkID TEXT DEFAULT ''"});
}

// Older versions kept the history in tbHistory alone, but every new entry also writes its first letters, so the table
// of those and the trigger come with the last upgrade.
Status PGHistoryDataController::alterDBV12ToV13() {
    // Entries from before this upgrade get no first letters here; the table is only created.
    const QStringList statements = schema();
    return upgradeTo({1, 3}, {"ALTER TABLE tbHistory ADD searchCount INTEGER DEFAULT 0", statements[1], statements[2]});
}

}  // namespace pg
