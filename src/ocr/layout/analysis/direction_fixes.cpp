/*
 * Finds regions whose reading direction does not fit their shape and switches their frame, or
 * gives a stray crossing line back to the region it runs over. The first two passes judge a region
 * by itself, from its line shapes or its character gaps; the last compares pairs. GetGroup's
 * passes run them in this order, only for automatic direction, before any regions are joined.
 */
#include <algorithm>

#include "ocr/layout/analysis/grouping.h"

namespace pg::ocr::layout {
namespace {

// A column read as a stack of very short lines, or the reverse.
bool is_read_crosswise(const Region& region) {
    if (region.is_one_line()) return region.box.span_y() >= 2 * region.box.width();
    const auto lines = children(region);
    if (std::ranges::any_of(lines, [](const LayoutNode& line) { return childCount(line) >= 3; })) return false;
    // The last line is not judged, as it has no next one to compare with. A pair of characters 40
    // wide and 20 high is enough, or two lines that share no columns.
    return std::ranges::any_of(lines, [](const LayoutNode& line) {
        return line.next && (line.box.span_x() >= 2 * line.box.height() || !overlapsX(line.box, line.next->box));
    });
}

// A single line that runs right across the region, each of its characters over one of the region's lines.
bool crosses(const Region& line, const Region& region) {
    if (!line.is_one_line() || line.vertical != region.vertical || area(line.box) > area(region.box) ||
        !intersects(line.box, region.box) || coverClass(line.box, region.box, 99, true) != Overlap::Covered)
        return false;
    // One character without a line of the region under it is enough to refuse.
    return std::ranges::all_of(children(*line.firstChild), [&](const LayoutNode& character) {
        return std::ranges::any_of(
            children(region), [&](const LayoutNode& other) { return covers_columns(character.box, other.box, 90); });
    });
}

}  // namespace

void fixShortLineRegions(Page& page) {
    for (Region* region : page.regions)
        if (is_read_crosswise(*region)) page.toggleRegionFrame(*region);
}

void fixByGapProfile(Page& page, int size) {
    for (Region* region : page.regions) {
        const int own_size = region->charSize;
        // At size 20 this means higher than 30 and narrower than 200, too small a block for its
        // shape to tell the direction.
        const bool small_block = 15 * own_size < 10 * region->box.height() && region->box.span_x() < 10 * own_size;
        if (!region->has_several_lines() || !small_block || own_size > size || region->lineGap != kNotMeasured)
            continue;
        // Lines usually stand further apart than the characters in them, so a wider gap between
        // columns than between rows means the lines run the other way. Equal gaps change nothing.
        if (character_runs(*region, Axis::Columns).largest_gap > character_runs(*region, Axis::Rows).largest_gap)
            page.toggleRegionFrame(*region);
    }
}

void absorbCrossingLines(Page& page) {
    for (Region* region : page.live()) {
        for (Region* line : page.live()) {
            if (line == region || !crosses(*line, *region)) continue;
            absorb_region(*line, *region);
            // The line's characters first join the lines whose rows they share, then the boxes are
            // fitted to the result. The break lets a region take in at most one crossing line.
            mergeSameRowLines(page.pool, *region);
            fitTreeBoxes(*region);
            break;
        }
    }
    page.sweep();
}

}  // namespace pg::ocr::layout
