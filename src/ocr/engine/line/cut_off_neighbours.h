#pragma once

#include <functional>

#include "ocr/core/dib_image.h"

namespace pg::ocr {

// A picture cropped tight round a line of print may take in, along its lower edge, the tops of the next line's tall
// letters: loose pieces wholly under the line's baseline, which would read as low marks inside its words ("cha_nge").
// Erases such pieces, cut wide by the edge, from a 1-bit image of a line, upright.
void erase_cut_off_line_below(DibImage& line_image);

// A line's box on a page may likewise take in, along its upper edge, the feet of the line above: the ends of its
// descenders, loose slivers wholly above this line's tall letters, which would read as marks between its letters
// ("b~ein_g"). Erases the pieces that touch the upper edge, end above every letter of the line, and belong, past the
// edge, to a glyph that rises a third as high as the line's tall letters at least, where a mark of the line's own that
// the edge cut ends soon. `above` is the page over the line, as wide as it and up to as high, upright.
void erase_cut_off_line_above(DibImage& line_image, const DibImage& above);
// The same, with the page over the line cut out only when a piece along the upper edge needs it.
void erase_cut_off_line_above(DibImage& line_image, const std::function<DibImage()>& above);

}  // namespace pg::ocr
