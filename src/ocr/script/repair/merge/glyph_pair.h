#pragma once

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/glyph/placed_ink.h"
#include "ocr/script/repair/trial.h"

// Two neighbouring glyphs: how far apart they are, and what they would be as one.
namespace pg::ocr::script {

// The paper between the facing ink of two glyphs: 0 where they are adjacent, negative where they interleave.
struct InkGaps {
    int nearest = 0;   // between rows that are close to each other
    int same_row = 0;  // within one row
};

// Two neighbours in a word, with the measures that the rules go by.
struct GlyphPair {
    GlyphPair(const RecognizerContext& line_context, const GlyphNode& left);

    const RecognizerContext& context;
    const GlyphNode& first;
    const GlyphNode& second;
    GlyphBox box;  // around both
    InkGaps gaps;
    int box_gap;       // blank columns between the boxes
    int width;         // from the first's left edge to the second's right edge
    int vertical_gap;  // at least 1 when one stands above the other
    int first_distance;
    int second_distance;

    Script script() const { return context.script(); }
    MergeFamily family() const { return context.profile.traits().merges; }
    int sum_of_distances() const { return first_distance + second_distance; }
    bool reads(std::u16string_view first_is, std::u16string_view second_is) const {
        return first.reads_any(first_is) && second.reads_any(second_is);
    }
};

// Looks at the line's rows below `rows`. A gap is twice `rows` when the glyphs have no such rows in common.
InkGaps pair_cut_profile(const GlyphNode& left, const GlyphNode& right, int rows);

// Reads `first` joined with the glyphs after it, up to and including `last`.
std::optional<Trial> read_joined(const RecognizerContext& context, const GlyphNode& first, const GlyphNode& last);

// Makes `first` the trial, and frees the glyphs after it up to and including `last`.
void install_merge(GlyphLine& line, GlyphNode& first, GlyphNode& last, Trial trial);

}  // namespace pg::ocr::script
