#pragma once

#include "ocr/image/binarizer.h"
#include "ocr/image/pixel_bits.h"
#include "ocr/image/pixel_mask.h"

// From an edge map to ink. A region is a 4-connected group of marked pixels; it takes in a word or a few lines with
// some of the ground around them, so its own grey levels tell text from ground.
namespace pg::ocr {

template <typename Mask>
struct Thresholded {
    Mask ink;
    int mean_contrast;  // of the ink against its ground
};
// `edge_runs` are the marked runs of `edges`, a PixelMask whose memory becomes the ink's; PixelBits, whose memory
// becomes the ink's too, are labelled from the bits themselves and take no runs. `threads` share the regions; the
// answer is the same on any number and either kind of map.
template <typename Mask>
Thresholded<Mask> threshold_regions(const DibImage& grey, Mask edges, std::vector<InkRun> edge_runs, BandMode band_mode,
                                    int threads = 1);

}  // namespace pg::ocr
