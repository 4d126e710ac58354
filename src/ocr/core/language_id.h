#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ocr/core/mode_mask.h"

// Screens and preferences name OCR languages by identifiers such as "MLS_English" and "MLS_Japanese(Portrait)",
// which are also the keys of the languages' display names.
namespace pg::ocr {

// The display name of a key; anything that is not a key comes back unchanged.
using Localiser = std::function<std::string(std::string_view key)>;

// The mode word for a display name or an identifier; 0 when nothing matches.
ModeMask modeMaskFromString(std::string_view name, const Localiser& localise);

// Nothing when the mode names no language.
std::optional<std::string> stringFromModeMask(ModeMask mode);

// English for an identifier that is not among the available languages.
ModeMask modeMaskFromLanguageID(std::string_view identifier);

const std::map<std::string, ModeMask, std::less<>>& dictionaryOfAvailableOCRLanguages();
const std::vector<std::string>& arrayOfAvailableOCRLanguages();  // sorted

enum class DocumentAnalysisLanguage { Alphabetic = 1, Cjk = 2 };
DocumentAnalysisLanguage documentAnalysisLanguageByModeMask(ModeMask mode);

}  // namespace pg::ocr
