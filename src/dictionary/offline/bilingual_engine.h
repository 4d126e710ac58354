#pragma once

#include <memory>

#include "dictionary/engine.h"
#include "foundation/sqlite_controller.h"
#include "platform/user_defaults.h"

namespace pg {

// The database "dict" of one language pair, read-only. Its table tbDictionary has the columns keyword (in lower
// case), pronunciation, dictionary (scrambled HTML) and translation.
class CollinsDictionaryDataController : public VXSQLiteController {
public:
    // The scrambler's key belongs to the packages and guards no secret. The setting is for packages made with another.
    static constexpr char kScramblerKeySetting[] = "CollinsDictionaryDataController_ScramblerKey";
    static constexpr char kDefaultScramblerKey[] = "Gl0ss&Lex!";

    explicit CollinsDictionaryDataController(const QString& folder);

    // The entries of all matching rows; one that does not unscramble is left out. A database of another version
    // still answers, and its version is noted beside the answer, or is the failure when there is none.
    Result<QString> dictionaryWithString(const QString& keyword, const QByteArray& scramblerKey,
                                         std::optional<Error>* noted = nullptr);
    // That of the last matching row.
    Result<QString> translateWithString(const QString& keyword, std::optional<Error>* noted = nullptr);

private:
    Result<QString> withVersionError(const QString& answer, std::optional<Error>* noted);

    std::optional<Result<DatabaseVersion>> version_;  // read once: the file does not change under an open database
};

class OpenBilingualDatabases;

// The bilingual dictionaries. A pair's database stays open between lookups, for opening it costs more than a search;
// each thread that looks up at the same time has a connection of its own. A database whose file has changed since it
// was opened (a package installed over it, or removed) is closed at the next lookup of its pair, and the rest when the
// engine goes.
class CollinsDictionaryTranslationEngine final : public OfflineBaseDictionaryTranslationEngine {
public:
    explicit CollinsDictionaryTranslationEngine(UserDefaults settings);
    ~CollinsDictionaryTranslationEngine() override;

    Result<QString> dictionaryWithString(const LookupRequest& request) const override;
    Result<QString> translationWithString(const LookupRequest& request) const override;

private:
    QString fileNameOfPlist() const override { return "CollinsEngine"; }
    bool hasData(const DictionaryDataSourceRepository& repository, const QString& fromLanguage,
                 const QString& toLanguage) const override;

    UserDefaults settings_;
    std::unique_ptr<OpenBilingualDatabases> databases_;
};

}  // namespace pg
