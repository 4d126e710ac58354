#pragma once

#include "ocr/script/segment/position_tests.h"

namespace pg::ocr::script {

// The mean size of the line's ordinary glyphs, leaving out spaces, marks and outliers.
GlyphSize typical_glyph_size(const GlyphLine& line);

// Whether the glyphs are wide for their height, as when many letters touch.
bool has_wide_glyphs(const GlyphLine& line);

// Finds the four reference rows from the tops and bottoms of the classified glyphs.
LineMetrics estimate_reference_rows(const GlyphLine& line, int typical_height);

// Gives every glyph its position flags: the reliable ones from their class, the others from those.
void count_letter_heights(GlyphLine& line, const LineGauge& gauge);

// Measures the context's typical_size and metrics anew and places every glyph, leaving the readings alone.
void measure_line_metrics(RecognizerContext& context);

// Promotes in every glyph the candidate that fits its place.
void apply_shape_masks(RecognizerContext& context);

// Both, after a pass has changed the glyphs.
void refresh_line_metrics(RecognizerContext& context);

// Whether the line leans forward, judged from the outlines of its reliably read straight-stroked glyphs.
bool detect_italic(const GlyphLine& line, Script script);

}  // namespace pg::ocr::script
