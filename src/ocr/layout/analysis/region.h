#pragma once

#include <deque>
#include <ranges>
#include <vector>

#include "ocr/layout/layout_geometry.h"
#include "ocr/layout/layout_tree.h"

// The page analysis works in two stages. GetGroup gathers lines into regions: paragraphs, captions, headlines.
// GetLayout then arranges these into columns and sections, and leaves one region for each column, in reading order.
//
// Vertical text is held in the vertical frame, where its columns are lines, so one set of rules serves both directions.
namespace pg::ocr::layout {

inline constexpr int kNotMeasured = 999;

// A block of lines with its measures. Its charSize is the mean height of its bands of lines.
struct Region : LayoutNode {
    int lineGap = kNotMeasured;  // empty rows between its lines
    int charGap = kNotMeasured;  // empty columns between its characters
    bool large = false;          // set in much larger type than the page

    int line_count() const { return childCount(*this); }
    bool is_one_line() const { return firstChild && !firstChild->next; }
    bool has_several_lines() const { return firstChild && firstChild->next; }
    bool is_short_line() const { return is_one_line() && box.width() < 5 * charSize; }
};

using Regions = std::vector<Region*>;

// Whether `a` shares at least that percentage of the columns, or rows, of `b`.
constexpr bool covers_columns(const LayoutRect& a, const LayoutRect& b, int percent) {
    return overlapClassX(a, b, percent) == Overlap::Covered;
}
constexpr bool covers_rows(const LayoutRect& a, const LayoutRect& b, int percent) {
    return overlapClassY(a, b, percent) == Overlap::Covered;
}

// The gap to something above or below, and to something beside; see alignedGap.
inline int gap_across(const LayoutRect& a, const LayoutRect& b) {
    return alignedGap(a, b, true);
}
inline int gap_along(const LayoutRect& a, const LayoutRect& b) {
    return alignedGap(a, b, false);
}

// The page under analysis. It owns every region that was ever made; `regions` lists those that count.
class Page {
public:
    Page(NodePool& lines, int page_width, int page_height) : pool(lines), width(page_width), height(page_height) {}

    // A region without lines, in no list.
    Region& make_region(const LayoutRect& box, bool vertical);

    // A region that is marked `freed` is passed over by live(), and leaves the list at the next sweep().
    auto live() const {
        return regions | std::views::filter([](const Region* region) { return !region->freed; });
    }
    void sweep();

    LayoutRect on_page(const LayoutNode& node) const { return page_box(node, height); }
    // The node's box as it would be if the node were held in the vertical frame, or in the page's.
    LayoutRect in_frame(const LayoutNode& node, bool vertical) const;

    // Takes the region, its lines and their characters into the other frame, and measures it again.
    void toggleRegionFrame(Region& region) const;

    void sort_top_down();

    NodePool& pool;
    const int width;
    const int height;
    Regions regions;

private:
    std::deque<Region> storage_;
};

// Sorts the region's lines from left to right and measures it.
void finishRegion(Region& region);
void measureLinePitch(Region& region);

// Moves all lines of `from`, which is marked as freed, into `into`, and fits that.
void absorb_region(Region& from, Region& into);

// The mean of the sizes, without those that are far above the rest; 0 when there is none.
int typical_size(const std::vector<int>& sizes);

enum class Axis { Rows, Columns };

// Of the stretches that ink covers along one axis, and the gaps between them.
struct RunStatistics {
    int mean_run = 0;
    int mean_gap = 0;
    int largest_gap = 0;
    int largest_gap_middle = 0;  // a row or a column
};

RunStatistics character_runs(const Region& region, Axis axis);

}  // namespace pg::ocr::layout
