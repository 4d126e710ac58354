#pragma once

#include <optional>

#include "ocr/script/glyph/glyph_line.h"
#include "ocr/script/glyph/line_metrics.h"

namespace pg::ocr::script {

// Type of a fixed pitch, as receipt printers and typewriters set it, gives every character a cell of the same width,
// whatever the width of its ink: an "i" or an "l" stands amid white that is no word gap, and a space is an empty cell.
//
// The grid, in the line's columns: the middle of cell k lies at `origin` + k x `pitch`.
struct PitchGrid {
    double origin = 0;
    double pitch = 0;

    // Whether the two glyphs stand in cells side by side, with no empty cell between them.
    bool side_by_side(const GlyphBox& left, const GlyphBox& right) const;
};

// The grid on which the line's letters stand, when nearly all of them stand on one and the gaps between them vary as
// only a fixed pitch makes them vary; nothing for print whose letters take their own widths. `size` is the line's
// typical glyph size. Pure; takes time linear in the square of the number of glyphs.
std::optional<PitchGrid> find_fixed_pitch(const GlyphLine& line, GlyphSize size);

}  // namespace pg::ocr::script
