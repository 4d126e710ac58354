#include "ocr/layout/page_layout.h"

#include "ocr/core/image_ops.h"
#include "ocr/layout/alpha/alpha_layout.h"
#include "ocr/layout/cjk/cjk_layout.h"
#include "ocr/layout/layout_geometry.h"

namespace pg::ocr::layout {
namespace {

bool are_row_neighbours(const LayoutNode& a, const LayoutNode& b) {
    return a.vertical == b.vertical && share_rows_of_either(a.box, b.box, 60);
}

// Lines keep their order, except that those side by side in one row come in the direction of reading.
void orderLines(LayoutNode& block, bool left_to_right) {
    const auto reads_before = [&](const LayoutNode& a, const LayoutNode& b) {
        return left_to_right ? a.box.left < b.box.left : a.box.right > b.box.right;
    };
    for (LayoutNode* line = block.firstChild; line;) {
        LayoutNode* chosen = line;
        for (LayoutNode& other : siblings_from(line->next))
            if (reads_before(other, *chosen) && are_row_neighbours(other, *line) && are_row_neighbours(other, *chosen))
                chosen = &other;
        if (chosen != line) NodePool::relink(chosen, &block, line->prev, line);
        line = chosen == line ? line->next : chosen;
    }
}

std::vector<LineBox> line_boxes(const NodePool& pool, int page_height, int max_lines) {
    std::vector<LineBox> boxes;
    for (const LayoutNode& block : pool.blocks())
        for (const LayoutNode& line : children(block))
            if (std::ssize(boxes) < max_lines) boxes.push_back(to_top_down(page_box(line, page_height), page_height));
    return boxes;
}

}  // namespace

EngineResult<std::vector<LineBox>> OcrLayoutPage(const DibImage& page, NodePool& pool, const LayoutOptions& options) {
    if (OcrTestCancel(options.cancel)) return failure(EngineError::Cancelled);
    if (!page.is_binary()) return failure(EngineError::NotBinary);
    pool.clear();
    const auto run_layout = is_cjk(options.language) ? run_cjk_layout : run_alpha_layout;
    if (!run_layout(page, pool, options)) return failure(EngineError::NoTextLine);
    if (pool.firstBlock()) orderLines(*pool.firstBlock(), !is_right_to_left(options.language));
    return line_boxes(pool, page.height(), options.max_lines);
}

void normalizeBackground(DibImage& page) {
    if (!page.is_binary()) return;
    const RgbQuad clear = page.palette()[0];
    const RgbQuad set = page.palette()[1];
    if (clear.blue <= set.blue || clear.green <= set.green || clear.red <= set.red) return;
    invert(page);
    page.palette()[0] = {0, 0, 0};
    page.palette()[1] = {255, 255, 255};
}

}  // namespace pg::ocr::layout
