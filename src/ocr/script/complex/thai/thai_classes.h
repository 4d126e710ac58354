#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ocr/script/glyph/class_table.h"

// Thai writes vowel signs and tone marks above and below a consonant. Such a stack is one glyph and has one class.
namespace pg::ocr::script::thai {

inline constexpr char16_t kNikhahit = u'\u0E4D';  // the ring of "ำ"

constexpr bool is_thai(char16_t code) {
    return code >= u'ก' && code <= u'๛';
}
constexpr bool is_consonant(char16_t code) {
    return code >= u'ก' && code <= u'ฮ';
}
constexpr bool is_leading_vowel(char16_t code) {
    return code >= u'เ' && code <= u'ไ';
}
constexpr bool is_following_vowel(char16_t code) {
    return is_one_of(code, u"ะาำๅๆ");
}
constexpr bool is_tone_mark(char16_t code) {
    return code >= u'\u0E48' && code <= u'\u0E4B';
}
constexpr bool is_lower_mark(char16_t code) {
    return code >= u'\u0E38' && code <= u'\u0E3A';
}
constexpr bool is_upper_mark(char16_t code) {
    return code == u'\u0E31' || (code >= u'\u0E34' && code <= u'\u0E37') || (code >= u'\u0E47' && code <= u'\u0E4E');
}

// The 169 single characters, then the 940 stacks.
const ClassTable& thai_classes();

// The marks of a sequence that stand above its consonant.
std::u16string_view upper_marks(std::u16string_view sequence);

// The consonant with a silenced "i" above it.
inline std::u16string with_silenced_vowel(char16_t consonant) {
    return {consonant, u'\u0E34', u'\u0E4C'};
}

// Appends a glyph's characters as they are spelt: a ring and the "า" after it are "ำ", and "เ" twice is "แ".
void append_recomposed(std::u16string& text, std::u16string_view sequence);

// The second model reads the marks above a consonant by themselves. It answers, for each set of marks, the first class
// that has just those.
const std::vector<ClassId>& mark_carriers();
std::optional<ClassId> carrier_of(std::u16string_view marks);

}  // namespace pg::ocr::script::thai
