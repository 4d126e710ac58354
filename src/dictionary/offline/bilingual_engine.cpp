#include "dictionary/offline/bilingual_engine.h"

#include "dictionary/lookup_error.h"
#include "foundation/encode_controller.h"

namespace pg {
namespace {

using Database = CollinsDictionaryDataController;

constexpr char kDomain[] = "CollinsDictionaryDataController";
constexpr char kFileName[] = "dict";
constexpr DatabaseVersion kVersion{1, 0};

template <typename Lookup>
Result<QString> inDatabase(const LookupRequest& request, Lookup lookup) {
    const auto folder = request.repository.dbPathWithEngineType(DictionaryEngineType::Collins, request.fromLanguage,
                                                                request.toLanguage);
    if (!folder) return fail(folder.error());
    Database database(*folder);
    if (!database.isExist()) return invalidParameter(kDomain, QString("dbPath:%1/ not exist").arg(*folder));
    return lookup(database, request.text.toLower());
}

}  // namespace

Database::CollinsDictionaryDataController(const QString& folder)
    : VXSQLiteController(kFileName, folder, kDomain, Access::ReadOnly) {}

Result<QString> Database::dictionaryWithString(const QString& keyword, const QByteArray& scramblerKey,
                                               std::optional<Error>* noted) {
    QStringList entries;
    const auto read = [&](const SQLiteStatement& row) {
        const auto entry = VXEncodeController::decodeData(row.data(0), scramblerKey);
        if (entry && !entry->isEmpty() && entry->isValidUtf8()) entries.append(QString::fromUtf8(entry->constData()));
    };
    return forEachRow("SELECT dictionary FROM tbDictionary WHERE keyword = ? COLLATE NOCASE;", {keyword}, read)
        .and_then([&] { return withVersionError(entries.join("<BR>"), noted); });
}

Result<QString> Database::translateWithString(const QString& keyword, std::optional<Error>* noted) {
    QString translation;
    const auto read = [&](const SQLiteStatement& row) {
        if (!row.isNull(0)) translation = row.string(0);
    };
    return forEachRow("SELECT translation FROM tbDictionary WHERE keyword = ? COLLATE NOCASE;", {keyword}, read)
        .and_then([&] { return withVersionError(translation, noted); });
}

Result<QString> Database::withVersionError(const QString& answer, std::optional<Error>* noted) {
    const auto version = getVersion();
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
    : OfflineBaseDictionaryTranslationEngine(DictionaryEngineType::Collins), settings_(std::move(settings)) {}

bool CollinsDictionaryTranslationEngine::hasData(const DictionaryDataSourceRepository& repository,
                                                 const QString& fromLanguage, const QString& toLanguage) const {
    const auto folder = repository.dbPathWithEngineType(engineType(), fromLanguage, toLanguage);
    return folder && Database::isExistFileName(kFileName, *folder);
}

Result<QString> CollinsDictionaryTranslationEngine::dictionaryWithString(const LookupRequest& request) const {
    const QByteArray key = settings_.value(Database::kScramblerKeySetting).toString().toUtf8();
    return inDatabase(request, [&](Database& database, const QString& keyword) {
        return database.dictionaryWithString(keyword, key.isEmpty() ? Database::kDefaultScramblerKey : key,
                                             request.noted);
    });
}

Result<QString> CollinsDictionaryTranslationEngine::translationWithString(const LookupRequest& request) const {
    return inDatabase(request, [&](Database& database, const QString& keyword) {
        return request.fromLanguage == request.toLanguage ? keyword
                                                          : database.translateWithString(keyword, request.noted);
    });
}

}  // namespace pg
