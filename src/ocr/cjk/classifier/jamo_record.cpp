/*
 * Takes Hangul syllables apart by arithmetic on their code points, and turns the resulting records
 * into six bytes and back. Both byte directions use the same letter rows, so a change to them
 * changes the meaning of stored numbers. The layout goes first, because its tens digit tells how
 * many letters to read.
 */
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
// Entry 0 means no final. The length of an entry is its number of finals, so ㄱㅅ counts as two and
// ㄲ as one.
constexpr std::array<std::u16string_view, 28> kFinals{u"",     u"ㄱ",   u"ㄲ",   u"ㄱㅅ", u"ㄴ",   u"ㄴㅈ", u"ㄴㅎ",
                                                      u"ㄷ",   u"ㄹ",   u"ㄹㄱ", u"ㄹㅁ", u"ㄹㅂ", u"ㄹㅅ", u"ㄹㅌ",
                                                      u"ㄹㅍ", u"ㄹㅎ", u"ㅁ",   u"ㅂ",   u"ㅂㅅ", u"ㅅ",   u"ㅆ",
                                                      u"ㅇ",   u"ㅈ",   u"ㅊ",   u"ㅋ",   u"ㅌ",   u"ㅍ",   u"ㅎ"};

// The model numbers the letters of each row from a multiple of twenty.
constexpr std::size_t kRowStride = 20;
constexpr std::u16string_view kHorizontalVowels = u"ㅗㅛㅡㅜㅠ";
// A letter's number is 20 times its row plus its place: ㄱ is 40 and ㅎ is 53. A row longer than 20
// would run into the next one's numbers.
constexpr std::array<std::u16string_view, 3> kLetterRows{u"ㅑㅏㅣㅓㅕㅐㅒㅖㅔ", kHorizontalVowels,
                                                         u"ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎㄲㄸㅃㅆㅉ"};

std::uint8_t number_of(Jamo letter) {
    for (std::size_t row = 0; row < kLetterRows.size(); ++row)
        if (const std::size_t place = kLetterRows[row].find(letter); place != std::u16string_view::npos)
            return static_cast<std::uint8_t>(row * kRowStride + place);
    // Unused positions end here. ㅑ has number 0 as well, so a reader must go by the letter count
    // to tell them apart.
    return 0;
}

Jamo letter_of(std::uint8_t number) {
    const std::size_t row = number / kRowStride;
    const std::size_t place = number % kRowStride;
    return row < kLetterRows.size() && place < kLetterRows[row].size() ? kLetterRows[row][place] : Jamo{};
}

// `finals` is 0, 1 or 2 and indexes the arrays directly.
SyllableLayout layout_of(std::u16string_view vowel, std::size_t finals) {
    using enum SyllableLayout;
    if (vowel.size() == 2) return std::array{Compound, CompoundFinal, Other}[finals];
    if (kHorizontalVowels.find(vowel[0]) != vowel.npos)
        return std::array{Horizontal, HorizontalFinal, HorizontalTwoFinals}[finals];
    return std::array{Vertical, VerticalFinal, VerticalTwoFinals}[finals];
}

}  // namespace

JamoRecord JamoRecord::of_syllable(char16_t syllable) {
    // For 곽 the number is 253: 253 % 28 = 1 is the final ㄱ, 253 / 28 = 9 the vowel ㅗㅏ, and 9 / 21
    // = 0 the initial ㄱ.
    const std::size_t number = syllable - u'가';
    const std::u16string_view final = kFinals[number % kFinals.size()];
    const std::u16string_view vowel = kVowels[number / kFinals.size() % kVowels.size()];
    JamoRecord record{.layout = layout_of(vowel, final.size())};
    // The letters stay 0, in keeping with this layout's letter count of 0.
    if (record.layout == SyllableLayout::Other) return record;

    std::u16string spelling(1, kInitials[number / kFinals.size() / kVowels.size()]);
    std::ranges::copy(spelling.append(vowel).append(final), record.letters.begin());
    return record;
}

JamoRecord JamoRecord::from_bytes(std::span<const std::uint8_t, kSize> bytes) {
    JamoRecord record;
    // Lets through at most five letters, so the subspan stays within the six bytes. From 60 up the
    // layout remains Other and no letters are read.
    if (bytes[0] / 10 < kSize) record.layout = static_cast<SyllableLayout>(bytes[0]);
    std::ranges::transform(bytes.subspan(1, record.letter_count()), record.letters.begin(), letter_of);
    return record;
}

std::array<std::uint8_t, JamoRecord::kSize> JamoRecord::bytes() const {
    std::array<std::uint8_t, kSize> bytes{static_cast<std::uint8_t>(layout)};
    std::ranges::transform(letters, bytes.begin() + 1, number_of);
    return bytes;
}

}  // namespace pg::ocr::cjk
