#include <gtest/gtest.h>

#include "ocr/layout/analysis/region.h"
#include "ocr/layout/analysis/region_cut.h"

namespace pg::ocr::layout {
namespace {

struct RegionMeasures : testing::Test {
    // A line of one character per box, fitted to them or, when `box` is given, left with that box.
    LayoutNode& line_of(Region& region, std::initializer_list<LayoutRect> characters, const LayoutRect* box = nullptr) {
        LayoutNode& line = *pool.addLine(&region, last_child(region), nullptr, {});
        for (const LayoutRect& character : characters) pool.addChar(&line, last_child(line), nullptr, character);
        fitBoxToChildren(line);
        if (box) line.box = *box;
        return line;
    }

    // Rows count from the bottom; each box spans rows `bottom` to `top` and columns 0 to 9.
    static LayoutRect rows(int bottom, int top) { return {0, top, 9, bottom}; }

    NodePool pool;
    Page page{pool, 100, 100};
};

bool operator==(const RunStatistics& a, const RunStatistics& b) {
    return a.mean_run == b.mean_run && a.mean_gap == b.mean_gap && a.largest_gap == b.largest_gap &&
           a.largest_gap_middle == b.largest_gap_middle;
}

TEST_F(RegionMeasures, RunsCountEachBoxFromItsFirstRowToTheRegionsEnd) {
    const struct {
        std::vector<LayoutRect> characters;
        RunStatistics runs;
    } cases[] = {
        // Two bands of ten rows with ten empty rows between them.
        {{rows(0, 9), rows(20, 29)}, {10, 10, 10, 14}},
        // Overlapping boxes make one band. A thin one under a single box ends a gap and makes part of the next.
        {{rows(0, 9), rows(5, 14), rows(20, 29)}, {12, 5, 5, 17}},
        {{rows(0, 9), rows(14, 15), rows(20, 29)}, {10, 7, 10, 14}},
        // A box that begins below the region counts nowhere.
        {{rows(0, 9), rows(-5, 25), rows(20, 29)}, {10, 10, 10, 14}},
        // One that runs beyond its top covers the empty row after it, so that the last band never ends.
        {{rows(0, 9), rows(14, 29)}, {13, 4, 4, 11}},
        {{rows(0, 9), rows(14, 30)}, {10, 4, 4, 11}},
        {{rows(0, 9), rows(14, 49)}, {10, 4, 4, 11}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Region& region = page.make_region(rows(0, 29), false);
        for (const LayoutRect& character : cases[i].characters) line_of(region, {character});
        const RunStatistics runs = character_runs(region, Axis::Rows);
        EXPECT_TRUE(runs == cases[i].runs) << i << ": " << runs.mean_run << " " << runs.mean_gap << " "
                                           << runs.largest_gap << " " << runs.largest_gap_middle;
    }
}

TEST_F(RegionMeasures, ACutLeavesEachSideFittedToItsLines) {
    Region& whole = page.make_region({0, 99, 99, 0}, false);
    // The first line's box is wider than its characters, as a line's may be before it is fitted.
    const LayoutRect loose{0, 90, 45, 0};
    LayoutNode& first = line_of(whole, {{10, 20, 19, 11}, {30, 20, 39, 11}}, &loose);
    LayoutNode& second = line_of(whole, {{12, 50, 21, 41}, {60, 50, 69, 41}});
    LayoutNode& third = line_of(whole, {{70, 80, 79, 71}});

    RegionCut cut(page, whole);
    EXPECT_TRUE(cut.splitLineAt(first, 50, Axis::Columns));
    EXPECT_TRUE(cut.splitLineAt(second, 50, Axis::Columns));
    EXPECT_TRUE(cut.splitLineAt(third, 50, Axis::Columns));
    ASSERT_TRUE(cut.first && cut.second);
    EXPECT_EQ(first.box, (LayoutRect{10, 20, 39, 11}));
    EXPECT_EQ(cut.first->box, (LayoutRect{10, 50, 39, 11}));
    EXPECT_EQ(cut.second->box, (LayoutRect{60, 80, 79, 41}));
    EXPECT_FALSE(whole.firstChild);

    cut.undo();
    EXPECT_EQ(whole.line_count(), 4);
    EXPECT_EQ(whole.box, (LayoutRect{10, 80, 79, 11}));
}

}  // namespace
}  // namespace pg::ocr::layout
