#include "ocr/core/character_classes.h"

namespace pg::ocr {
namespace {

char16_t unit_at(std::u16string_view text, std::size_t i) {
    return i < text.size() ? text[i] : u'\0';
}

int double_byte_class(bool is_symbol, bool is_main_script) {
    if (is_symbol) return char_bits::kCjkSymbol;
    return is_main_script ? char_bits::kMainScript : 0;
}

}  // namespace

int compareFold16(std::u16string_view a, std::u16string_view b) {
    for (std::size_t i = 0;; ++i) {
        const int difference = to_ascii_lower(unit_at(a, i)) - to_ascii_lower(unit_at(b, i));
        if (difference != 0 || unit_at(a, i) == 0) return difference;
    }
}

int compareNFold16(std::u16string_view a, std::u16string_view b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        char16_t left = unit_at(a, i);
        char16_t right = unit_at(b, i);
        if (is_latin_letter(left) && is_latin_letter(right)) {
            left = to_ascii_upper(left);
            right = to_ascii_upper(right);
        }
        if (left != right) return left < right ? -1 : 1;
        if (left == 0) break;
    }
    return 0;
}

int class_bit_of(Code code, CodePage page) {
    if (is_ascii_punct(code)) return char_bits::kPunctuation;
    if (is_ascii_upper(code)) return char_bits::kUpper;
    if (is_ascii_lower(code)) return char_bits::kLower;
    if (is_digit(code)) return char_bits::kDigit;
    if (code < 256) return 0;
    switch (page) {
        case CodePage::Big5: return double_byte_class(class_big5_symbol(code), class_big5_hanzi(code));
        case CodePage::Gb2312: return double_byte_class(class_gb_symbol(code), class_gb_hanzi(code));
        case CodePage::ShiftJis: return double_byte_class(class_sjis_symbol(code), class_sjis_kanji(code));
        case CodePage::KsX1001: return double_byte_class(class_ksc_symbol(code), class_ksc_hangul(code));
        default: return 0;
    }
}

}  // namespace pg::ocr
