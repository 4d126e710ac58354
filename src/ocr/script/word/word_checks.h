#pragma once

#include <string_view>

#include "ocr/lexicon/lookup.h"
#include "ocr/script/classify/recognizer_context.h"

// What the passes ask about words and letters. All text is Unicode. A context without a lexicon knows no word.
namespace pg::ocr::script {

// Whether this very form is listed.
Lookup lookup(const RecognizerContext& context, std::u16string_view word);

// Whether the word is listed or, in the scripts that have such rules, inflected or compounded from listed words.
bool is_word(const RecognizerContext& context, std::u16string_view word);

// The same without compounds, which join so many short listed words that they vouch for little.
bool is_listed_or_inflected(const RecognizerContext& context, std::u16string_view word);

// The lists begin at two letters, and leave these words out.
bool is_one_letter_word(const RecognizerContext& context, std::u16string_view word);

// Whether the word is known to be none. Where the list alone decides, one that cannot judge rejects nothing.
bool is_rejected(const RecognizerContext& context, std::u16string_view word);

int count_digits(std::u16string_view word);

// The other case of a letter in the line's language; any other character stays as it is.
char16_t to_lower(const RecognizerContext& context, char16_t character);
char16_t to_upper(const RecognizerContext& context, char16_t character);

// Whether the letter's case is told only by its size and position.
bool is_case_alike(Script script, const GlyphClass& cls);

}  // namespace pg::ocr::script
