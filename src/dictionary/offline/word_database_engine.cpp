/*
 * Looks a word up in a bundled SQLite database by building one SELECT from the request's two
 * languages: the target names the column to read, the source names the table and the column to
 * match. Translations, dictionary entries and pinyin all pass through valueOfColumn, which holds
 * the mutex from opening the database to reading the last row. The folder, the connection and the
 * mutex are mutable because the lookups are const.
 */
#include "dictionary/offline/word_database_engine.h"

#include "dictionary/lookup_error.h"
#include "foundation/sqlite_controller.h"

namespace pg {
namespace {

constexpr char kDomain[] = "VantaRexDictionaryDataController";

QString targetColumn(const QString& toLanguage) {
    if (toLanguage == "MLS_ChineseTraditional") return "CHT";
    if (toLanguage == "MLS_ChineseSimplified") return "CHS";
    if (toLanguage == "MLS_English") return "English";
    return {};
}

// Chinese is a source language only with an orientation.
QString sourceClause(const QString& fromLanguage) {
    // Captures fromLanguage by reference, so it serves only within this call.
    const auto either = [&](const char* first, const char* second) {
        return fromLanguage == first || fromLanguage == second;
    };
    if (either("MLS_ChineseTraditional(Landscape)", "MLS_ChineseTraditional(Portrait)"))
        return "FROM tbTransCHT WHERE CHT";
    if (either("MLS_ChineseSimplified(Landscape)", "MLS_ChineseSimplified(Portrait)"))
        return "FROM tbTransCHS WHERE CHS";
    if (fromLanguage == "MLS_English") return "FROM tbTransEng WHERE English";
    return {};
}

}  // namespace

VantaRexDictionaryTranslationEngine::VantaRexDictionaryTranslationEngine()
    : OfflineBaseDictionaryTranslationEngine(DictionaryEngineType::VantaRex) {}

VantaRexDictionaryTranslationEngine::~VantaRexDictionaryTranslationEngine() = default;

// The language pair is ignored: the presence of the file decides for every pair, and a pair
// without a table yields an empty translation later.
bool VantaRexDictionaryTranslationEngine::hasData(const DictionaryDataSourceRepository& repository, const QString&,
                                                  const QString&) const {
    return VXSQLiteController::isExistFileName(kFileName, repository.bundledFolder());
}

Result<QString> VantaRexDictionaryTranslationEngine::dictionaryWithString(const LookupRequest& request) const {
    return translationWithString(request);
}

Result<QString> VantaRexDictionaryTranslationEngine::translationWithString(const LookupRequest& request) const {
    return valueOfColumn(request, targetColumn(request.toLanguage));
}

QString VantaRexDictionaryTranslationEngine::pinyinWithString(const LookupRequest& request) const {
    // Without this test valueOfColumn would return the text itself as its own pinyin.
    if (request.fromLanguage == request.toLanguage) return {};
    return valueOfColumn(request, "Pinyin").value_or(QString());
}

Result<QString> VantaRexDictionaryTranslationEngine::valueOfColumn(const LookupRequest& request,
                                                                   const QString& column) const {
    const std::lock_guard lock(mutex_);
    if (folder_ != request.repository.bundledFolder()) {
        folder_ = request.repository.bundledFolder();
        // Opened once: a database that is missing or will not open is not tried again.
        database_ =
            std::make_unique<VXSQLiteController>(kFileName, folder_, kDomain, VXSQLiteController::Access::ReadOnly);
        if (!VXSQLiteController::isExistFileName(kFileName, folder_) || !database_->open()) database_.reset();
    }
    // Comes before the test for equal languages, so even a request that needs no query fails while
    // the database is closed.
    if (!database_) return invalidParameter(kDomain, "vantaRexDictionaryTranslationEngine not initialized");
    if (request.fromLanguage == request.toLanguage) return request.text;

    const QString source = sourceClause(request.fromLanguage);
    // An unsupported language is an empty success, not an error.
    if (column.isEmpty() || source.isEmpty()) return QString();
    QString answer;
    // Column and source come from fixed names and only the text is bound. English to traditional
    // Chinese gives "SELECT CHT FROM tbTransEng WHERE English = ? COLLATE NOCASE;". With several
    // matching rows, the last that is not null wins; with none, the answer is empty.
    return database_
        ->forEachRow(QString("SELECT %1 %2 = ? COLLATE NOCASE;").arg(column, source), {request.text},
                     [&](const SQLiteStatement& row) {
                         if (!row.isNull(0)) answer = row.string(0);
                     })
        .map([&] { return answer; });
}

}  // namespace pg
