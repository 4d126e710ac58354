#pragma once

#include <QString>

#include "dictionary/engine_type.h"

namespace pg {

// One looked-up phrase, on its way from recognition to display, history and bookmarks, whose records extend it.
struct PGDictionaryPhraseModel {
    QString sourcePhrase;
    QString targetPhrase;
    QString sourceLanguage;  // a code, such as "en" or "zh-TW_Landscape"
    QString targetLanguage;  // empty for a phrase of an imported dictionary
    QString sourcePhonetic;
    QString targetPhonetic;
    TranslateSourceType translateSourceType = TranslateSourceType::Google;
    QString specialDictionaryName;  // the imported dictionary that answered
    QString optionString;           // the entry as styled HTML
    int searchCount = 1;

    bool operator==(const PGDictionaryPhraseModel&) const = default;
};

}  // namespace pg
