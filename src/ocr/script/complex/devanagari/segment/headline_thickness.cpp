// How thick the head line and the stems are, over the line and in each component.

#include <ranges>

#include "ocr/script/complex/devanagari/segment/passes.h"

namespace pg::ocr::script::devanagari {
namespace {

constexpr int kThinnestHeadline = 3;
constexpr int kConvincingColumnsOfLine = 20;
constexpr int kConvincingColumnsOfNode = 5;

// The view tests kinds as it advances, so a loop over it must not take the Headline kind from a
// node. node_headline_thickness does so and walks the list itself.
auto with_headline(SegmentLine& line) {
    return line.segments | std::views::filter([](const Segment& node) { return node.is(SegmentKind::Headline); });
}

// By the columns in which the bar stands alone.
Peak thickness_of_bare_bars(SegmentLine& line) {
    std::vector<int> spans(line.box.height() + 1);
    for (const Segment& node : with_headline(line)) {
        const int height = node.box.height();
        if (2 * node.box.width() <= height) continue;
        // A letter under the bar stretches the column's ink, so its columns drop out. In a
        // component 40 rows high, the ink may cover at most 9 rows and its middle must lie at
        // least 16 rows above the bottom.
        for (const ColumnInk& column : node.columns)
            if (column.middle() >= node.box.bottom + height * 40 / 100 && column.span() + 1 < height / 4)
                ++spans[column.span() + 1];
    }
    return first_maximum(spans, 1, line.box.height() - 1);
}

// By the uppermost stroke of every column.
Peak thickness_of_top_strokes(SegmentLine& line) {
    std::vector<int> runs(line.box.height() + 1);
    for (const Segment& node : with_headline(line)) {
        for (int x = node.box.left; const ColumnInk& column : node.columns) {
            // Stopping at the middle of the box keeps the walk from following a stem to its foot.
            // Where it ends on paper, column.top - y is the number of inked rows.
            const int floor = std::max((node.box.top + node.box.bottom) >> 1, column.bottom);
            int y = column.top;
            while (y > floor && line.holds(node, x, y)) --y;
            if (y < column.top && column.top - y < node.box.height() / 4) ++runs[column.top - y];
            ++x;
        }
    }
    return first_maximum(runs, 1, line.box.height() - 1);
}

void node_headline_runs(const SegmentLine& line, Segment& node) {
    const int height = node.box.height();
    std::vector<int> runs(height);
    for (int x = node.box.left; const ColumnInk& column : node.columns) {
        const int floor = std::max(column.bottom, node.box.bottom + span_y(node.box) * 35 / 100);
        int length = 0;
        // Only paper ends a run, so the lowest run of a column is never counted: the strokes
        // measured here have more ink beneath them.
        for (int y = column.top; y >= floor; --y) {
            const bool is_ink = line.holds(node, x, y);
            if (!is_ink && length > 0 && length + 1 < height / 4) ++runs[length + 1];
            length = is_ink ? length + 1 : 0;
        }
        ++x;
    }
    // With no count at kThinnestHeadline or above, the node keeps the thickness it came with.
    if (const Peak peak = first_maximum(runs, kThinnestHeadline, height - 1); peak.count > 0)
        node.headline_thickness = peak.index;
}

bool is_substantial(const Segment& node, int thickness) {
    return span_x(node.box) > thickness && span_y(node.box) > thickness;
}

bool are_nested(const GlyphBox& a, const GlyphBox& b) {
    if (shared_columns(a, b) < 1 || shared_rows(a, b) < 1) return false;
    // Spans are sizes less one. For a small box of 11 by 11 whose rows are all shared, ten shared
    // columns give 900 > 800 and pass, while nine give 800 and fail.
    return 10 * overlap_x(a, b) * (shared_rows(a, b) - 1) > 8 * std::min(span_area(a), span_area(b));
}

// Needs the keeper's columns measured for its present box, since they are indexed from its left
// edge. A single shared column whose highest ink is below the small box, or too far above it,
// refuses the pair.
bool hangs_under(const Segment& small, const Segment& keeper, int thickness) {
    for (int x = std::max(small.box.left, keeper.box.left); x <= std::min(small.box.right, keeper.box.right); ++x) {
        const int top = keeper.columns[x - keeper.box.left].top;
        if (top < small.box.bottom || top > small.box.top + 6 * thickness) return false;
    }
    return true;
}

}  // namespace

void mark_small_nodes(SegmentLine& line) {
    std::int64_t sum = 0;
    for (const Segment& node : line.segments) sum += node.box.height();
    // The mean height has 16 fractional bits; the divisor of at least 1 covers a line without
    // segments.
    const std::int64_t mean = (sum << 16) / std::max<std::int64_t>(1, line.segments.size());
    for (Segment& node : line.segments) {
        // With a mean height of 40, a component is small when under 22 high and under 80 wide, so
        // a long flat bar still counts.
        const bool is_small =
            std::int64_t{node.box.height()} << 16 < mean * 55 / 100 && std::int64_t{node.box.width()} << 16 < 2 * mean;
        node.segment_kind = is_small ? SegmentKind::Unmarked : SegmentKind::Headline;
        // Unmarked nodes are measured too, because merge_nested_components considers segments of
        // either kind.
        line.measure_columns(node);
    }
}

bool estimate_headline_thickness(SegmentLine& line) {
    Peak peak = thickness_of_bare_bars(line);
    // Any count from the top strokes replaces a weak first peak, even a lower one. If both
    // histograms are empty, the thickness is 0 and the result false.
    if (peak.count < kConvincingColumnsOfLine)
        if (const Peak second = thickness_of_top_strokes(line); second.count > 0) peak = second;
    line.thickness = peak.index;
    return line.thickness >= kThinnestHeadline;
}

void node_headline_thickness(SegmentLine& line) {
    for (Segment& node : line.segments) {
        if (!node.is(SegmentKind::Headline)) continue;
        const int height = node.box.height();
        std::vector<int> spans(height);
        for (const ColumnInk& column : node.columns)
            if (column.middle() >= node.box.bottom + height * 30 / 100 && column.span() < height / 4)
                ++spans[column.span()];
        const Peak peak = first_maximum(spans, kThinnestHeadline, height - 1);
        node.headline_thickness = peak.index;
        // At a line thickness of 8, the second measurement needs a value under 4 and both sides
        // over 32.
        if (peak.count < kConvincingColumnsOfNode && node.headline_thickness < line.thickness / 2 &&
            std::min(height, node.box.width()) > 4 * line.thickness)
            node_headline_runs(line, node);

        // Losing the kind here makes node_stem_width pass over the node.
        if (node.headline_thickness < kThinnestHeadline) node.segment_kind = SegmentKind::Unmarked;
        if (node.headline_thickness > 2 * line.thickness) node.headline_thickness = line.thickness;
    }
}

void node_stem_width(SegmentLine& line) {
    for (Segment& node : with_headline(line)) {
        std::vector<int> first_runs(node.box.width() + 1);
        for (int y = node.box.bottom; y <= node.box.top; ++y) {
            int start = node.box.left;
            while (start <= node.box.right && !line.holds(node, start, y)) ++start;
            int end = start;
            while (end <= node.box.right && line.holds(node, end, y)) ++end;
            if (end > start) ++first_runs[end - start];
        }
        // Searching from the wide end lets the widest of equal counts win, unlike first_maximum: a
        // tie between 4 and 6 gives 6.
        node.stem_width =
            static_cast<int>(first_runs.rend() - std::max_element(first_runs.rbegin(), first_runs.rend())) - 1;
    }
}

void merge_nested_components(SegmentLine& line) {
    for (SegmentAt next = line.segments.begin(); next != line.segments.end();) {
        SegmentAt reference = next++;
        if (!is_substantial(*reference, line.thickness)) continue;
        for (SegmentAt other = line.segments.begin(); other != line.segments.end(); ++other) {
            if (other == reference || !is_substantial(*other, line.thickness)) continue;
            if (!are_nested(other->box, reference->box)) continue;
            const bool other_keeps = span_area(other->box) > span_area(reference->box);
            const SegmentAt keeper = other_keeps ? other : reference;
            const SegmentAt small = other_keeps ? reference : other;
            if (!hangs_under(*small, *keeper, line.thickness)) {
                // The search goes on with the smaller of the two, which may still hang under
                // another component.
                reference = small;
                continue;
            }
            line.absorb_component(*keeper, *small);
            // The box has grown, so the old columns no longer match its left edge.
            line.measure_columns(*keeper);
            // Erasing invalidates iterators to that element, so the outer loop must step off it
            // first.
            if (small == next) ++next;
            line.segments.erase(small);
            break;
        }
    }
}

}  // namespace pg::ocr::script::devanagari
