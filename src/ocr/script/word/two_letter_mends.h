#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Worn print may misread two letters of one word, where the single mends of `check_joined_words` find nothing. A long
// unknown word is mended by two of its glyphs' other readings when together they make it a known one: each of them
// nearly as close as the reading it replaces. A long word rarely becomes another by chance, a short one often does.
void mend_two_letters_of_long_words(RecognizerContext& context);

}  // namespace pg::ocr::script
