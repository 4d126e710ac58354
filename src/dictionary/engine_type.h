#pragma once

#include <QString>

namespace pg {

// The numbers are stored in the preferences.
enum class DictionaryEngineType {
    None = 0,
    Bing = 1,  // a name in old records; there is no such engine
    Google = 2,
    Yahoo = 3,  // likewise
    Baidu = 4,
    Quillon = 5,
    VantaRex = 6,  // the word database
    Meridex = 7,
    Collins = 8,  // the bilingual databases
    DefaultOnline = 9,
    StarDict = 10,
    Lingoes = 11,
    TextToSpeech = 12,
};

// Where a phrase was looked up. The numbers are stored in history, bookmarks and export files.
enum class TranslateSourceType {
    Google = 0,
    Yahoo = 1,
    Bing = 2,
    Naver = 3,
    Offline = 4,  // the word database
    Meridex = 5,
    Collins = 6,
    Oxford = 7,
    Quillon = 8,
    Baidu = 9,
    StarDict = 10,
    Lingoes = 11,
};

// The engines of imported dictionaries, which are chosen by identifier and not by a pair of languages.
constexpr bool isSpecialDictionaryEngine(DictionaryEngineType type) {
    return type == DictionaryEngineType::StarDict || type == DictionaryEngineType::Lingoes;
}

// The key of the engine's name in the default strings table, such as "MLS_Google"; empty for an unknown type.
QString engineNameFromEngineType(DictionaryEngineType type);

// None for an unknown key.
DictionaryEngineType engineTypeFromEngineName(const QString& name);

}  // namespace pg
