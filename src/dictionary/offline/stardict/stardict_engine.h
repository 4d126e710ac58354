#pragma once

#include "dictionary/engine.h"

namespace pg {

// Looks up in the chosen one of the imported StarDict dictionaries, whatever the languages. Each lookup maps the
// dictionary's files for itself.
class StarDictDictionaryTranslationEngine final : public OfflineBaseDictionaryTranslationEngine {
public:
    StarDictDictionaryTranslationEngine() : OfflineBaseDictionaryTranslationEngine(DictionaryEngineType::StarDict) {}

    Result<QString> dictionaryWithString(const LookupRequest& request) const override;
    Result<QString> translationWithString(const LookupRequest& request) const override;

    // The HTML of a word's definitions, each of them text or XML.
    static QString formattedStarDictResultWithResultArray(const QStringList& definitions);
};

}  // namespace pg
