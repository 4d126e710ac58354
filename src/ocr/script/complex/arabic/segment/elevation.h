#pragma once

#include "ocr/script/complex/arabic/arabic_line.h"

namespace pg::ocr::script::arabic {

// In place of an elevation: two groups only touch here, as when the flag of a kaf meets the stem beside it.
inline constexpr int kBreak = -1;

// How far each column of a group stands out from the joining stroke, upward and downward together. Columns where one
// letter only overhangs the joint to the next are flattened, also in the group's own outline.
std::vector<int> elevation_profile(const ArabicLine& line, GlyphNode& group);

}  // namespace pg::ocr::script::arabic
