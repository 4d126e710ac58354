#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Cuts the f off a piece of type that old print cast as one with the letters after it ("fi", "fl", "ffi", "fu"),
// where the word is unknown as read and known once the piece is read as its letters.
void cut_f_ligatures(RecognizerContext& context);

}  // namespace pg::ocr::script
