#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Asks the second model set about each glyph that has a close rival, above all in unknown words, and takes its
// answer for the readings that the first set is known to be weak on.
void reclassify_line(RecognizerContext& context);

}  // namespace pg::ocr::script
