#pragma once

#include "ocr/layout/page_layout.h"

namespace pg::ocr::layout {

// The layout of Chinese, Japanese and Korean. Adds one block to an empty pool, with its lines sorted by their top
// edges, each in its own frame. Fails with NoTextLine when the page has no text, and with BadArgument when it is laid
// out whole and has more characters or lines than can be.
EngineStatus run_cjk_layout(const DibImage& binary, NodePool& pool, const LayoutOptions& options);

}  // namespace pg::ocr::layout
