#include "ocr/layout/analysis/region.h"

#include <algorithm>

#include "ocr/core/mean.h"

namespace pg::ocr::layout {
namespace {

// How many boxes cover each row, or column, of a base rectangle.
// A box is kept as a step up where it begins and a step down after its end, and the counts are summed from the steps
// as they are read, so that a region of many lines is not counted a row of each line at a time. A box that begins
// before the base counts nowhere, and one that runs beyond it stops at the base's end, as they always have.
class Coverage {
public:
    Coverage(const LayoutRect& base, Axis axis)
        : axis_(axis), origin_(first(base)), steps_(std::max(0, last(base) - origin_ + 1) + 2) {}

    void addCoverage(const LayoutNode& parent) {
        const int cells = std::ssize(steps_) - 1;
        for (const LayoutNode& child : children(parent)) {
            const int begin = first(child.box) - origin_;
            const int end = std::min(last(child.box) - origin_ + 1, cells);
            if (begin < 0 || begin >= end) continue;
            ++steps_[begin];
            --steps_[end];
        }
    }

    // A thin run under a single box is a speck or a rule, and counts as part of the gap around it.
    RunStatistics runStatistics() const {
        RunStatistics result;
        Mean runs, gaps;
        int run = 0, peak = 0, gap = 0, largest_run = 0;
        bool after_thin_run = false;
        int count = 0;
        for (int i = 0; i + 1 < std::ssize(steps_); ++i) {
            count += steps_[i];
            if (count > 0) {
                if (run == 0 && (after_thin_run || !runs.empty())) {
                    gaps.add(gap);
                    if (gap > result.largest_gap)
                        result = {.largest_gap = gap, .largest_gap_middle = origin_ + i - 1 - gap / 2};
                    after_thin_run = false;
                }
                ++run;
                peak = std::max(peak, count);
            } else if (run == 0) {
                ++gap;
            } else {
                if (run <= 6 && peak <= 1) {
                    gap = run == i ? run : gap + run + 1;
                    after_thin_run = true;
                } else {
                    runs.add(run);
                    largest_run = std::max(largest_run, run);
                    gap = 1;
                }
                run = peak = 0;
            }
        }
        if (largest_run * runs.count > 2 * runs.sum) runs = {runs.sum - largest_run, runs.count - 1};
        result.mean_run = runs.value();
        result.mean_gap = gaps.value();
        return result;
    }

private:
    int first(const LayoutRect& box) const { return axis_ == Axis::Rows ? box.bottom : box.left; }
    int last(const LayoutRect& box) const { return axis_ == Axis::Rows ? box.top : box.right; }

    Axis axis_;
    int origin_;
    // With one empty cell after the base, which closes the last run, and one more for the step down after it.
    std::vector<int> steps_;
};

RunStatistics child_runs(const LayoutNode& node, Axis axis) {
    Coverage coverage(node.box, axis);
    coverage.addCoverage(node);
    return coverage.runStatistics();
}

void measureCharGap(Region& region) {
    Mean gap;
    for (const LayoutNode& line : children(region)) gap.add(child_runs(line, Axis::Columns).mean_gap);
    region.charGap = gap.value_or(region.charGap);
}

}  // namespace

Region& Page::make_region(const LayoutRect& box, bool vertical) {
    Region& region = storage_.emplace_back();
    region.kind = NodeKind::Block;
    region.box = box;
    region.vertical = vertical;
    return region;
}

void Page::sweep() {
    std::erase_if(regions, [](const Region* region) { return region->freed; });
}

LayoutRect Page::in_frame(const LayoutNode& node, bool vertical) const {
    if (node.vertical == vertical) return node.box;
    return vertical ? to_vertical_frame(node.box, height) : to_page_frame(node.box, height);
}

void Page::toggleRegionFrame(Region& region) const {
    region.box = in_frame(region, !region.vertical);
    region.vertical = !region.vertical;
    region.large = false;
    for (LayoutNode& line : children(region)) toggleVerticalFrame(line, height);
    finishRegion(region);
}

void Page::sort_top_down() {
    std::ranges::stable_sort(regions, std::greater(), [this](const Region* region) { return on_page(*region).top; });
}

void finishRegion(Region& region) {
    sortChildrenLeftToRight(region);
    measureLinePitch(region);
    measureCharGap(region);
}

void measureLinePitch(Region& region) {
    if (!region.firstChild) return;
    const int height = region.box.height();
    const RunStatistics bands =
        region.is_one_line() ? RunStatistics{.mean_run = height} : child_runs(region, Axis::Rows);
    region.lineGap = bands.mean_gap;
    region.charSize = bands.mean_run;
    if (region.is_one_line()) return;

    // Tilted or tightly set lines run together in one band, or in a few; then their characters tell the size.
    Mean size;
    int least = height;
    int tallest_line = 0;
    for (const LayoutNode& line : children(region)) {
        size.add(typicalChildHeight(line));
        least = std::min(least, typicalChildHeight(line));
        tallest_line = std::max(tallest_line, line.box.height());
    }
    const bool one_even_band = bands.mean_gap == 0 && bands.mean_run == height && size.value() < 2 * least &&
                               2 * size.count * size.value() <= 3 * height;
    if (one_even_band || bands.mean_run > 2 * tallest_line) region.charSize = size.value();
}

void absorb_region(Region& from, Region& into) {
    if (!into.firstChild && from.firstChild) NodePool::relink(from.firstChild, &into, nullptr, nullptr);
    mergeChildrenByTop(from, into);
    fitTreeBoxes(into);
    from.freed = true;
}

int typical_size(const std::vector<int>& sizes) {
    const auto mean_up_to = [&](int limit) {
        Mean mean;
        for (const int size : sizes)
            if (size <= limit) mean.add(size);
        return mean.value();
    };
    return mean_up_to(mean_up_to(200) * 3 / 2);
}

RunStatistics character_runs(const Region& region, Axis axis) {
    Coverage coverage(region.box, axis);
    for (const LayoutNode& line : children(region)) coverage.addCoverage(line);
    return coverage.runStatistics();
}

}  // namespace pg::ocr::layout
