#pragma once

#include <functional>

#include "ocr/core/dib_image.h"
#include "ocr/core/node_pool.h"

namespace pg::ocr::script::arabic {

// Replaces the characters of a line of the pool by their English reading, from left to right, or leaves them.
using LatinReader = std::function<void(LayoutNode& line)>;

// The Arabic recogniser cuts Latin words and numbers as if they were Arabic. This finds the words that do not look
// Arabic, in their readings or in the 1-bit page, and has them read again. The characters run from left to right.
void RtlResegmentLine(LayoutNode& line, const DibImage& page, NodePool& pool, const LatinReader& read_latin);

}  // namespace pg::ocr::script::arabic
