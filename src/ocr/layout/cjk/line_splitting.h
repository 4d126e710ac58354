#pragma once

#include "ocr/layout/cjk/gap_joins.h"

// The merging passes are generous, and may have joined the lines of two columns. These cut them apart again.
namespace pg::ocr::layout {

// Cuts `line` at its widest space at or in `gap` that is at least `least_tenths` tenths of a pixel wide. Answers the
// new line, which follows it in the list and holds the right-hand part; null when there is no such space.
LayoutNode* splitLineAtGap(NodePool& pool, LayoutNode& line, const Gap& gap, int least_tenths);

// Carries a gap that two lines leave between them into the lines above and below.
void splitAcrossColumnGaps(const CjkPage& page);

// Cuts off what reaches into the picture from a neighbouring column, at columns that most lines leave empty.
void splitAtGutters(const CjkPage& page);

}  // namespace pg::ocr::layout
