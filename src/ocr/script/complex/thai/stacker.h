#pragma once

#include <functional>

#include "ocr/script/glyph/line_metrics.h"
#include "ocr/script/segment/components.h"

namespace pg::ocr::script::thai {

// Where a glyph stands, without the marks and flourishes that hang over its neighbours.
struct Footprint {
    int left = 0;
    int right = 0;
};

// What the Thai passes keep in a glyph's details.
struct StackDetails {
    Footprint foot;
    bool has_cut_mark = false;        // cut off the next glyph, and so perhaps not whole
    bool has_silenced_vowel = false;  // its marks are those of "สิทธิ์", for which there is no class
};

// A line as its letters' bodies show it, whatever stands above and below them.
struct BodyMeasures {
    GlyphSize size;
    LineMetrics rows;
};

// Whether a round mark and the letter after it are the vowel "ำ". A blurred tone mark is round too.
using RingTest = std::function<bool(const GlyphBitmap& ring, const GlyphBitmap& stroke)>;

// Turns a line of sorted components into glyphs with bitmaps, in reading order: each consonant with its marks, the two
// parts of "ะ" together, and the ring of "ำ" with the stroke after it. Each has its StackDetails.
BodyMeasures stack_marks(GlyphLine& line, const LabelMap& labels, const RingTest& is_sara_am);

// A glyph taken apart again.
struct StackParts {
    GlyphBitmap body;   // with whatever touches it or hangs below
    GlyphBitmap upper;  // the marks that float above it
};

// Nothing for a glyph without marks floating above it.
std::optional<StackParts> stack_parts(const GlyphBitmap& glyph, int body_height);

}  // namespace pg::ocr::script::thai
