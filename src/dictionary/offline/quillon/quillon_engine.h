#pragma once

#include "dictionary/engine.h"

namespace pg {

// English to and from either Chinese, from the package "quillon". A translation is the entry's first definition.
class QuillonDictionaryTranslationEngine final : public OfflineBaseDictionaryTranslationEngine {
public:
    QuillonDictionaryTranslationEngine() : OfflineBaseDictionaryTranslationEngine(DictionaryEngineType::Quillon) {}

    Result<QString> dictionaryWithString(const LookupRequest& request) const override;
    Result<QString> translationWithString(const LookupRequest& request) const override;

    QString dictionaryHTMLHeaderFileName() const override { return "Header_Quillon"; }

private:
    QString fileNameOfPlist() const override { return "QuillonEngine"; }
    bool hasData(const DictionaryDataSourceRepository& repository, const QString& fromLanguage,
                 const QString& toLanguage) const override;
};

}  // namespace pg
