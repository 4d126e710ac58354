#include "ocr/script/complex/devanagari/segment/word_piece.h"

namespace pg::ocr::script::devanagari {
namespace {

struct SingleRuns {
    std::vector<int> ends;  // of the rows that cross one stroke, from the bottom
    int narrow = 0;         // how many of those strokes are as narrow as a stem
};

// A run starts with two pixels of ink and ends before two of paper.
SingleRuns single_runs(const SegmentLine& line, const Segment& node, const GlyphBox& region) {
    SingleRuns runs;
    // On the map a row's labels are read directly; off it the map answers paper, as `holds` does.
    const bool on_map = line.labels.holds(region);
    for (int y = region.bottom; y <= region.top; ++y) {
        const int* labels = on_map ? line.labels.row(y) : nullptr;
        const auto ink = [&](int x) {
            return x <= region.right && (labels ? labels[x] == node.label : line.holds(node, x, y));
        };
        const auto start_from = [&](int x) {
            while (x < region.right && !(ink(x) && ink(x + 1))) ++x;
            return x;
        };
        const int start = start_from(region.left);
        if (start >= region.right) continue;
        int end = start;
        while (ink(end + 1) || ink(end + 2)) ++end;
        if (start_from(end + 1) < region.right) continue;
        runs.ends.push_back(end);
        runs.narrow += end - start < line.body_height / 3;
    }
    return runs;
}

}  // namespace

bool is_straight_stem(const SegmentLine& line, const Segment& node, const GlyphBox& region, int thickness) {
    const auto [ends, narrow] = single_runs(line, node, region);
    if (ends.empty() || narrow < line.body_height - 2 * thickness - thickness / 2) return false;
    const int count = static_cast<int>(ends.size());
    const int leftmost = static_cast<int>(ends.rend() - std::min_element(ends.rbegin(), ends.rend())) - 1;
    if (count / 3 < leftmost && leftmost < 2 * count / 3) return false;

    const int middle = ends[count / 2];
    return std::min(std::abs(ends.front() - middle), std::abs(ends.back() - middle)) <= node.box.width() / 8 ||
           (ends[9 * count / 10] - middle) * (ends[count / 10] - middle) < 1;
}

bool is_bare_stroke(const SegmentLine& line, const Segment& node) {
    const int thickness = node.headline_thickness;
    const int row = node.box.bottom + 2 * thickness;
    const auto foot = line.ink_within(node, {node.box.left, row, node.box.right, row});
    if (row > node.box.top || !foot || span_x(*foot) > 4 * thickness) return false;
    return line.body_height < single_runs(line, node, node.box).narrow + 2 * thickness;
}

}  // namespace pg::ocr::script::devanagari
