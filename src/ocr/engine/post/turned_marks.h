#pragma once

#include "ocr/core/dib_image.h"
#include "ocr/core/language.h"
#include "ocr/core/node_pool.h"

// On a CJK line whose characters lie on their side, the parts of a colon or of 二 and 三 follow one another along the
// line, and are cut and joined wrongly. The line must be sorted by left edge.
namespace pg::ocr {

// Two dots become a colon; a dot and a comma, a semicolon.
void mergeDots(NodePool& pool, LayoutNode& line);

// Cuts what was read as strokes into its pieces, and groups these anew into 一, 二, 三, dots and colons.
void recheckStrokes(const DibImage& image, Language language, NodePool& pool, LayoutNode& line);

}  // namespace pg::ocr
