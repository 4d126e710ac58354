#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ocr/script/complex/devanagari/glyph_ink.h"

// Some faces set LA under the letter before it, both letters small (क्ल, ब्ल, प्ल), where the faces the model learnt
// from write the half form beside the LA. The model has no class for such a shape and reads it poorly: as a letter
// with a sign or a conjunct below, often with another letter above, which is then among its next readings. Boxes are
// in the line image, with rows counted upward.
namespace pg::ocr::script::devanagari {

// Whether the glyph reaches further below the line than its neighbours in the word, as a letter with another under
// it does: its foot lies a tenth of a letter's height, and at least two rows, below that of the nearer neighbour
// that hangs nothing under its body. False with no such neighbour.
bool hangs_below_neighbours(const GlyphNode& glyph, int letter_height);

// The glyph cut across where the letter above and the one under it meet: at the row of least ink in the lower part
// of the body, which only the stems of the letters and signs cross. The upper part keeps the head line and all above
// it. Nothing when the glyph is too small to hold two letters, or a part would be empty.
std::optional<std::array<GlyphInk, 2>> stacked_letters(const GlyphNode& glyph);

struct StackedReading {
    std::u16string half_form;  // the letter above, with the sign I, which is drawn before both
    std::u16string la;         // with the other signs
};

// The reading of the glyph as a letter over LA that `makes_word` takes: the first letter of one of its first readings,
// with the signs of one of them. Pairs of nearer readings are tried first, and where two pairs of the same rank make
// different words, neither is taken. With `best_only`, the letter and the signs must both be those of the best reading.
std::optional<StackedReading> letter_over_la(const GlyphCandidates& readings, bool best_only,
                                             const std::function<bool(const StackedReading&)>& makes_word);

}  // namespace pg::ocr::script::devanagari
