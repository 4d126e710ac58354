#pragma once

#include <vector>

#include "ocr/core/image_ops.h"
#include "ocr/layout/layout_geometry.h"
#include "ocr/layout/page_layout.h"

namespace pg::ocr::layout {

// The lines that the page layout finds on `page`; none where it fails.
inline std::vector<LineBox> lines_of(const DibImage& page, const LayoutOptions& options) {
    NodePool pool;
    return OcrLayoutPage(page, pool, options).value_or(std::vector<LineBox>{});
}

// Whether the lines hold nearly all of the page's ink: a line's box may miss the tip of a mark.
inline bool hold_all_ink(const std::vector<LineBox>& lines, DibImage page) {
    const int ink = count_ink(page, page.bounds());
    for (const LineBox& line : lines) page.fill(to_bottom_up(line, page.height()), false);
    return 200 * count_ink(page, page.bounds()) < ink;
}

}  // namespace pg::ocr::layout
