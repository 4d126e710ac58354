#pragma once

#include "ocr/layout/cjk/cjk_page.h"

// Before characters can tell their direction from their neighbours, they must be whole: the strokes of many are not
// connected. `line` is the one line that holds all components.
namespace pg::ocr::layout {

// The commonest width and height. Also puts the components in the order of their bottom edges.
CjkSizeEstimate estimateCharSize(const CjkPage& page, LayoutNode& line);

// Joins pieces that together have the typical shape, and pieces that lie in one another. May raise estimate.tallest.
void join_character_pieces(NodePool& pool, LayoutNode& line, CjkSizeEstimate& estimate);

}  // namespace pg::ocr::layout
