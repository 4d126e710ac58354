#pragma once

#include "ocr/core/node_pool.h"
#include "ocr/core/requests.h"

// Chinese, Japanese and Korean lines carry Latin words, numbers and addresses. Such a line is read twice, by its own
// recogniser and by the English one, and these passes put the alphabetic characters into the CJK line wherever they
// are the more believable. Both lines must be sorted by left edge; the CJK line stays so.
namespace pg::ocr {

// The `type` of a character that the vertical merge took from the alphabetic reading.
inline constexpr int kFromAlphabeticPass = 69;

void merge_passes_horizontal(NodePool& pool, LayoutNode& cjk_line, const LayoutNode& alpha_line,
                             const RecogParams& params);

void merge_passes_vertical(NodePool& pool, LayoutNode& cjk_line, const LayoutNode& alpha_line,
                           const RecogParams& params);

// For a horizontal line that needs no merge: restores list markers such as "(A)", which the CJK recogniser misreads.
void repair_enumerators(NodePool& pool, LayoutNode& cjk_line, const LayoutNode& alpha_line);

}  // namespace pg::ocr
