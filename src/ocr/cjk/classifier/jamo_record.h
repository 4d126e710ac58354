#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pg::ocr::cjk {

// The letters of Hangul, by the numbers that the Korean model stores.
// clang-format off
enum class Jamo : std::uint8_t {
    // One stem: ㅑ ㅏ ㅣ ㅓ ㅕ. Two stems: ㅐ ㅒ ㅖ ㅔ.
    Ya = 0, A, I, Eo, Yeo, Ae, Yae, Ye, E,
    // ㅗ ㅛ ㅡ ㅜ ㅠ
    O = 20, Yo, Eu, U, Yu,
    // ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅅ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ
    Giyeok = 40, Nieun, Digeut, Rieul, Mieum, Bieup, Siot, Ieung, Jieut, Chieut, Kieuk, Tieut, Pieup, Hieut,
    // ㄲ ㄸ ㅃ ㅆ ㅉ
    SsangGiyeok, SsangDigeut, SsangBieup, SsangSiot, SsangJieut,
};
// clang-format on

// Lets a rule write a letter as itself: jamo(u'ㅏ'). The letter must be one of those above.
constexpr Jamo jamo(char16_t letter) {
    constexpr std::array<const char16_t*, 3> kRows{u"ㅑㅏㅣㅓㅕㅐㅒㅖㅔ", u"ㅗㅛㅡㅜㅠ",
                                                   u"ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎㄲㄸㅃㅆㅉ"};
    for (int row = 0;; ++row)
        for (int i = 0; kRows.at(row)[i] != 0; ++i)
            if (kRows[row][i] == letter) return static_cast<Jamo>(20 * row + i);
}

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
// compound vowel is its horizontal part and then its vertical part.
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
