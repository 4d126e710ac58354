#pragma once

#include <string>
#include <string_view>

#include "ocr/core/code_page.h"

// ASCII tests, case-blind comparisons and character classes of engine codes. Engine strings are std::u16string
// and std::string, which bring length, copying and plain comparison with them.
namespace pg::ocr {

constexpr bool is_ascii_upper(int code) {
    return code >= 'A' && code <= 'Z';
}
constexpr bool is_ascii_lower(int code) {
    return code >= 'a' && code <= 'z';
}
constexpr bool is_latin_letter(int code) {
    return is_ascii_upper(code) || is_ascii_lower(code);
}
constexpr bool is_digit(int code) {
    return code >= '0' && code <= '9';
}
constexpr bool is_letter_or_digit(int code) {
    return is_latin_letter(code) || is_digit(code);
}
constexpr bool is_ascii_punct(int code) {
    return code > ' ' && code <= '~' && !is_letter_or_digit(code);
}
constexpr bool is_byte_symbol(int code) {
    return code < 256 && !is_letter_or_digit(code);
}

template <typename Char>
constexpr Char to_ascii_upper(Char code) {
    return is_ascii_lower(code) ? static_cast<Char>(code - 'a' + 'A') : code;
}
template <typename Char>
constexpr Char to_ascii_lower(Char code) {
    return is_ascii_upper(code) ? static_cast<Char>(code - 'A' + 'a') : code;
}

template <typename Char>
[[nodiscard]] std::basic_string<Char> ascii_lower(std::basic_string<Char> text) {
    for (Char& unit : text) unit = to_ascii_lower(unit);
    return text;
}

// Negative, 0 or positive, with ASCII capitals read as small letters.
int compareFold16(std::u16string_view a, std::u16string_view b);

// -1, 0 or 1 over at most `n` units. Two ASCII letters are compared as capitals and anything else by value, so a
// letter sorts against "[\]^_`" differently here than in compareFold16.
int compareNFold16(std::u16string_view a, std::u16string_view b, std::size_t n);

constexpr bool is_big5_trail(int trail) {
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
}
constexpr bool is_euc_trail(int trail) {
    return trail >= 0xA1 && trail <= 0xFE;
}

constexpr bool class_big5_hanzi(Code code) {
    const int lead = lead_byte(code);
    return ((lead >= 0xA4 && lead <= 0xC6) || (lead >= 0xC9 && lead <= 0xF9)) && is_big5_trail(trail_byte(code));
}
// Also true of the ideographs under the lead bytes A7 and A8.
constexpr bool class_big5_symbol(Code code) {
    const int lead = lead_byte(code);
    const bool symbol_row =
        (lead >= 0xA1 && lead <= 0xA3) || lead == 0xA7 || lead == 0xA8 || lead == 0xC7 || lead == 0xC8;
    return symbol_row && is_big5_trail(trail_byte(code));
}
constexpr bool class_gb_hanzi(Code code) {
    return lead_byte(code) >= 0xB0 && lead_byte(code) <= 0xF7 && is_euc_trail(trail_byte(code));
}
constexpr bool class_gb_symbol(Code code) {
    return lead_byte(code) >= 0xA1 && lead_byte(code) <= 0xAF && is_euc_trail(trail_byte(code));
}
constexpr bool class_sjis_kanji(Code code) {
    return lead_first(code) >= 0x83A0;
}
constexpr bool class_sjis_symbol(Code code) {
    return lead_first(code) >= 0x813F && lead_first(code) <= 0x829E;
}
constexpr bool class_ksc_hangul(Code code) {
    return lead_first(code) >= 0xB0A1;
}
constexpr bool class_ksc_symbol(Code code) {
    return lead_first(code) >= 0xA1A1 && lead_first(code) <= 0xA3AF;
}

}  // namespace pg::ocr
