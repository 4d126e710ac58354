#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Cuts the f off a piece of type that old print cast as one with the letters after it ("fi", "fl", "ffi", "fu"),
// where the word is known once the piece is read as its letters: a word unknown as read, or one whose piece reads
// far better as those letters. Reads and changes only the line's glyphs.
void cut_f_ligatures(RecognizerContext& context);

}  // namespace pg::ocr::script
