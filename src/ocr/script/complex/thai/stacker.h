#pragma once

#include "ocr/script/glyph/line_metrics.h"
#include "ocr/script/segment/components.h"

namespace pg::ocr::script::thai {

// Where a glyph stands, without the marks and flourishes that hang over its neighbours.
struct Footprint {
    int left = 0;
    int right = 0;
};

// A line as its letters' bodies show it, whatever stands above and below them.
struct BodyMeasures {
    GlyphSize size;
    LineMetrics rows;
};

// Turns a line of sorted components into glyphs with bitmaps, in reading order: each consonant with its marks, the two
// parts of "ะ" together, and the ring of "ำ" with the stroke after it. Each has a Footprint for its details.
BodyMeasures stack_marks(GlyphLine& line, const LabelMap& labels);

// A glyph taken apart again.
struct StackParts {
    GlyphBitmap body;   // with whatever touches it or hangs below
    GlyphBitmap upper;  // the marks that float above it
};

// Nothing for a glyph without marks floating above it.
std::optional<StackParts> stack_parts(const GlyphBitmap& glyph, int body_height);

}  // namespace pg::ocr::script::thai
