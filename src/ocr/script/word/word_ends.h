#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Trims the line's badly matched ends as `trim_rejected_glyphs` does, but keeps a poorly read last letter that ends a
// listed word which is lost without it: the worn "l" of "Total" on a receipt; and a worn quotation mark that closes a
// quotation after a word's stop.
void trim_rejected_glyphs_but_words(RecognizerContext& context);

}  // namespace pg::ocr::script
