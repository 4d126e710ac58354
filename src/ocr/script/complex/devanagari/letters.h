#pragma once

#include <string_view>

// The characters that the rules speak of. Combining signs have names, since they cannot be shown alone.
namespace pg::ocr::script::devanagari {

inline constexpr char16_t kCandrabindu = u'\u0901';
inline constexpr char16_t kAnusvara = u'\u0902';
inline constexpr char16_t kVisarga = u'\u0903';
inline constexpr char16_t kNukta = u'\u093C';
inline constexpr char16_t kSignAa = u'\u093E';
inline constexpr char16_t kSignI = u'\u093F';
inline constexpr char16_t kSignIi = u'\u0940';
inline constexpr char16_t kSignUu = u'\u0942';
inline constexpr char16_t kSignEnglishO = u'\u0949';
inline constexpr char16_t kVirama = u'\u094D';
inline constexpr char16_t kNonJoiner = u'\u200C';
inline constexpr char16_t kJoiner = u'\u200D';  // after a virama it makes a half form
inline constexpr char16_t kDanda = u'।';
inline constexpr char16_t kDoubleDanda = u'॥';

inline constexpr std::u16string_view kReph = u"र्";
inline constexpr std::u16string_view kHalfForm = u"\u094D\u200D";
inline constexpr std::u16string_view kRakar = u"\u094Dर";

constexpr bool in_range(char16_t code, char16_t first, char16_t last) {
    return code >= first && code <= last;
}
constexpr bool is_consonant(char16_t code) {
    return in_range(code, u'क', u'ह') || in_range(code, u'\u0958', u'\u095F') ||
           (in_range(code, u'\u0978', u'\u097F') && code != u'\u097D');
}
// The vowel signs that are drawn with a stem after their consonant.
constexpr bool is_stem_sign(char16_t code) {
    return code == kSignAa || code == kSignIi || in_range(code, u'\u0949', u'\u094C') || code == u'\u094F';
}

}  // namespace pg::ocr::script::devanagari
