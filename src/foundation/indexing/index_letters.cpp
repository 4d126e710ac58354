/*
 * Finds the letter under which a character is filed, first as a place in an alphabet and then as
 * the letter at that place. Chinese characters and Hanja get their values from the ideograph
 * tables, while Hangul and Thai are worked out from the character codes and the alphabets here.
 * The alias functions build on the index functions, so both agree, and no value means that the
 * character belongs under no letter.
 */
#include "foundation/indexing/index_letters.h"

#include "foundation/indexing/ideograph_tables.h"

namespace pg::indexing {
namespace {

constexpr QStringView kPinyinLetters = u"abcdefghijklmnopqrstuvwxyz";
constexpr QStringView kHangulInitials = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
constexpr QStringView kThaiLeadingVowels = u"เแโใไ";
constexpr char16_t kFirstLeadingJamo = 0x1100;
constexpr char16_t kLastLeadingJamo = 0x1112;
constexpr char16_t kEndOfSyllableBlock = 0xD7AF;
constexpr int kSyllablesPerInitial = 588;

bool isBetween(char16_t character, char16_t first, char16_t last) {
    return character >= first && character <= last;
}

std::optional<int> placeIn(QStringView alphabet, QChar letter) {
    const auto place = static_cast<int>(alphabet.indexOf(letter));
    return place < 0 ? std::nullopt : std::optional(place);
}

std::optional<char16_t> letterAt(QStringView alphabet, std::optional<int> place) {
    // A place from the data file may lie past the alphabet's end; it then counts as no letter.
    if (!place || *place >= alphabet.size()) return std::nullopt;
    return alphabet[*place].unicode();
}

}  // namespace

std::optional<int> CjkIndexLetterCode(char16_t character, CjkStyle style) {
    switch (style) {
        case CjkStyle::Zhuyin:
            // A Zhuyin letter is filed under itself; only other characters need the table.
            if (const std::optional<int> place = placeIn(kZhuyinLetters, character)) return place;
            return ideographs::zhuyinInitial(character);
        case CjkStyle::Pinyin: return ideographs::pinyinInitial(character);
        case CjkStyle::Strokes: return ideographs::strokeCount(character);
    }
    return std::nullopt;
}

std::optional<char16_t> CjkIndexAlias(char16_t character, CjkStyle style) {
    const std::optional<int> code = CjkIndexLetterCode(character, style);
    // The count itself is carried as a character code: 12 strokes give U+000C, not the digits
    // "12".
    if (style == CjkStyle::Strokes) return code;
    return letterAt(style == CjkStyle::Zhuyin ? kZhuyinLetters : kPinyinLetters, code);
}

std::optional<int> ThaiInitialIndex(QStringView text) {
    // Such a vowel is written before the consonant it follows in speech: in "เก" it is dropped and
    // ก gives 0. A vowel alone leaves nothing to file.
    if (!text.isEmpty() && kThaiLeadingVowels.contains(text.front())) text = text.sliced(1);
    return text.isEmpty() ? std::nullopt : placeIn(kThaiConsonants, text.front());
}

std::optional<char16_t> ThaiIndexAlias(QStringView text) {
    return letterAt(kThaiConsonants, ThaiInitialIndex(text));
}

std::optional<char16_t> HangulOfCharacter(char16_t character) {
    const bool isHangul = isBetween(character, u'가', kEndOfSyllableBlock) ||
                          isBetween(character, kFirstLeadingJamo, kLastLeadingJamo) ||
                          isBetween(character, u'ㄱ', u'ㅎ');
    return isHangul ? character : ideographs::hangulReading(character);
}

std::optional<int> HangulInitialIndex(char16_t character) {
    const char16_t reading = HangulOfCharacter(character).value_or(character);
    // Syllables are ordered by initial, with 588 to each: 한 is 10588 places after 가, and 10588 /
    // 588 gives 18, the place of ㅎ.
    if (isBetween(reading, u'가', u'힣')) return (reading - u'가') / kSyllablesPerInitial;
    // The leading jamo run in the same order as kHangulInitials, so the distance is already the
    // place.
    if (isBetween(reading, kFirstLeadingJamo, kLastLeadingJamo)) return reading - kFirstLeadingJamo;
    // Clusters such as ㄳ count as Hangul but begin no syllable, so they are not found here and get
    // no index.
    return placeIn(kHangulInitials, reading);
}

std::optional<char16_t> HangulIndexAlias(char16_t character) {
    return letterAt(kHangulInitials, HangulInitialIndex(character));
}

}  // namespace pg::indexing
