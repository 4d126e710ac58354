#pragma once

#include "ocr/script/glyph/placed_ink.h"
#include "ocr/script/repair/trial.h"

// Two neighbouring glyphs: how far apart they are, and what they would be as one.
namespace pg::ocr::script {

// The paper between the facing ink of two glyphs: 0 where they are adjacent, negative where they interleave.
struct InkGaps {
    int nearest = 0;   // between rows that are close to each other
    int same_row = 0;  // within one row
};

// Looks at the line's rows below `rows`. A gap is twice `rows` when the glyphs have no such rows in common.
InkGaps pair_cut_profile(const GlyphNode& left, const GlyphNode& right, int rows);

// Reads `first` joined with the glyphs after it, up to and including `last`.
std::optional<Trial> read_joined(const RecognizerContext& context, const GlyphNode& first, const GlyphNode& last);

// Makes `first` the trial, and frees the glyphs after it up to and including `last`.
void install_merge(GlyphLine& line, GlyphNode& first, GlyphNode& last, Trial trial);

}  // namespace pg::ocr::script
