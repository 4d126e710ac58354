#pragma once

#include "ocr/core/dib_image.h"

namespace pg::ocr {

// The engine's rules were made for pictures up to this size; on larger ones characters are larger than any rule
// expects, and letters fall apart or whole lines go.
inline constexpr int kLargestTunedSide = 4096;  // pixels

// By how much a picture is brought down before it is read: 1 when it is no larger than the rules were made for.
int shrink_factor(const DibImage& picture);

// The picture in grey, each pixel the mean of a square of `factor` pixels on a side; a square cut by the right or the
// top edge is the mean of what it holds. Any depth the engine reads; empty for another.
DibImage shrunk_to_grey(const DibImage& picture, int factor);

}  // namespace pg::ocr
