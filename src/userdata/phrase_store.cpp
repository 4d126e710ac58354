#include "userdata/phrase_store.h"

#include <sqlite3.h>

#include <QDir>

#include "foundation/indexing_controller.h"
#include "foundation/path_controller.h"
#include "platform/home_folders.h"

namespace pg {

void PhraseStore::Condition::add(const QString& clause, const SQLParameters& values) {
    clauses << clause;
    parameters += values;
}

QString PhraseStore::Condition::where() const {
    return clauses.isEmpty() ? QString() : " WHERE " + clauses.join(" AND ");
}

QString PhraseStore::defaultFolder() {
    return VXPathController::libraryDirectory() + "/Polyglossarium";
}

PhraseStore::PhraseStore(const QString& fileName, const QString& folder, std::string errorDomain, QStringList schema,
                         QStringList indexes)
    : VXSQLiteController(fileName, folder, std::move(errorDomain)),
      folder_(folder),
      schema_(std::move(schema)),
      indexes_(std::move(indexes)) {}

Status PhraseStore::openStore() {
    const auto lock = lockStore();
    if (!lock) return storeInUse();
    if (prepared_ && dbHandle()) return {};

    home::makePrivateFolder(folder_);
    // A file without tables is what a first start leaves when it is killed while it creates the database.
    const Status status = inTransaction([this] {
        return recordCountWithTableName("sqlite_master").and_then([this](qint64 objects) -> Status {
            if (objects > 0) return {};
            return createWithCommands(schema_).and_then([this] { return setVersion(kCurrentVersion); });
        });
    });
    prepared_ = status.has_value();
    if (prepared_) addIndexes();
    return status;
}

void PhraseStore::addIndexes() {
    for (const QString& index : indexes_) std::ignore = runCommand(index);
}

std::unique_lock<std::recursive_timed_mutex> PhraseStore::lockStore() {
    std::unique_lock lock(mutex_, std::defer_lock);
    if (isWindowThread())
        std::ignore = lock.try_lock_for(kLongestWaitOfTheWindow);
    else
        lock.lock();
    return lock;
}

Failure PhraseStore::storeInUse() const {
    return fail(errorDomain(), SQLITE_BUSY, "The database is busy with other work; try again in a moment");
}

Status PhraseStore::asOneChange(const std::function<Status()>& work) {
    const auto lock = lockStore();
    if (!lock) return storeInUse();
    return openStore().and_then([&] { return inTransaction(work); });
}

Status PhraseStore::asOneChange(const std::function<Status()>& work, std::chrono::milliseconds lockWait) {
    const auto lock = lockStore();
    if (!lock) return storeInUse();
    setLockWait(lockWait);
    const Status status = asOneChange(work);
    setLockWait(kLockWait);
    return status;
}

Result<qint64> PhraseStore::selectInteger(const QString& query, const SQLParameters& parameters) {
    const auto lock = lockStore();
    if (!lock) return storeInUse();
    return openStore().and_then([&] { return integerResultWithCommand(query, parameters); });
}

Status PhraseStore::runCommands(const QStringList& commands) {
    for (const QString& command : commands) {
        if (Status status = runCommand(command); !status) return status;
    }
    return {};
}

Status PhraseStore::upgradeTo(DatabaseVersion version, const QStringList& commands) {
    return asOneChange([&] { return runCommands(commands).and_then([&] { return setVersion(version); }); });
}

bool PhraseStore::isStorable(const PGDictionaryPhraseModel& phrase) {
    return !phrase.sourcePhrase.isEmpty() && !phrase.sourceLanguage.isEmpty();
}

PhraseStore::Condition PhraseStore::identityOf(const PGDictionaryPhraseModel& phrase) {
    Condition identity;
    identity.add("word = ? AND sourceLanguage = ? AND targetLanguage = ? AND translateSourceType = ?",
                 {phrase.sourcePhrase, phrase.sourceLanguage, phrase.targetLanguage,
                  static_cast<int>(phrase.translateSourceType)});
    if (!phrase.specialDictionaryName.isEmpty()) identity.add("specialDictName = ?", {phrase.specialDictionaryName});
    return identity;
}

SQLParameters PhraseStore::firstLetterRow(const QVariant& key, const QString& phrase) {
    using enum IndexStyle;
    SQLParameters row{key};
    for (const IndexStyle style : {Latin, Zhuyin, Pinyin, Japanese, Hangul})
        row << static_cast<int>(VXIndexingController::indexAliasOfString(phrase, style));
    return row;
}

}  // namespace pg
