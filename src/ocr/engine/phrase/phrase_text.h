#pragma once

#include <optional>

#include "ocr/core/language.h"
#include "ocr/engine/results.h"

// The letters and words of a recognised line.
namespace pg::ocr {

bool is_word_letter(char16_t unicode, Language language);

// Ideographs and kana; also Hangul, which lies among them.
bool is_cjk_character(char16_t unicode);

// Neither a letter of the language, a digit nor a CJK character.
bool is_symbol(char16_t unicode, Language language);

struct Word {
    std::u16string text;
    LineBox box;
    int first = 0;  // indices into the line
    int last = 0;
};

// The words of a line in reading order: letters and digits, with the apostrophes and close-set hyphens between them.
std::vector<Word> collect_words(std::span<const CharResult> line, Language language);

}  // namespace pg::ocr
