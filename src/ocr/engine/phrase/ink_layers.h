#pragma once

#include <optional>
#include <vector>

#include "ocr/core/dib_image.h"
#include "ocr/core/layout_rect.h"

// A rubber stamp printed over the print, or any second ink lighter than the first, shares the print's threshold region:
// the threshold falls between the two inks, the lighter one's letters come out hollow, and they run into the dark
// print that crosses them. The neighbourhood of a point that reads badly is then thresholded again from its own grey
// levels, and parted into layers of ink that are read one by one. Boxes are top-down, in the picture's pixels.
namespace pg::ocr {

// The grey levels of some ink and the paper around it, from 0 for black to 255 for white.
struct InkLevels {
    int paper_threshold = 0;   // below which lies ink
    int paper = 0;             // the paper's commonest level
    int lighter_ink = 0;       // the commonest level of the ink: the lighter ink's where there are two
    int darker_threshold = 0;  // below which lies the darker ink
    bool two_inks = false;     // whether a darker ink covers a share of the lighter one
};

// The levels of the part of an 8, 16, 24 or 32-bit picture under `measured`, which is cut to the picture. None for a
// 1-bit picture, a part that is all one level, or one mostly of ink, as light print on a dark ground is.
std::optional<InkLevels> ink_levels(const DibImage& picture, const LineBox& measured);

struct InkLayer {
    DibImage binary;  // 1 bit, the neighbourhood's size
};

// The 1-bit layers of the part of the picture under `neighbourhood` (cut to the picture), best first:
// - where there are two inks, the lighter ink alone, its letters made solid and the darker print that crosses them
//   taken out, at three thresholds about the paper's, each smoothed and with its holes filled; then the darker ink
//   alone;
// - both inks, solid, at the paper's threshold.
// `line_height` is that of the line the neighbourhood holds, in pixels.
std::vector<InkLayer> ink_layers(const DibImage& picture, const LineBox& neighbourhood, const InkLevels& levels,
                                 int line_height);

}  // namespace pg::ocr
