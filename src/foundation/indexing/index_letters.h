#pragma once

#include <QStringView>
#include <optional>

// The letter under which a Chinese, Thai or Korean character is filed. An "index" is the letter's place in its
// alphabet, from 0; an "alias" is the letter itself.
namespace pg::indexing {

inline constexpr QStringView kZhuyinLetters =
    u"ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩ";
inline constexpr QStringView kThaiConsonants = u"กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรลวศษสหฬอฮ";

enum class CjkStyle { Zhuyin = 1, Pinyin = 2, Strokes = 3 };

// By strokes, index and alias are both the stroke count. A pinyin alias is lower case.
std::optional<int> CjkIndexLetterCode(char16_t character, CjkStyle style);
std::optional<char16_t> CjkIndexAlias(char16_t character, CjkStyle style);

// Of the text's first consonant, which a vowel may be written in front of.
std::optional<int> ThaiInitialIndex(QStringView text);
std::optional<char16_t> ThaiIndexAlias(QStringView text);

// The reading of a Hanja; a Hangul syllable or consonant is its own.
std::optional<char16_t> HangulOfCharacter(char16_t character);

// Of the consonant that the character's reading begins with. The alias is a compatibility letter, such as ㄱ.
std::optional<int> HangulInitialIndex(char16_t character);
std::optional<char16_t> HangulIndexAlias(char16_t character);

}  // namespace pg::indexing
