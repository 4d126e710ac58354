#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script::thai {

// Stretched to one square with its marks, a consonant loses the small loops and notches that tell it from others, and
// so do the marks. This reads the body and the floating marks each by itself as well, and ranks the glyph's classes by
// the mean of the three opinions. Glyphs without such marks stay as they are.
void read_parts_of_stack(const RecognizerContext& context, const GlyphBitmap& bitmap, GlyphCandidates& candidates);

// The stacker's RingTest.
bool reads_as_sara_am(const RecognizerContext& context, const GlyphBitmap& ring, const GlyphBitmap& stroke);

// A mark that touches the flourish of a following "โ", "ใ" or "ไ" is stacked with that vowel. This cuts it off and
// gives it back to its consonant, where both read better for it.
void return_caught_marks(RecognizerContext& context);

}  // namespace pg::ocr::script::thai
