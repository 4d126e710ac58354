#include <gtest/gtest.h>

#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

// Vertical text in the vertical frame: tiers of several lines stand side by side in a row, each pair with a gutter
// between them, and a region over two of them reaches across the gutter between those two.
struct TierPage {
    static constexpr int kTierWidth = 50;
    static constexpr int kPitch = 80;  // from one tier's left edge to the next one's: a gutter of 30 columns

    // A region of two lines, each one character as wide as the region.
    Region& region(const LayoutRect& box) {
        Region& made = page.make_region(box, true);
        made.charSize = 10;
        LayoutNode* line = nullptr;
        for (const int bottom : {box.bottom, (box.top + box.bottom) / 2 + 1}) {
            line = pool.addLine(&made, line, nullptr, {});
            pool.addChar(line, nullptr, nullptr,
                         {box.left, bottom + (box.top - box.bottom) / 2 - 1, box.right, bottom});
            fitBoxToChildren(*line);
        }
        page.regions.push_back(&made);
        return made;
    }

    // `tiers` tiers, and a region over the `bridged`-th gutter from the left; the tiers come first in the column.
    Section& section_with(int tiers, int bridged) {
        Column& column = *cells.add_section_and_column(nullptr);
        const LayoutRect across{bridged * kPitch, 260, (bridged + 1) * kPitch + kTierWidth - 1, 230};
        cells.attachRegion(column, region(across));
        for (int tier = tiers - 1; tier >= 0; --tier)
            cells.attachRegion(column, region({tier * kPitch, 200, tier * kPitch + kTierWidth - 1, 100}));
        column.section->fitSection();
        return *column.section;
    }

    NodePool pool;
    Page page{pool, 1000, 1000};
    Cells cells{page};
};

// All the gutters are as wide, so the first search sees others beside the one it takes, the leftmost; each search
// after a gutter failed takes the next one to its right. Five may fail before the search gives up.
TEST(GutterCuts, TriesUpToFiveOtherGuttersAfterTheFirstFails) {
    const struct {
        int tiers;
        int bridged;
        Cutting cutting;
    } cases[] = {
        {3, 0, Cutting::Cut},      // the first gutter tried
        {4, 2, Cutting::Cut},      // the third
        {7, 5, Cutting::Cut},      // the sixth, after five failed
        {8, 6, Cutting::Nothing},  // the seventh
    };
    for (const auto& one : cases) {
        TierPage fresh;
        Section& section = fresh.section_with(one.tiers, one.bridged);
        EXPECT_EQ(splitVerticalSectionAtGutter(fresh.cells, section), one.cutting)
            << one.tiers << " tiers, over gutter " << one.bridged;
    }
}

}  // namespace
}  // namespace pg::ocr::layout
