#include "ocr/cjk/classifier/jamo_record.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace pg::ocr::cjk {
namespace {

// In the order by which Unicode numbers the syllables.
constexpr std::u16string_view kInitials = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
constexpr std::array<std::u16string_view, 21> kVowels{u"ㅏ",   u"ㅐ",   u"ㅑ",   u"ㅒ",   u"ㅓ",   u"ㅔ",   u"ㅕ",
                                                      u"ㅖ",   u"ㅗ",   u"ㅗㅏ", u"ㅗㅐ", u"ㅗㅣ", u"ㅛ",   u"ㅜ",
                                                      u"ㅜㅓ", u"ㅜㅔ", u"ㅜㅣ", u"ㅠ",   u"ㅡ",   u"ㅡㅣ", u"ㅣ"};
constexpr std::array<std::u16string_view, 28> kFinals{u"",     u"ㄱ",   u"ㄲ",   u"ㄱㅅ", u"ㄴ",   u"ㄴㅈ", u"ㄴㅎ",
                                                      u"ㄷ",   u"ㄹ",   u"ㄹㄱ", u"ㄹㅁ", u"ㄹㅂ", u"ㄹㅅ", u"ㄹㅌ",
                                                      u"ㄹㅍ", u"ㄹㅎ", u"ㅁ",   u"ㅂ",   u"ㅂㅅ", u"ㅅ",   u"ㅆ",
                                                      u"ㅇ",   u"ㅈ",   u"ㅊ",   u"ㅋ",   u"ㅌ",   u"ㅍ",   u"ㅎ"};

SyllableLayout layout_of(std::u16string_view vowel, std::size_t finals) {
    using enum SyllableLayout;
    if (vowel.size() == 2) return std::array{Compound, CompoundFinal, Other}[finals];
    if (jamo(vowel[0]) >= Jamo::O) return std::array{Horizontal, HorizontalFinal, HorizontalTwoFinals}[finals];
    return std::array{Vertical, VerticalFinal, VerticalTwoFinals}[finals];
}

}  // namespace

JamoRecord JamoRecord::of_syllable(char16_t syllable) {
    const std::size_t number = syllable - u'가';
    const std::u16string_view final = kFinals[number % kFinals.size()];
    const std::u16string_view vowel = kVowels[number / kFinals.size() % kVowels.size()];
    JamoRecord record{.layout = layout_of(vowel, final.size())};
    if (record.layout == SyllableLayout::Other) return record;

    std::u16string spelling(1, kInitials[number / kFinals.size() / kVowels.size()]);
    std::ranges::transform(spelling.append(vowel).append(final), record.letters.begin(), jamo);
    return record;
}

JamoRecord JamoRecord::from_bytes(std::span<const std::uint8_t, kSize> bytes) {
    JamoRecord record;
    if (bytes[0] / 10 < kSize) record.layout = static_cast<SyllableLayout>(bytes[0]);
    std::ranges::transform(bytes.subspan(1), record.letters.begin(), [](std::uint8_t byte) { return Jamo{byte}; });
    return record;
}

std::array<std::uint8_t, JamoRecord::kSize> JamoRecord::bytes() const {
    std::array<std::uint8_t, kSize> bytes{static_cast<std::uint8_t>(layout)};
    std::ranges::transform(letters, bytes.begin() + 1, [](Jamo letter) { return static_cast<std::uint8_t>(letter); });
    return bytes;
}

}  // namespace pg::ocr::cjk
