#pragma once

#include "ocr/image/binarizer.h"
#include "ocr/image/picture_size.h"
#include "ocr/image/pixel_mask.h"

// From an edge map to ink. A region is a 4-connected group of marked pixels; it takes in a word or a few lines with
// some of the ground around them, so its own grey levels tell text from ground.
namespace pg::ocr {

// Where the border cuts a thick stroke, its outline is open. Closes it along the border, so that it can be filled.
// `threads` share the labelling of the map's regions; `runs`, when given, are the map's runs as it stands, and are
// kept so. Answers whether it marked any pixel.
bool close_frame_components(PixelMask& edges, int threads = 1, std::vector<InkRun>* runs = nullptr);

// Marks the areas that regions enclose, unless they are too large to be the inside of a character. `marked` are the
// marked runs of the map, as its runs() gives them. Answers those of the map as it then stands. `threads` share the
// labelling of the areas.
std::vector<InkRun> fill_holes(PixelMask& edges, const std::vector<InkRun>& marked, PictureSize size, int threads = 1);

struct Thresholded {
    PixelMask ink;
    int mean_contrast;  // of the ink against its ground
};
// `edge_runs` are the marked runs of `edges`, whose memory becomes the ink's. `threads` share the regions; the answer
// is the same on any number.
Thresholded threshold_regions(const DibImage& grey, PixelMask edges, std::vector<InkRun> edge_runs, BandMode band_mode,
                              int threads = 1);

}  // namespace pg::ocr
