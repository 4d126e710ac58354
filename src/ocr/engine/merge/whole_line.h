#pragma once

#include "ocr/core/language.h"
#include "ocr/core/layout_node.h"

namespace pg::ocr::merge {

enum class LineVerdict { KeepCjk, TakeAlphabetic, Merge };

// Whether a horizontal line is better taken whole from one of its two readings.
LineVerdict judge_whole_line(const LayoutNode& cjk_line, const LayoutNode& alpha_line, Language language);

}  // namespace pg::ocr::merge
