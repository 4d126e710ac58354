#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// The last repairs of a Latin line, on its codes, for what old and continental print sets: the low quotation mark
// „ read as two commas, guillemets read as two angle brackets or as a letter, and letters that worn type broke in
// two or ran together, such as "h" read as "l)" and "rn" read as "m".
void mend_old_print(RecognizerContext& context);

}  // namespace pg::ocr::script
