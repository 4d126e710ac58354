#pragma once

#include "ocr/core/dib_image.h"

namespace pg::ocr {

// A picture cropped tight round a line of print may take in, along its lower edge, the tops of the next line's tall
// letters: loose pieces wholly under the line's baseline, which would read as low marks inside its words ("cha_nge").
// Erases such pieces, cut wide by the edge, from a 1-bit image of a line, upright.
void erase_cut_off_line_below(DibImage& line_image);

}  // namespace pg::ocr
