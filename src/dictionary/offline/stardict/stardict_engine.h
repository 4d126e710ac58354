#pragma once

#include <mutex>
#include <optional>

#include "dictionary/engine.h"
#include "ocr/controller/stardict_requests.h"

namespace pg {

// Looks up in the chosen one of the imported StarDict dictionaries, whatever the languages. The files of the
// dictionary last asked stay mapped until another is asked, so that a lookup is a search and no more.
class StarDictDictionaryTranslationEngine final : public OfflineBaseDictionaryTranslationEngine {
public:
    StarDictDictionaryTranslationEngine() : OfflineBaseDictionaryTranslationEngine(DictionaryEngineType::StarDict) {}

    Result<QString> dictionaryWithString(const LookupRequest& request) const override;
    Result<QString> translationWithString(const LookupRequest& request) const override;
    std::optional<QStringList> headwordsWithPrefix(const LookupRequest& request, std::size_t most,
                                                   const HeadwordCompletion& complete) const override;

    // The HTML of a word's definitions, each of them text or XML. Of a definition longer than any real one, only its
    // first quarter of a million characters is taken.
    static QString formattedStarDictResultWithResultArray(const QStringList& definitions);

private:
    Result<StarDictFileMapping> mappingOf(const LookupRequest& request) const;

    mutable std::mutex mutex_;
    mutable QString openBase_;  // the dictionary's folder and file name, without the extension
    mutable std::optional<StarDictFileMapping> open_;
};

}  // namespace pg
