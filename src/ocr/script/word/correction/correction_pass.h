#pragma once

#include "ocr/script/classify/recognizer_context.h"

// Rewrites every unknown word that has a correction, joining and dividing glyphs so that each is one character again.
// Their boxes follow, but not their bitmaps.
namespace pg::ocr::script {

// While the readings are classes.
void correction_pass(RecognizerContext& context);

// After `classes_to_codes`.
void correction_pass_on_codes(RecognizerContext& context);

}  // namespace pg::ocr::script
