#pragma once

#include "ocr/core/dib_image.h"

namespace pg::ocr::region {

// A 1-bit image of a band in which the text is ink, be it dark on light or light on dark. Unlike a page, a band gets
// one threshold, chosen from its histogram and its texture. A 1-bit band is only inverted if it is mostly ink.
DibImage binarizeTextLine(const DibImage& picture);

// Removes the stripes, one pixel wide and as high as the image, that a faulty sensor column leaves.
void remove_stripes(DibImage& binary);

}  // namespace pg::ocr::region
