#pragma once

#include <QStringList>
#include <functional>
#include <map>
#include <optional>

#include "dictionary/data_source_repository.h"
#include "dictionary/preferences.h"

namespace pg {

// All that an engine is told about one lookup.
struct LookupRequest {
    QString text;
    QString fromLanguage;  // identifiers
    QString toLanguage;
    const DictionaryDataSourceRepository& repository;
    BaseSpecialDictionaryModel dictionary = {};  // the chosen one, for the engines of imported dictionaries
    // Where an engine that answers all the same notes a failure it met on the way; none when null. A failure that is
    // there already stays.
    std::optional<Error>* noted = nullptr;
};

namespace ocr {
class StarDictIndex;
}

// Completions of a prefix from the headwords of an imported dictionary, or from the word list of the request's
// language when there are none.
using HeadwordCompletion = std::function<std::optional<QStringList>(
    const QString& prefix, const ocr::StarDictIndex* headwords, std::size_t most)>;

// The sorted to-languages of each from-language. Chinese and Japanese are from-languages in their two orientations,
// and to-languages without one.
using LanguagePairs = std::map<QString, QStringList>;

// A source of dictionary entries or translations. Any number of threads may use an engine at once.
// An empty answer is a miss, and so is an error, which also says why.
class BaseDictionaryTranslationEngine {
public:
    explicit BaseDictionaryTranslationEngine(DictionaryEngineType type) : type_(type) {}
    virtual ~BaseDictionaryTranslationEngine() = default;

    DictionaryEngineType engineType() const { return type_; }
    QString engineName() const { return engineNameFromEngineType(type_); }
    bool isSpecialDictionary() const { return isSpecialDictionaryEngine(type_); }
    virtual bool isOffline() const { return false; }
    // Whether the engine has what it needs to answer at all: an online service, the credentials that the user gives.
    virtual bool isSetUp() const { return true; }

    // The full entry. An engine that only translates answers nothing.
    virtual Result<QString> dictionaryWithString(const LookupRequest&) const { return QString(); }
    // The short answer, as plain text.
    virtual Result<QString> translationWithString(const LookupRequest& request) const = 0;
    // Completions of the request's text from the engine's own headwords; nothing for an engine that has no index
    // of them, whose completions then come from the language's word list.
    virtual std::optional<QStringList> headwordsWithPrefix(const LookupRequest&, std::size_t /*most*/,
                                                           const HeadwordCompletion&) const {
        return std::nullopt;
    }
    // How the Chinese side of that answer is read, where the engine knows.
    virtual QString pinyinWithString(const LookupRequest&) const { return {}; }

    // Otherwise an entry is the same plain text as its translation.
    virtual bool hasHTMLEntries() const { return true; }
    virtual QString dictionaryHTMLHeaderFileName() const { return "Header_Default"; }

    // The pairs that the engine's property list names and whose data is present.
    LanguagePairs languagePairs(const DictionaryDataSourceRepository& repository) const;

protected:
    virtual QString fileNameOfPlist() const { return {}; }
    virtual bool hasData(const DictionaryDataSourceRepository&, const QString& /*fromLanguage*/,
                         const QString& /*toLanguage*/) const {
        return true;
    }

private:
    DictionaryEngineType type_;
};

class OfflineBaseDictionaryTranslationEngine : public BaseDictionaryTranslationEngine {
public:
    using BaseDictionaryTranslationEngine::BaseDictionaryTranslationEngine;

    bool isOffline() const final { return true; }
};

}  // namespace pg
