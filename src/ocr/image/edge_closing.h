#pragma once

#include <vector>

#include "ocr/image/picture_size.h"
#include "ocr/image/pixel_bits.h"
#include "ocr/image/pixel_mask.h"

// Making an edge map whole before it is thresholded: the strokes that the picture's border cuts are closed along it,
// and the areas that a stroke encloses are filled, so that a stroke's region takes in what it encloses.
namespace pg::ocr {

// Where the border cuts a thick stroke, its outline is open. Closes it along the border, so that it can be filled.
// `threads` share the labelling of the map's regions; `runs`, when given, are the map's runs as it stands, and are
// kept so. Answers whether it marked any pixel. The map is a PixelMask or PixelBits; either is closed the same.
template <typename Mask>
bool close_frame_components(Mask& edges, int threads = 1, std::vector<InkRun>* runs = nullptr);

// Marks the areas that regions enclose, unless they are too large to be the inside of a character. `marked` are the
// marked runs of the map, as its runs() gives them, let go once the clear runs between them are found. Answers those
// of the map as it then stands. `threads` share the labelling of the areas.
std::vector<InkRun> fill_holes(PixelMask& edges, std::vector<InkRun> marked, PictureSize size, int threads = 1);
// The same for a map held as bits, from its own marks, whose runs are then found from the bits where they are needed.
void fill_holes(PixelBits& edges, PictureSize size, int threads = 1);

}  // namespace pg::ocr
