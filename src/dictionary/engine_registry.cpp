/*
 * Builds a new set of nine engines at each call and hands them to the caller, who owns them. The
 * three online types share one class and differ in the type they are given; each offline engine
 * has a class of its own. Bing, Yahoo and TextToSpeech have names among the types but get no
 * engine here, so a search of the result by type must allow for a miss.
 */
#include "dictionary/engine_registry.h"

#include "dictionary/offline/bilingual_engine.h"
#include "dictionary/offline/lingoes/lingoes_engine.h"
#include "dictionary/offline/meridex/meridex_engine.h"
#include "dictionary/offline/quillon/quillon_engine.h"
#include "dictionary/offline/stardict/stardict_engine.h"
#include "dictionary/offline/word_database_engine.h"
#include "dictionary/online/online_engine.h"

namespace pg {

std::vector<std::unique_ptr<BaseDictionaryTranslationEngine>> makeEngines(const UserDefaults& settings) {
    std::vector<std::unique_ptr<BaseDictionaryTranslationEngine>> engines;
    for (const auto type :
         {DictionaryEngineType::Google, DictionaryEngineType::Baidu, DictionaryEngineType::DefaultOnline})
        engines.push_back(std::make_unique<OnlineTranslationEngine>(type, settings));
    engines.push_back(std::make_unique<QuillonDictionaryTranslationEngine>());
    engines.push_back(std::make_unique<MeridexDictionaryTranslationEngine>());
    engines.push_back(std::make_unique<VantaRexDictionaryTranslationEngine>());
    // The one offline engine here that is given the settings too.
    engines.push_back(std::make_unique<CollinsDictionaryTranslationEngine>(settings));
    engines.push_back(std::make_unique<StarDictDictionaryTranslationEngine>());
    engines.push_back(std::make_unique<LingoesDictionaryTranslationEngine>());
    return engines;
}

}  // namespace pg
