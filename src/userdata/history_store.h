#pragma once

#include <condition_variable>
#include <deque>
#include <thread>

#include "userdata/phrase_store.h"
#include "userdata/waiting_lookups_file.h"

namespace pg {

// The phrases that were looked up, each once, in the database "HistoryDB". Queries that fail find nothing.
class PGHistoryDataController : public PhraseStore {
public:
    static constexpr int kMostEntries = 500;

    // How long the end of the program may spend on the lookups that are still waiting for the database.
    static constexpr std::chrono::milliseconds kLongestFinalWrite{1500};

    // Lookups that an earlier run could not write are written from now on, as those of this run that have to wait.
    // One object a folder.
    explicit PGHistoryDataController(const QString& folder = defaultFolder());
    // Writes the lookups that are still waiting for the database for at most kLongestFinalWrite; those it cannot are
    // kept for the next start, and the log says how many there are and where.
    ~PGHistoryDataController() override;

    // Fails for a phrase that is incomplete or already there. A full history first loses the entry that was looked up
    // longest ago. An entry without a time gets the current one.
    Status addHistoryData(const PGHistoryDataModel& entry);
    Status addHistoryDataWithDictionaryPhrase(const PGDictionaryPhraseModel& phrase);

    // Rewrites the entry of the same phrase with these values, the time included; an empty translation leaves the
    // stored one.
    Status updateHistoryData(const PGHistoryDataModel& entry);

    // Adds the phrase, at the time of this call, or gives its entry what the lookup found: an empty translation or page
    // never replaces a result. While another program holds the database longer than a lookup waits (a second), the
    // lookup is kept, in order behind those kept before it, in memory and in a file beside the database, and written
    // by a thread of this object as soon as the database is free: that counts as done.
    Status recordLookup(const PGDictionaryPhraseModel& phrase);

    // How many lookups are waiting for the database.
    std::size_t waitingLookupCount();

    // Notes in the entry of the bookmark's phrase, if there is one, that this bookmark was made from it.
    Status linkBookmark(const PGBookmarkDataModel& bookmark);

    std::optional<PGHistoryDataModel> historyModelFromDictionaryPhrase(const PGDictionaryPhraseModel& phrase);
    bool isDictionaryPhraseExistsInHistory(const PGDictionaryPhraseModel& phrase);
    std::optional<PGHistoryDataModel> historyModelFromLinkedBookmarkID(const QString& bookmarkID);
    std::optional<PGHistoryDataModel> historyModelFurthestFromNow();

    // Oldest first, from `start` up to but without `end`; an invalid date is no bound. A search text keeps the phrases
    // that begin with it, and "%" and "_" in it are wildcards.
    std::vector<PGHistoryDataModel> getHistoryModels(const QDateTime& start = {}, const QDateTime& end = {},
                                                     const QString& searchString = {},
                                                     Content content = Content::WithHTML);
    // The same, or why the history cannot be read.
    Result<std::vector<PGHistoryDataModel>> loadHistoryModels(const QDateTime& start, const QDateTime& end,
                                                              const QString& searchString, Content content);

    // Told, on the thread of the lookup, when a lookup cannot be recorded; once, until one is recorded again.
    void setWriteFailureHandler(std::function<void(const Error&)> handler);

    Status deleteHistoryByHistoryID(qint64 historyID);
    Status deleteAllHistory();

    // -1 when the query fails.
    qint64 recordCount();

    Status alterDBV10ToV11() override;
    Status alterDBV11ToV12() override;
    Status alterDBV12ToV13() override;

private:
    Result<std::vector<PGHistoryDataModel>> queryHistoryModels(const Condition& condition, Content content);
    std::vector<PGHistoryDataModel> readHistoryModels(const Condition& condition, Content content = Content::WithHTML);
    Status makeRoom();
    Status noteLookupWrite(Status status);
    // How long a lookup waits for the database before it is kept for later, and each later try.
    static constexpr std::chrono::milliseconds kWaitOfALookup{1000};
    static constexpr std::chrono::milliseconds kWaitOfARetry{500};

    Status writeLookup(const PGHistoryDataModel& lookup, std::chrono::milliseconds lockWait);
    // Under the waiting lock.
    void keepForLater(const PGHistoryDataModel& entry);
    void startWaitingWriter();
    void writeWaitingLookups(const std::stop_token& stop);
    // Fails when the history cannot be read, rather than reuse an id.
    Result<qint64> nextHistoryID();

    std::mutex handlerMutex_;
    std::function<void(const Error&)> writeFailureHandler_;
    bool isWriteFailureTold_ = false;

    std::mutex waitingMutex_;
    std::condition_variable_any waitingChanged_;
    const WaitingLookupsFile waitingFile_;
    std::deque<PGHistoryDataModel> waitingLookups_;  // oldest first, each as its file holds it
    std::jthread waitingWriter_;                     // started by the first lookup that has to wait
};

}  // namespace pg
