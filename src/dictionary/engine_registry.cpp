#include "dictionary/engine_registry.h"

#include "dictionary/online/online_engine.h"

namespace pg {

std::vector<std::unique_ptr<BaseDictionaryTranslationEngine>> makeEngines(const UserDefaults& settings) {
    std::vector<std::unique_ptr<BaseDictionaryTranslationEngine>> engines;
    for (const auto type :
         {DictionaryEngineType::Google, DictionaryEngineType::Baidu, DictionaryEngineType::DefaultOnline})
        engines.push_back(std::make_unique<OnlineTranslationEngine>(type, settings));
    return engines;
}

}  // namespace pg
