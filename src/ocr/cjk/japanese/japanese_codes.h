#pragma once

// Kinds of Shift-JIS code.

#include <array>

#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/line/code_kinds.h"

namespace pg::ocr::cjk {

// Brackets as vertical text prints them. The code set has none, so the classifier answers these stand-ins.
inline constexpr Code kTurnedOpener = sjis(u'⌒');                    // ︵
inline constexpr Code kTurnedCloser = sjis(u'∂');                    // ︶
inline constexpr Code kTurnedOpenCorner = sjis(u'¬');                // ﹁
inline constexpr Code kTurnedCloseCorner = double_byte(0x81, 0xC7);  // ﹂
// The telephone sign, which has a class of its own but no character.
inline constexpr Code kTelephoneMark = double_byte(0x88, 0x41);

// The kanji numerals, and what they are taken for.
inline constexpr auto kNumerals = sjis(u"一二三四五六七八九0oOニハ〇");

inline constexpr auto kLookalikeKatakana = sjis(u"エオカセタトニヌハヒホロ");
inline constexpr auto kLookalikeKanji = sjis(u"工才力七夕卜二又八匕木口");

// The code of `to` that stands where `code` stands in `from`, or 0.
template <std::size_t N>
constexpr Code counterpart(Code code, const std::array<Code, N>& from, const std::array<Code, N>& to) {
    for (std::size_t i = 0; i < N; ++i)
        if (from[i] == code) return to[i];
    return kNoCode;
}

constexpr bool in_range(Code code, Code first, Code last) {
    return is_double_byte(code) && lead_first(code) >= lead_first(first) && lead_first(code) <= lead_first(last);
}

constexpr bool is_hiragana(Code code) {
    return in_range(code, sjis(u'ぁ'), sjis(u'ん'));
}
constexpr bool is_katakana(Code code) {
    return in_range(code, sjis(u'ァ'), sjis(u'ヶ'));
}
constexpr bool is_kanji(Code code) {
    return is_double_byte(code) && lead_first(code) >= lead_first(sjis(u'亜'));
}
// Past the last full-size kana.
constexpr bool is_beyond_kana(Code code) {
    return is_double_byte(code) && lead_first(code) > lead_first(sjis(u'ヴ'));
}

// By the row of the code set, which is the first byte.
inline constexpr int kMarkRow = lead_byte(sjis(u'。'));
inline constexpr int kHiraganaRow = lead_byte(sjis(u'あ'));
inline constexpr int kKatakanaRow = lead_byte(sjis(u'ア'));
inline constexpr int kFirstKanjiRow = lead_byte(sjis(u'亜'));

constexpr bool is_katakana_led(Code code) {
    return lead_byte(code) == kKatakanaRow;
}
constexpr bool is_kana_led(Code code) {
    return lead_byte(code) == kHiraganaRow || is_katakana_led(code);
}
constexpr bool is_kana_or_mark(Code code) {
    return lead_byte(code) == kMarkRow || is_kana_led(code);
}
constexpr bool is_kanji_led(Code code) {
    return lead_byte(code) >= kFirstKanjiRow;
}
constexpr bool is_led_past_kana(Code code) {
    return lead_byte(code) > kKatakanaRow;
}

constexpr bool is_numeral(Code code) {
    return contains(kNumerals, code);
}
constexpr bool is_dash(Code code) {
    return code == '-' || code == sjis(u'一');
}
constexpr bool is_two(Code code) {
    return contains(sjis(u"二ニ"), code);
}
constexpr bool is_eight(Code code) {
    return contains(sjis(u"八ハ"), code);
}
constexpr bool is_corner_bracket(Code code) {
    return contains(sjis(u"「」"), code);
}
constexpr bool is_number_mark(Code code) {
    return code == sjis(u'〒') || code == kTelephoneMark;
}
constexpr bool is_turned_bracket(Code code) {
    return code == kTurnedOpener || code == kTurnedCloser || code == kTurnedOpenCorner || code == kTurnedCloseCorner;
}

}  // namespace pg::ocr::cjk
