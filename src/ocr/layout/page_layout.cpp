#include "ocr/layout/page_layout.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "ocr/core/image_ops.h"
#include "ocr/layout/alpha/alpha_layout.h"
#include "ocr/layout/cjk/cjk_layout.h"
#include "ocr/layout/layout_geometry.h"
#include "ocr/layout/row_bands.h"

namespace pg::ocr::layout {
namespace {

bool are_row_neighbours(const LayoutNode& a, const LayoutNode& b) {
    return a.vertical == b.vertical && share_rows_of_either(a.box, b.box, 60);
}

// The lines of a block that may be row neighbours of the line that the walk has come to, and come after it, found
// without a walk of all the lines after it. Two row neighbours share rows or at least touch, so the lines are kept by
// the bands of rows they span. The lines that the walk has passed are marked; each of the others has a number that
// grows along the list, which gives the lines found in the list's order. A line moves only to just before the walk's
// line, where it becomes the first of those not passed, so one less than that line's number keeps the order.
class LaterNeighbours {
public:
    explicit LaterNeighbours(LayoutNode& block) : bands_(block, 1), passed_(bands_.size(), false) {
        for (int index = 0; index < bands_.size(); ++index) {
            indices_of_.emplace_back(bands_.line(index), index);
            place_.push_back(index);
        }
        std::ranges::sort(indices_of_);
    }

    const std::vector<LayoutNode*>& after(const LayoutNode& line) {
        const int index = index_of(&line);
        indices_.clear();
        for (const int other : bands_.near(line.box.bottom, line.box.top))
            if (other != index && !passed_[other]) indices_.push_back(other);
        std::ranges::sort(indices_, {}, [&](int other) { return place_[other]; });
        found_.clear();
        for (const int other : indices_) found_.push_back(bands_.line(other));
        return found_;
    }

    void moved_before(const LayoutNode& moved, const LayoutNode& line) {
        place_[index_of(&moved)] = place_[index_of(&line)] - 1;
    }
    void pass(const LayoutNode& line) { passed_[index_of(&line)] = true; }

private:
    int index_of(const LayoutNode* line) const {
        return std::ranges::lower_bound(indices_of_, std::pair(line, 0))->second;
    }

    RowBands bands_;
    std::vector<bool> passed_;
    std::vector<std::pair<const LayoutNode*, int>> indices_of_;  // by the line's address
    std::vector<std::int64_t> place_;
    std::vector<int> indices_;
    std::vector<LayoutNode*> found_;
};

// Lines keep their order, except that those side by side in one row come in the direction of reading.
void orderLines(LayoutNode& block, bool left_to_right) {
    const auto reads_before = [&](const LayoutNode& a, const LayoutNode& b) {
        return left_to_right ? a.box.left < b.box.left : a.box.right > b.box.right;
    };
    // The lines of a small block, such as a band's, are walked whole, which costs less than keeping them by rows.
    constexpr int kFewLines = 32;
    std::optional<LaterNeighbours> later;
    if (childCount(block) > kFewLines) later.emplace(block);
    for (LayoutNode* line = block.firstChild; line;) {
        LayoutNode* chosen = line;
        const auto consider = [&](LayoutNode& other) {
            if (reads_before(other, *chosen) && are_row_neighbours(other, *line) && are_row_neighbours(other, *chosen))
                chosen = &other;
        };
        if (later) {
            for (LayoutNode* other : later->after(*line)) consider(*other);
        } else {
            for (LayoutNode& other : siblings_from(line->next)) consider(other);
        }
        if (chosen != line) {
            NodePool::relink(chosen, &block, line->prev, line);
            if (later) later->moved_before(*chosen, *line);
            line = chosen;
        } else {
            if (later) later->pass(*line);
            line = line->next;
        }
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
    if (const EngineStatus laid = run_layout(page, pool, options); !laid) return failure(laid.error());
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
