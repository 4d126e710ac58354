#pragma once

#include "dictionary/engine.h"

namespace pg {

class LingoesDataParsingController {
public:
    // Imports a ".ld2" file into a dictionary's folder, which must exist and which a failure leaves as empty as it
    // was. Runs on the caller's thread, and may overlap lookups.
    static Status parseInflatedFileFromLd2File(const QString& ld2Path, const QString& directory);
};

// Looks up in the chosen one of the imported Lingoes dictionaries, whatever the languages. Each lookup maps the
// dictionary's files for itself.
class LingoesDictionaryTranslationEngine final : public OfflineBaseDictionaryTranslationEngine {
public:
    LingoesDictionaryTranslationEngine() : OfflineBaseDictionaryTranslationEngine(DictionaryEngineType::Lingoes) {}

    Result<QString> dictionaryWithString(const LookupRequest& request) const override;
    Result<QString> translationWithString(const LookupRequest& request) const override;

    // The HTML of a definition's markup.
    static QString formattedLingoesResultFromRawResult(QString text);
    // The text of that HTML, a line for each block.
    static QString noHTMLResultFromHTMLResult(QString html);
};

}  // namespace pg
