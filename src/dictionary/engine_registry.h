#pragma once

#include <memory>
#include <vector>

#include "dictionary/engine.h"
#include "platform/user_defaults.h"

namespace pg {

// One engine of every type that has one. The online engines read their addresses and credentials from the settings.
std::vector<std::unique_ptr<BaseDictionaryTranslationEngine>> makeEngines(const UserDefaults& settings);

}  // namespace pg
