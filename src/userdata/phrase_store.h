#pragma once

#include <mutex>

#include "foundation/sqlite_controller.h"
#include "userdata/records.h"

namespace pg {

// What the history and the bookmark store share. Making a store touches no file: the first operation opens the
// database, and creates it when there is none. An older database is used as it is; raising it is the migration's work.
// Any thread may call a store's own operations, and each change is made whole or not at all.
class PhraseStore : public VXSQLiteController {
public:
    static constexpr DatabaseVersion kCurrentVersion{1, 3};

    // Whether a listing reads each phrase's stored page, which is by far the largest part of a record.
    enum class Content { WithHTML, WithoutHTML };

    // "Polyglossarium" in the Library folder.
    static QString defaultFolder();

    // Opens or creates the database now.
    Status openStore();

    // Runs several operations of the store as one change, with other threads kept out.
    Status asOneChange(const std::function<Status()>& work);
    // The same, waiting at most `lockWait` at each statement for another program that holds the database.
    Status asOneChange(const std::function<Status()>& work, std::chrono::milliseconds lockWait);

    // A phrase can be stored when it has a text and a source language; imported dictionaries give no target language.
    static bool isStorable(const PGDictionaryPhraseModel& phrase);

    // Each raises a database of its first version to its second, or fails and changes nothing.
    virtual Status alterDBV10ToV11() = 0;
    virtual Status alterDBV11ToV12() = 0;
    virtual Status alterDBV12ToV13() = 0;

protected:
    // A part of a WHERE clause and the values of its placeholders.
    struct Condition {
        void add(const QString& clause, const SQLParameters& values);
        QString where() const;

        QStringList clauses;
        SQLParameters parameters;
    };

    // `schema` creates a new database. `indexes` are added to any database whose columns allow it.
    PhraseStore(const QString& fileName, const QString& folder, std::string errorDomain, QStringList schema,
                QStringList indexes);

    // Matches the rows that hold the same phrase.
    static Condition identityOf(const PGDictionaryPhraseModel& phrase);
    // `key`, then the phrase's section letters in the order English, Zuyin, Hanpin, Hiragana, Hangul.
    static SQLParameters firstLetterRow(const QVariant& key, const QString& phrase);

    // The rows, or why the query failed: a list on the screen must not look empty when it cannot be read.
    template <typename ReadRow>
    auto selectOrFailure(const QString& query, const SQLParameters& parameters, ReadRow readRow) {
        const auto lock = lockStore();
        if (!lock) return decltype(rows(query, parameters, readRow))(storeInUse());
        return openStore().and_then([&] { return rows(query, parameters, readRow); });
    }
    // No rows when the query fails.
    template <typename ReadRow>
    auto select(const QString& query, const SQLParameters& parameters, ReadRow readRow) {
        auto found = selectOrFailure(query, parameters, readRow);
        return found ? std::move(*found) : typename decltype(found)::value_type();
    }
    Result<qint64> selectInteger(const QString& query, const SQLParameters& parameters = {});

    // Indexes only make queries faster, so the store does without one that cannot be made.
    void addIndexes();
    // Stops at the first that fails.
    Status runCommands(const QStringList& commands);
    // Runs the commands and records the version, or does neither.
    Status upgradeTo(DatabaseVersion version, const QStringList& commands);

private:
    QString folder_;
    QStringList schema_;
    QStringList indexes_;
    // A worker may keep the store while it waits for a database that another program holds; the window's thread waits
    // for it only a moment, and then fails as if the database were held.
    std::unique_lock<std::recursive_timed_mutex> lockStore();
    Failure storeInUse() const;

    std::recursive_timed_mutex mutex_;
    bool prepared_ = false;
};

template <typename Record>
std::optional<Record> firstOf(std::vector<Record> records) {
    return records.empty() ? std::nullopt : std::optional(std::move(records.front()));
}

}  // namespace pg
