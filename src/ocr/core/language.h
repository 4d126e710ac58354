#pragma once

#include <cstdint>
#include <optional>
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

struct LanguageProfile;

// What the rules ask of a language is in its profile (ocr/core/language_profile.h), which only the files that read it
// include, so that a change to it rebuilds only those.

std::optional<Language> language_from_tag(std::string_view tag);

// Latin-1 for a code that names no language.
CodePage code_page_of(Language language);

bool is_chinese(Language language);
bool is_cjk(Language language);
bool is_west_european(Language language);
bool is_east_european(Language language);
// The recognisers of these languages answer in UTF-16 rather than in a code page.
bool uses_unicode(Language language);
bool is_right_to_left(Language language);

}  // namespace pg::ocr
