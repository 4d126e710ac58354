#pragma once

#include "ocr/layout/page_layout.h"

namespace pg::ocr::layout {

// The layout of every language but Chinese, Japanese and Korean. Adds one block, with the lines from the top down, to
// an empty pool; none for a page without text. Fails with NoTextLine when no character size can be measured, and
// with BadArgument when the page is laid out whole and has more components than can be, or is laid out
// `refuses_overfull` and has no line left once they are thinned, and in either way when it has more lines than can be.
EngineStatus run_alpha_layout(const DibImage& binary, NodePool& pool, const LayoutOptions& options);

}  // namespace pg::ocr::layout
