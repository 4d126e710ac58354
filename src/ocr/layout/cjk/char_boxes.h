#pragma once

#include "ocr/core/dib_image.h"
#include "ocr/layout/cjk/cjk_page.h"

// Puts the character boxes of a finished line right for the recogniser.
namespace pg::ocr::layout {

// Makes one box of the pieces that stand over one another, and sorts the line.
void mergeColumnRuns(NodePool& pool, LayoutNode& line);

// Cuts boxes that hold touching characters where the ink thins out or changes height. Horizontal lines only.
void splitWideChars(NodePool& pool, LayoutNode& line, const DibImage& binary);

}  // namespace pg::ocr::layout
