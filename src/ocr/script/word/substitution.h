#pragma once

#include <string_view>

#include "ocr/script/classify/recognizer_context.h"

// Mends unknown words from the readings that the classifier ranked lower. No reading is ever invented.
namespace pg::ocr::script {

// `glyph` stands at `place` in `word`. Promotes the first of its other letters that is close enough, can stand where
// the glyph does and makes the word a known one, and says whether there was one.
bool try_substitutions(const RecognizerContext& context, GlyphNode& glyph, std::u16string_view word, int place);

// Tries that on the doubtful glyphs of every unknown word, and then on a sign after the word that may be a letter.
void check_joined_words(RecognizerContext& context);

}  // namespace pg::ocr::script
