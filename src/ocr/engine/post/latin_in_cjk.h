#pragma once

#include "ocr/core/layout_node.h"
#include "ocr/core/requests.h"

namespace pg::ocr {

// Decides again, from their neighbours and their size, the characters of a horizontal CJK line that its recogniser
// cannot tell apart by shape: 0 O o ○ 。, 1 l I |, - _ 一, and letters whose two cases look alike.
// The line must be sorted by left edge.
void correct_latin_and_digits(LayoutNode& line, const RecogParams& params);

}  // namespace pg::ocr
