#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script::thai {

// Stretched to one square with its marks, a consonant loses the small loops and notches that tell it from others, and
// so do the marks. This reads the body and the floating marks each by itself as well, and ranks the glyph's classes by
// the mean of the three opinions. Glyphs without such marks stay as they are.
void read_parts_of_stack(const RecognizerContext& context, const GlyphBitmap& bitmap, GlyphCandidates& candidates);

}  // namespace pg::ocr::script::thai
