#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Whether the line reads "www" or "@" anywhere.
bool holds_address(const GlyphLine& line);

// In a web or e-mail address, commas are full stops, strokes before "www" are slashes, and the narrow spaces of an
// e-mail address are none. The address runs from the "www" or the "@" to the spaces around it; the rest of its line
// keeps its commas.
void fix_web_address(RecognizerContext& context);

}  // namespace pg::ocr::script
