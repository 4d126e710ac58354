#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pg::ocr::cjk {

// A letter of Hangul, written as itself: u'ㄱ', u'ㅏ'.
using Jamo = char16_t;

// How a syllable's letters are arranged. The tens digit is their number.
enum class SyllableLayout : std::uint8_t {
    Other = 0,                 // a compound vowel over two finals
    Vertical = 21,             // 가
    Horizontal = 22,           // 고
    Compound = 31,             // 과
    HorizontalFinal = 32,      // 곡
    VerticalFinal = 33,        // 각
    VerticalTwoFinals = 41,    // 값
    CompoundFinal = 42,        // 곽
    HorizontalTwoFinals = 43,  // 곬
};

// How one syllable is built. Position 1 is the initial consonant, and the other letters follow in writing order; a
// compound vowel is its horizontal part and then its vertical part. Unused positions hold 0.
struct JamoRecord {
    static constexpr int kSize = 6;

    SyllableLayout layout = SyllableLayout::Other;
    std::array<Jamo, kSize - 1> letters{};

    int letter_count() const { return static_cast<int>(layout) / 10; }
    Jamo at(int position) const { return letters[position - 1]; }
    Jamo initial() const { return at(1); }
    Jamo vowel() const { return at(2); }

    // From U+AC00 to U+D7A3.
    static JamoRecord of_syllable(char16_t syllable);

    static JamoRecord from_bytes(std::span<const std::uint8_t, kSize> bytes);
    std::array<std::uint8_t, kSize> bytes() const;
};

}  // namespace pg::ocr::cjk
