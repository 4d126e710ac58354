#pragma once

#include "ocr/layout/page_layout.h"

namespace pg::ocr::layout {

// The layout of Chinese, Japanese and Korean. Adds one block to an empty pool, with its lines sorted by their top
// edges, each in its own frame. False when the page has no text.
bool run_cjk_layout(const DibImage& binary, NodePool& pool, const LayoutOptions& options);

}  // namespace pg::ocr::layout
