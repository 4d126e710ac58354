/*
 * Checks box geometry, the merging of lines, the order of regions and the typical height of
 * characters on small trees built by hand. The fixture makes each character from one number, which
 * serves as both its position and its height. Params only tell nodes apart after a merge or a
 * sort.
 */
#include "ocr/layout/layout_tree.h"

#include <gmock/gmock.h>

#include "ocr/layout/layout_geometry.h"

namespace pg::ocr::layout {
namespace {

TEST(LayoutGeometry, AdjacentBoxesNeitherIntersectNorAreApart) {
    const LayoutRect box{0, 9, 9, 0};
    const LayoutRect adjacent{10, 9, 19, 0};
    EXPECT_FALSE(intersectRect(box, adjacent));
    // Edges are inclusive, so touching boxes have a gap of 10 - 9 = 1, not 0.
    EXPECT_EQ(alignedGap(box, adjacent, false), 1);
    EXPECT_EQ(alignedGap(box, adjacent, true), kNotAligned);
    EXPECT_EQ(coverClass(box, adjacent, 0, false), Overlap::Partial);
    EXPECT_EQ(coverClass(box, adjacent, 0, true), Overlap::Covered);
    EXPECT_EQ(coverClass(box, {11, 9, 19, 0}, 0, true), Overlap::Apart);
    // Columns 2 to 9 are shared, 8 of 10, which counts as covered; with 7, below, it is partial.
    EXPECT_EQ(coverClass(box, {2, 9, 11, 0}, 0, false), Overlap::Covered);
    EXPECT_EQ(coverClass(box, {3, 9, 12, 0}, 0, false), Overlap::Partial);
}

struct Lines : testing::Test {
    // Each value is a character's left edge and its height.
    LayoutNode& line_of(std::initializer_list<int> values, int param = 0) {
        LayoutNode& line = *pool.addLine(block, nullptr, block->firstChild, {});
        for (const int value : values)
            pool.addChar(&line, last_child(line), nullptr, {value, value - 1, value, 0}, param);
        fitBoxToChildren(line);
        return line;
    }

    // Must stay declared before block, whose initializer uses it.
    NodePool pool;
    LayoutNode* block = pool.addBlock(nullptr, nullptr, {});
};

TEST_F(Lines, MergeWithTheMovedCharacterFirstOnATie) {
    LayoutNode& into = line_of({10, 20}, 0);
    // The left edges merge to 5, 10, 20, 20, 30, and the params show which 20 came first.
    mergeChildrenByLeft(line_of({5, 20, 30}, 1), into);
    std::vector<int> origins;
    for (const LayoutNode& character : children(into)) origins.push_back(character.param);
    EXPECT_THAT(origins, testing::ElementsAre(1, 0, 1, 0, 1));
}

TEST(Regions, SortTopDownByWhereTheyStandOnThePage) {
    NodePool pool;
    LayoutNode* last = nullptr;
    for (const auto& [top, param] : {std::pair(50, 1), {80, 2}, {5, 3}, {80, 4}})
        last = pool.addBlock(last, nullptr, {0, top, 10, 0}, param);
    LayoutNode* turned = pool.firstBlock()->next->next;
    turned->vertical = true;
    turned->box = {10, 5, 20, 0};  // its left edge is 89 rows from the top of a page 100 high

    sortRegionsTopDown(pool, 100);
    std::vector<int> order;
    for (const LayoutNode& region : siblings_from(pool.firstBlock())) order.push_back(region.param);
    // The turned region leads by its left edge, though its top is low; the two with top 80 keep
    // their list order.
    EXPECT_THAT(order, testing::ElementsAre(3, 2, 4, 1));
    // Another region now heads the list, so its old link back must be cleared.
    EXPECT_EQ(pool.firstBlock()->prev, nullptr);
}

TEST_F(Lines, TypicalHeightIgnoresMarksAndOutliers) {
    // Counting the 8 would pull the mean down to 32.
    EXPECT_EQ(typicalChildHeight(line_of({40, 38, 8, 42})), 40);
    EXPECT_EQ(typicalChildHeight(line_of({10, 10, 40})), 10);
    EXPECT_EQ(typicalChildHeight(line_of({10, 10, 10, 40})), 40);
    EXPECT_EQ(typicalChildHeight(line_of({})), 0);
}

}  // namespace
}  // namespace pg::ocr::layout
