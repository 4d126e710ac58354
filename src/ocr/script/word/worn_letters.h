#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Letters that worn type broke in two or ran together, read again on the line's codes: in a word that the word list
// lacks, the fewest rewrites of doubtful glyphs ("l)" for "h", "rn" for "m" and so on) that make a better word, or,
// where none does, the broken "h" after the letters that it follows most.
void mend_worn_letters(RecognizerContext& context);

// In English, a doubtful "ill" before an article or a possessive is "in" whose "n" fell into two strokes.
void mend_in_read_as_ill(RecognizerContext& context);

}  // namespace pg::ocr::script
