#pragma once

#include <optional>

#include "ocr/script/complex/arabic/arabic_line.h"

namespace pg::ocr::script::arabic {

// Cuts a line image into letters, each with its joining position, its shape features and one bitmap of itself and its
// marks, and blank nodes between the connected groups. A crumbled image is mended in place. Nothing when no letter is
// found, or the pieces are too many.
std::optional<ArabicLine> segment_letters(GlyphBitmap& image);

// The image with every gap of paper up to three pixels long, in a row or a column and with ink at both of its ends,
// filled: thin strokes of light print that a scan has broken into pieces made whole again.
GlyphBitmap with_hairline_gaps_closed(const GlyphBitmap& image);

}  // namespace pg::ocr::script::arabic
