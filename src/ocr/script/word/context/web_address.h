#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Whether the line reads "www" or "@" anywhere.
bool holds_address(const GlyphLine& line);

// On a line with a web or e-mail address, commas are full stops, strokes before "www" are slashes, and the narrow
// spaces of an e-mail address are none.
void fix_web_address(RecognizerContext& context);

}  // namespace pg::ocr::script
