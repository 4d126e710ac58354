#pragma once

#include <QStringList>

#include "dictionary/engine_type.h"

namespace pg {

// A language has two spellings. Screens and preferences use its identifier, "MLS_Japanese(Landscape)", which is also
// the key of its display name; stored phrases use its code, "ja_Landscape". Chinese and Japanese as source languages
// carry the orientation of the print. Every conversion answers a text that it does not know unchanged.
class UniversalLanguageIDTranslateController {
public:
    // "zh-TW_Landscape" -> "MLS_ChineseTraditional(Landscape)", and back.
    static QString mLSLanguageIDbyVXLanguageID(const QString& code);
    static QString vxLanguageIDbyMLSLanguageID(const QString& identifier);

    // The code without orientation, from an English name ("Afrikaans"), an identifier or a code ("ja-Ver").
    static QString languageIDbyLanguageID(const QString& language);

    // Adds the orientation to the identifiers of Chinese and Japanese.
    static QString landscapeMLSLanguageIDFromProtoLanguage(const QString& identifier);
    static QString portraitMLSLanguageIDFromProtoLanguage(const QString& identifier);
    // Takes it off again.
    static QString protoLanguageCodeFromMLSLanguageID(const QString& identifier);

    // The identifiers of all known languages, without orientation.
    static QStringList protoLanguages();

    static TranslateSourceType dataSourceTypeFromEngineType(DictionaryEngineType type);
    static DictionaryEngineType dictionaryEngineTypeFromDataSourceType(TranslateSourceType source);
    static DictionaryEngineType translationEngineTypeFromDataSourceType(TranslateSourceType source);
};

using LanguageIDs = UniversalLanguageIDTranslateController;

}  // namespace pg
