#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ocr/core/code_page.h"

namespace pg::ocr {

// The values are the language codes of the mode word.
enum class Language : std::uint8_t {
    None = 0,
    ChineseTraditional = 1,
    ChineseSimplified = 2,
    Japanese = 3,
    Korean = 4,
    English = 5,
    French = 6,
    German = 7,
    Dutch = 8,
    Italian = 9,
    Spanish = 10,
    Swedish = 11,
    Portuguese = 12,
    Norwegian = 13,
    Danish = 14,
    Finnish = 15,
    Turkish = 16,
    Russian = 17,
    Polish = 18,
    Hungarian = 19,
    Slovenian = 20,
    Romanian = 21,
    Czech = 22,
    Slovak = 23,
    Croatian = 24,
    Greek = 25,
    Indonesian = 27,
    Arabic = 28,
    Vietnamese = 30,
    Malay = 31,
    Thai = 32,
    Hindi = 33,
};

// Languages of one script share a recogniser.
enum class Script : std::uint8_t {
    Chinese,
    Japanese,
    Korean,
    English,
    WestEuropean,
    Turkish,
    Russian,
    EastEuropean,
    Greek,
    Arabic,
    Vietnamese,
    Thai,
    Devanagari,
};

struct LanguageInfo {
    Language language;
    std::string_view name;  // "ChineseTraditional", "English"
    std::string_view tag;   // "zh-Hant", "en"
    Script script;
    CodePage code_page;
};

// All 31, in the order of their codes.
std::span<const LanguageInfo> all_languages();

// Null for a code that names no language.
const LanguageInfo* language_info(Language language);
std::optional<Language> language_from_tag(std::string_view tag);

// Latin-1 for a code that names no language.
CodePage code_page_of(Language language);

constexpr bool is_chinese(Language language) {
    return language == Language::ChineseTraditional || language == Language::ChineseSimplified;
}
constexpr bool is_cjk(Language language) {
    return language >= Language::ChineseTraditional && language <= Language::Korean;
}
constexpr bool is_west_european(Language language) {
    return language >= Language::French && language <= Language::Finnish;
}
constexpr bool is_east_european(Language language) {
    return language >= Language::Polish && language <= Language::Croatian;
}
// The recognisers of these languages answer in UTF-16 rather than in a code page.
constexpr bool uses_unicode(Language language) {
    return language == Language::Arabic || language == Language::Vietnamese || language == Language::Thai ||
           language == Language::Hindi;
}

}  // namespace pg::ocr
