#pragma once

#include <cstdint>

namespace pg::ocr {

// What a word list says about a word.
enum class Lookup {
    Found,
    NotFound,
    // The list cannot judge: it is not loaded, or it holds no word of that length.
    Unsearchable,
};

// Parts of speech of an English word. As a mask, a word passes when it has any of the bits.
using WordCategoryBits = std::uint16_t;

inline constexpr WordCategoryBits kNoun = 1;
inline constexpr WordCategoryBits kAdjective = 2;
inline constexpr WordCategoryBits kVerb = 4;
inline constexpr WordCategoryBits kOtherCategory = 8;
inline constexpr WordCategoryBits kAnyCategory = 0xFFFF;

}  // namespace pg::ocr
