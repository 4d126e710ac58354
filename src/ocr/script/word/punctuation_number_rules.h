#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// The last repairs of an English or West European line, on its codes: brackets and quotes that were read as letters
// and the other way round, letters inside numbers, and double quotes read as two marks.
void punctuation_number_rules(RecognizerContext& context);

}  // namespace pg::ocr::script
