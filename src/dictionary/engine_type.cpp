/*
 * Translates between engine types and the string keys of their names, in both directions, by
 * searching one table.
 */
#include "dictionary/engine_type.h"

namespace pg {
namespace {

using enum DictionaryEngineType;

// Each type and each key stands here once, so Google gives "MLS_Google" and that gives Google
// again. None has no row: its name is empty, and an empty name leads back to None.
constexpr std::pair<DictionaryEngineType, const char*> kEngineNames[] = {
    {Bing, "MLS_Bing"},         {Google, "MLS_Google"},   {Yahoo, "MLS_Yahoo"},
    {Baidu, "MLS_Baidu"},       {Quillon, "MLS_Quillon"}, {VantaRex, "MLS_VantaRex"},
    {Meridex, "MLS_Meridex"},   {Collins, "MLS_Collins"}, {DefaultOnline, "MLS_OnlineDictionary"},
    {StarDict, "MLS_StarDict"}, {Lingoes, "MLS_Lingoes"}, {TextToSpeech, "MLS_TextToSpeech"},
};

}  // namespace

QString engineNameFromEngineType(DictionaryEngineType type) {
    for (const auto& [candidate, name] : kEngineNames)
        if (candidate == type) return name;
    return {};
}

DictionaryEngineType engineTypeFromEngineName(const QString& name) {
    for (const auto& [type, candidate] : kEngineNames)
        if (name == candidate) return type;
    return None;
}

}  // namespace pg
