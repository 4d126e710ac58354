#pragma once

#include <optional>

#include "ocr/core/language.h"
#include "ocr/script/glyph/glyph_node.h"

// Looks at the pixels that tell one letter from two that touch.
namespace pg::ocr::script {

// Shears an italic glyph upright, so that it can be cut along columns. Its left edge and its readings stay.
void extend_box(GlyphNode& glyph);

struct StrokeMeasure {
    int stroke = 0;         // the mean length of the short horizontal runs of ink; 0 when there are none
    bool has_neck = false;  // near the middle, the ink is much thinner than a stroke
};

// Measures the part of the line image around the box.
StrokeMeasure rate_split(const GlyphBitmap& image, const GlyphBox& box, bool italic, Script script);

// Whether the stem in the right quarter is interrupted, as when a "d" is really "ci".
bool right_stem_gap(const GlyphBitmap& bitmap);

// Whether a middle column has less than half a stroke of ink in the lower two thirds.
bool thin_middle_column(const GlyphBitmap& bitmap, int stroke);

// Whether the upper half has ink over more than a quarter of the width around `column`, as where two "v" meet.
bool lower_run_wide(const GlyphBitmap& bitmap, int column);

// The shift by which the glyph nearly repeats itself, as a doubled letter does.
std::optional<int> find_repeat_period(const GlyphBitmap& bitmap);

}  // namespace pg::ocr::script
