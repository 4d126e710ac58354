#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pg::ocr {

class PhraseDictionary;
class StarDictIndex;

struct JapaneseBaseForm {
    std::optional<std::u16string> form;

    // Without a form: no word that begins with this many of the word's characters has one either.
    // 0 when the word is too short or too long for the rules.
    std::size_t hopeless_prefix = 0;
};

// The dictionary form of a verb or adjective of 2 to 8 characters, written as one or two kanji and hiragana.
// It goes by the kana alone, except that the second verb of a compound such as 書き直す must be known: as one of
// `headwords` when they are given, otherwise as a phrase or an inflected form.
JapaneseBaseForm japaneseBaseForm(std::u16string_view word, const PhraseDictionary& phrases,
                                  const StarDictIndex* headwords);

constexpr bool is_kanji(char16_t code) {
    return code >= u'\u4E00' && code <= u'\u9FA5';
}
constexpr bool is_hiragana(char16_t code) {
    return code >= u'\u3040' && code <= u'\u309F';
}

}  // namespace pg::ocr
