#pragma once

#include "dictionary/engine.h"

namespace pg {

// Simplified Chinese to and from English and Japanese, from the package "meridex". Each lookup maps its files for
// itself. A word that is not found is an error.
class MeridexDictionaryTranslationEngine final : public OfflineBaseDictionaryTranslationEngine {
public:
    MeridexDictionaryTranslationEngine() : OfflineBaseDictionaryTranslationEngine(DictionaryEngineType::Meridex) {}

    Result<QString> dictionaryWithString(const LookupRequest& request) const override;
    Result<QString> translationWithString(const LookupRequest& request) const override;

private:
    QString fileNameOfPlist() const override { return "MeridexEngine"; }
    bool hasData(const DictionaryDataSourceRepository& repository, const QString& fromLanguage,
                 const QString& toLanguage) const override;
};

}  // namespace pg
