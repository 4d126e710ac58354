#include "ocr/layout/analysis/grouping.h"

#include <algorithm>
#include <vector>

#include "ocr/layout/row_bands.h"

namespace pg::ocr::layout {
namespace {

// How far, in tenths of a pixel, a line may lie from a region's line and still join it.
struct Reach {
    int beside;
    int stacked;
};

// Large type is set tighter for its size.
Reach reach_of(const Region& region, int size) {
    const int height = region.firstChild->box.height();
    if (10 * height <= 14 * size) return {5 * height, 15 * height};
    if (10 * height <= 28 * size) return {7 * height, 9 * height};
    return {3 * height, 5 * height};
}

bool belongs_with(const LayoutNode& line, const LayoutNode& seed, Reach reach) {
    const LayoutRect &a = line.box, &b = seed.box;
    const int taller = std::max(a.height(), b.height());
    if (line.vertical != seed.vertical || 10 * taller > 15 * std::min(a.height(), b.height())) return false;
    if (overlapsX(a, b) && !covers_rows(a, b, 5)) return 10 * gap_across(a, b) <= reach.stacked;
    return overlapsY(a, b) && !covers_columns(a, b, 5) && 10 * shared_rows(a, b) >= 7 * taller &&
           10 * gap_along(a, b) <= reach.beside;
}

// The lines of the source by the rows they span, so that a seed is compared with those near it rather than with all.
// A line belongs with a seed only if the rows between them are at most a tenth of the reach above and below, or if
// they share rows; so every line that can belong lies in the seed's rows widened by that much, and the lines found
// there, in the source's order, are exactly those that the whole source would have given.
class SourceRows {
public:
    explicit SourceRows(LayoutNode& source) : source_(source), bands_(source, 0) {}

    // The lines still in the source that span any of the rows from `low` to `high`, and perhaps a few others; in the
    // source's order, which is its first order with the lines taken out left out.
    const std::vector<LayoutNode*>& near(int low, int high) {
        indices_.clear();
        for (const int index : bands_.near(low, high))
            if (bands_.line(index)->parent == &source_) indices_.push_back(index);
        std::ranges::sort(indices_);
        found_.clear();
        for (const int index : indices_) found_.push_back(bands_.line(index));
        return found_;
    }

private:
    LayoutNode& source_;
    RowBands bands_;
    std::vector<int> indices_;
    std::vector<LayoutNode*> found_;
};

// Takes from `source` every line that is close to one of the region's, until none is.
void growRegion(Region& region, SourceRows& source, int size) {
    const Reach reach = reach_of(region, size);
    LayoutNode* last = region.firstChild;
    for (const LayoutNode& seed : children(region)) {
        const int margin = std::max(reach.stacked, 0) / 10;
        for (LayoutNode* line : source.near(seed.box.bottom - margin, seed.box.top + margin)) {
            if (!belongs_with(*line, seed, reach)) continue;
            NodePool::relink(line, &region, last, nullptr);
            last = line;
            region.box = united(region.box, line->box);
        }
    }
}

void groupLines(Page& page, LayoutNode& source, int size) {
    SourceRows rows(source);
    while (LayoutNode* first = source.firstChild) {
        Region& region = page.make_region(first->box, first->vertical);
        NodePool::relink(first, &region, nullptr, nullptr);
        growRegion(region, rows, size);
        finishRegion(region);
        page.regions.insert(page.regions.begin(), &region);
    }
}

// What is still in the layout's blocks stays together as it is.
void adopt_blocks(Page& page) {
    for (LayoutNode& block : page.pool.blocks()) {
        if (!block.firstChild) continue;
        Region& region = page.make_region(block.box, block.firstChild->vertical);
        region.charSize = block.charSize;
        for (LayoutNode* last = nullptr; block.firstChild; last = last ? last->next : region.firstChild)
            NodePool::relink(block.firstChild, &region, last, nullptr);
        fitTreeBoxes(region);
        page.regions.push_back(&region);
    }
}

void runPasses(Page& page, LayoutDirection direction, Language language, int size) {
    if (direction == LayoutDirection::Automatic) {
        fixShortLineRegions(page);
        fixByGapProfile(page, size);
        absorbCrossingLines(page);
    }
    std::ranges::stable_sort(page.regions, {}, [](const Region* region) { return area(region->box); });
    joinFlatRegionLines(page, size);
    absorbContainedRegions(page, size);
    if (joinNeighbourRegions(page, size)) absorbContainedRegions(page, size);
    splitRegions(page, size);
    for (Region* region : page.regions) mergeSameRowLines(page.pool, *region);
    classifyRegions(page, language, size);
}

}  // namespace

void GetGroup(Page& page, LayoutDirection direction, Language language) {
    LayoutNode* source = page.pool.firstBlock();
    if (!source) return;
    std::vector<int> sizes;
    for (const LayoutNode& line : children(*source)) sizes.push_back(line.charSize);
    const int size = typical_size(sizes);

    if (size > 0) groupLines(page, *source, size);
    adopt_blocks(page);
    if (size > 0) runPasses(page, direction, language, size);
}

}  // namespace pg::ocr::layout
