#pragma once

#include "ocr/core/language.h"
#include "ocr/script/glyph/glyph_line.h"

// Cheap tests that remove components which cannot be glyphs, before any is classified.
namespace pg::ocr::script {

// Those of at most 2 x 2 pixels.
void drop_specks(GlyphLine& line);

// On a line of more than 200 components, those of at most 4 x 4 pixels.
void drop_small_when_crowded(GlyphLine& line);

// Low ones that touch the bottom edge of the image.
void drop_by_height(GlyphLine& line);

// Where most glyphs start in one band of rows, those that lie wholly below it: remnants of the line underneath.
void drop_glyphs_below_common_bottoms(GlyphLine& line);
// Where most glyphs end in one band of rows, those that lie wholly above it: remnants of the line overhead.
void drop_glyphs_above_common_tops(GlyphLine& line);

// Remnants of the lines above and below: thin bands at the edge of the line that a gap sets apart from the text.
// The gap must exceed `gap_limit` above the text, and half of it below.
void drop_off_band_glyphs(GlyphLine& line, Script script, int gap_limit, int typical_height);

}  // namespace pg::ocr::script
