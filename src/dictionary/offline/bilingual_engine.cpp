/*
 * Answers lookups from the database of a language pair and keeps opened databases for later
 * lookups. A call on the engine goes through the free inDatabase, which finds the pair's folder
 * and lowers the text, to the pool, which lends one Database to the lookup and takes it back
 * afterwards. The pool's mutex is held while a database is taken or given back, not while the
 * lookup runs, so lookups of one pair can run side by side. What a query finds then passes
 * withVersionError, which decides between an answer, an answer with a note, and a failure.
 */
#include "dictionary/offline/bilingual_engine.h"

#include <QDateTime>
#include <QFileInfo>
#include <filesystem>
#include <map>
#include <mutex>

#include "dictionary/lookup_error.h"
#include "foundation/encode_controller.h"

namespace pg {
namespace {

using Database = CollinsDictionaryDataController;

constexpr char kDomain[] = "CollinsDictionaryDataController";
constexpr char kFileName[] = "dict";
constexpr DatabaseVersion kVersion{1, 0};

// A database's file as it was when it was opened. Another file put in its place, or the same one written again,
// differs in one of these.
struct FileStamp {
    qint64 size = 0;
    QDateTime modified;
    // Catches a file put in place with the size and modification time of the old one, as a copy
    // that preserves times can do.
    QDateTime changed;

    // None unless the path leads to a plain file: the database would wait for ever to open a pipe of its name.
    static std::optional<FileStamp> of(const QString& path) {
        std::error_code failure;
        if (!std::filesystem::is_regular_file(QFile::encodeName(path).toStdString(), failure)) return std::nullopt;
        const QFileInfo file(path);
        return FileStamp{file.size(), file.lastModified(), file.metadataChangeTime()};
    }
    bool operator==(const FileStamp&) const = default;
};

}  // namespace

// The databases that no lookup is using at the moment, by folder.
class OpenBilingualDatabases {
public:
    using Lookup = std::function<Result<QString>(Database&)>;

    // Runs the lookup on a database of the folder that no other lookup holds, opened for it when none is idle.
    Result<QString> inDatabase(const QString& folder, const Lookup& lookup) {
        std::optional<Open> open = take(folder);
        if (!open) return invalidParameter(kDomain, QString("dbPath:%1/ not exist, or not a plain file").arg(folder));
        Result<QString> answer = lookup(*open->database);
        giveBack(folder, std::move(*open));
        return answer;
    }

private:
    struct Open {
        std::unique_ptr<Database> database;
        FileStamp stamp;
    };
    struct Folder {
        QString path;            // of its database
        std::vector<Open> idle;  // all of the same file
    };
    // Enough for the threads that look up at once; one more that gives its database back closes it.
    static constexpr std::size_t kMostIdle = 4;

    // None when the folder has no database. Those opened on a file that is no longer there are closed.
    std::optional<Open> take(const QString& folder) {
        const std::scoped_lock lock(mutex_);
        auto [at, isNew] = folders_.try_emplace(folder);
        if (isNew) at->second.path = Database(folder).dbPath();
        // The stamp is read before a database is made for it. If the file is replaced in between,
        // the stored stamp is the old one and the next take drops the database; in the other order
        // a new stamp could vouch for a database on the old file.
        const std::optional<FileStamp> stamp = FileStamp::of(at->second.path);
        std::vector<Open>& idle = at->second.idle;
        // An empty stamp differs from every stored one, so a removed file clears the whole list
        // before the return below.
        std::erase_if(idle, [&](const Open& open) { return open.stamp != stamp; });
        if (!stamp) return std::nullopt;
        if (idle.empty()) return Open{std::make_unique<Database>(folder), *stamp};
        Open open = std::move(idle.back());
        idle.pop_back();
        return open;
    }

    void giveBack(const QString& folder, Open open) {
        const std::scoped_lock lock(mutex_);
        std::vector<Open>& idle = folders_[folder].idle;
        // A database whose file changed during its lookup goes back with the old stamp; the next
        // take removes it.
        if (idle.size() < kMostIdle) idle.push_back(std::move(open));
    }

    std::mutex mutex_;
    std::map<QString, Folder> folders_;
};

namespace {

template <typename Lookup>
Result<QString> inDatabase(OpenBilingualDatabases& databases, const LookupRequest& request, Lookup lookup) {
    const auto folder = request.repository.dbPathWithEngineType(DictionaryEngineType::Collins, request.fromLanguage,
                                                                request.toLanguage);
    if (!folder) return fail(folder.error());
    // NOCASE in the queries folds only ASCII letters, so lowering here is what lets "École" find
    // "école".
    const QString keyword = request.text.toLower();
    return databases.inDatabase(*folder, [&](Database& database) { return lookup(database, keyword); });
}

}  // namespace

Database::CollinsDictionaryDataController(const QString& folder)
    : VXSQLiteController(kFileName, folder, kDomain, Access::ReadOnly) {}

Result<QString> Database::dictionaryWithString(const QString& keyword, const QByteArray& scramblerKey,
                                               std::optional<Error>* noted) {
    QStringList entries;
    const auto read = [&](const SQLiteStatement& row) {
        const auto entry = VXEncodeController::decodeData(row.data(0), scramblerKey);
        // An empty or malformed entry is skipped and the other rows still count. The text ends at
        // its first zero byte, because fromUtf8 gets a bare pointer.
        if (entry && !entry->isEmpty() && entry->isValidUtf8()) entries.append(QString::fromUtf8(entry->constData()));
    };
    return forEachRow("SELECT dictionary FROM tbDictionary WHERE keyword = ? COLLATE NOCASE;", {keyword}, read)
        .and_then([&] { return withVersionError(entries.join("<BR>"), noted); });
}

Result<QString> Database::translateWithString(const QString& keyword, std::optional<Error>* noted) {
    QString translation;
    const auto read = [&](const SQLiteStatement& row) {
        // NULL does not overwrite an earlier row: "a", "b" and NULL give "b".
        if (!row.isNull(0)) translation = row.string(0);
    };
    return forEachRow("SELECT translation FROM tbDictionary WHERE keyword = ? COLLATE NOCASE;", {keyword}, read)
        .and_then([&] { return withVersionError(translation, noted); });
}

// The version must match exactly, so 1.1 is as wrong as 2.0. With the right version even an empty
// answer is a success. With a wrong or unreadable one, an empty answer becomes the failure, and
// any other is returned while the error goes to `noted`.
Result<QString> Database::withVersionError(const QString& answer, std::optional<Error>* noted) {
    if (!version_) version_ = getVersion();
    const Result<DatabaseVersion>& version = *version_;
    if (version && *version == kVersion) return answer;
    const Failure wrong =
        version ? invalidParameter(kDomain,
                                   QString::asprintf("wrong db version(%i, %i), should be (%i, %i)", version->major,
                                                     version->minor, kVersion.major, kVersion.minor))
                : invalidParameter(kDomain, "getVersionMajor failed.");
    if (answer.isEmpty()) return wrong;
    makeError(noted, wrong.value(), true);
    return answer;
}

CollinsDictionaryTranslationEngine::CollinsDictionaryTranslationEngine(UserDefaults settings)
    : OfflineBaseDictionaryTranslationEngine(DictionaryEngineType::Collins),
      settings_(std::move(settings)),
      databases_(std::make_unique<OpenBilingualDatabases>()) {}

// Defined here because the unique_ptr needs the complete OpenBilingualDatabases to delete it, and
// the header only declares that class.
CollinsDictionaryTranslationEngine::~CollinsDictionaryTranslationEngine() = default;

bool CollinsDictionaryTranslationEngine::hasData(const DictionaryDataSourceRepository& repository,
                                                 const QString& fromLanguage, const QString& toLanguage) const {
    const auto folder = repository.dbPathWithEngineType(engineType(), fromLanguage, toLanguage);
    return folder && Database::isExistFileName(kFileName, *folder);
}

Result<QString> CollinsDictionaryTranslationEngine::dictionaryWithString(const LookupRequest& request) const {
    // Read for each lookup and handed to the query, so no open database holds on to a key. An
    // unset or empty setting gives way to the default.
    const QByteArray key = settings_.value(Database::kScramblerKeySetting).toString().toUtf8();
    return inDatabase(*databases_, request, [&](Database& database, const QString& keyword) {
        return database.dictionaryWithString(keyword, key.isEmpty() ? Database::kDefaultScramblerKey : key,
                                             request.noted);
    });
}

Result<QString> CollinsDictionaryTranslationEngine::translationWithString(const LookupRequest& request) const {
    return inDatabase(*databases_, request, [&](Database& database, const QString& keyword) {
        // Within one language the lowered word is its own translation, "Hello" giving "hello", and
        // no query runs. The pair still needs its database, or the call fails before this point.
        return request.fromLanguage == request.toLanguage ? keyword
                                                          : database.translateWithString(keyword, request.noted);
    });
}

}  // namespace pg
