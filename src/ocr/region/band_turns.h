#pragma once

#include "ocr/core/dib_image.h"

namespace pg::ocr::region {

// The quarter turns, clockwise, and two reflections.
enum class Turn { None, Quarter, Half, ThreeQuarters, Flip, MirrorAndThreeQuarters };

// Where a box lands when its image is turned. It is reflected about the image's size, not its last pixel, so the
// answer lies one pixel beyond that of RectQuarterTurn on each reflected axis. Reflections only order the edges.
LayoutRect turnBox(const LayoutRect& box, Turn turn, int width, int height);

// Cuts the box out of a 1-bit image and turns the piece.
DibImage cropAndTurn(const DibImage& binary, const LayoutRect& box, Turn turn);

}  // namespace pg::ocr::region
