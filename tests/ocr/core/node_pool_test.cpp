/*
 * Exercises the tree of blocks, lines and characters that a NodePool owns: growth, freeing,
 * cloning, sorting, relinking and measuring, and the search for Latin runs that reads such a tree.
 * Every test starts from one block holding one empty line, appends characters to it and then
 * checks order, boxes or counts. The param given to a character serves as its name, so a list of
 * params shows which nodes are left and in what order. Boxes are written left, top, right, bottom,
 * with the top the larger number.
 */
#include "ocr/core/node_pool.h"

#include <gmock/gmock.h>

#include "ocr/core/cjk_literals.h"
#include "ocr/core/latin_run.h"

namespace pg::ocr {
namespace {

using testing::ElementsAre;

struct Tree : testing::Test {
    LayoutNode* add(const LayoutRect& box, int param = 0) {
        return pool.addChar(line, last_child(*line), nullptr, box, param);
    }

    static std::vector<int> params(const LayoutNode* node) {
        std::vector<int> found;
        for (const LayoutNode& child : children(*node)) found.push_back(child.param);
        return found;
    }

    // Must stay declared before block and line, whose initialisers already allocate from it.
    NodePool pool;
    LayoutNode* block = pool.addBlock(nullptr, nullptr, {});
    LayoutNode* line = pool.addLine(block, nullptr, nullptr, {0, 20, 9, 0});
};

TEST_F(Tree, GrowsWithoutMovingItsNodes) {
    LayoutNode* first = add({}, 7);
    // Each new node goes directly behind the first, so the first keeps its place at the head while
    // the pool grows to 20001 characters.
    for (int i = 0; i < 20000; ++i) pool.addChar(line, first, first->next, {});
    const NodePool moved = std::move(pool);
    EXPECT_EQ(moved.firstBlock()->firstChild->firstChild, first);
    EXPECT_EQ(first->param, 7);
    EXPECT_EQ(moved.char_count(), 20001);
}

TEST_F(Tree, AWalkMayFreeWhatItMeets) {
    for (int i = 1; i <= 5; ++i) add({}, i);
    std::vector<int> met;
    for (LayoutNode& node : children(*line)) {
        met.push_back(node.param);
        if (node.param % 3 != 1) continue;
        pool.freeChar(&node);
        // Reads next from the node just freed, so freeing has to leave that link readable. Meeting
        // 1 frees 1 and 2, 3 stays, and meeting 4 frees 4 and 5.
        pool.freeChar(node.next);
    }
    EXPECT_THAT(met, ElementsAre(1, 3, 4));
    EXPECT_THAT(params(line), ElementsAre(3));

    // The line and its remaining character 3 go with the block, which brings all three counts to
    // zero.
    pool.freeBlock(block);
    EXPECT_TRUE(pool.isEmpty());
    EXPECT_EQ(pool.block_count() + pool.line_count() + pool.char_count(), 0);
}

// A copy is the same tree in new nodes, and is changed without touching the original.
TEST_F(Tree, ACloneIsTheSameTreeInItsOwnNodes) {
    for (int i = 1; i <= 600; ++i) add({i, 10, i, 0}, i);  // over more than one chunk
    pool.addLine(block, line, nullptr, {0, 40, 9, 21}, 1000);
    // Leaves a hole among the nodes before cloning: 599 characters remain, and 3 follows 1 in both
    // trees.
    pool.freeChar(line->firstChild->next);

    NodePool copy = pool.clone();
    LayoutNode* copied_line = copy.firstBlock()->firstChild;
    ASSERT_NE(copied_line, line);
    EXPECT_EQ(params(copied_line), params(line));
    EXPECT_EQ(copied_line->next->param, 1000);
    EXPECT_EQ(copied_line->next->prev, copied_line);
    EXPECT_EQ(copied_line->firstChild->parent, copied_line);
    EXPECT_EQ(copy.char_count(), pool.char_count());
    EXPECT_EQ(copied_line->firstChild->next->param, 3);

    copy.free_children(copied_line);
    copy.addChar(copied_line, nullptr, nullptr, {}, -1);
    EXPECT_EQ(params(copied_line), std::vector<int>{-1});
    EXPECT_EQ(childCount(*line), 599);
    EXPECT_EQ(line->firstChild->param, 1);
}

TEST_F(Tree, SortsKeepTiesAndWidenTheLine) {
    add({30, 5, 35, 0}, 1);
    add({10, 5, 35, 0}, 2);
    add({10, 5, 12, 0}, 3);
    NodePool::sortChildrenByLeftSimple(line);
    EXPECT_THAT(params(line), ElementsAre(2, 3, 1));
    NodePool::sortChildrenByRight(line, SortOrder::Descending);
    EXPECT_THAT(params(line), ElementsAre(2, 1, 3));
    // Nodes 2 and 3 share the left edge 10, yet 3 now comes first although 2 stood before it; 3
    // has the smaller right edge, 12 against 35.
    NodePool::sortChildrenByLeft(line);
    EXPECT_THAT(params(line), ElementsAre(3, 2, 1));
    EXPECT_EQ(line->box, (LayoutRect{0, 20, 35, 0}));
}

TEST_F(Tree, AnEdgeThatIsNotSetDoesNotWiden) {
    add({});
    LayoutNode* other = pool.addLine(block, line, nullptr, {});
    NodePool::moveUnder(pool.addChar(other, nullptr, nullptr, {-1, 30, 40, -1}), line);
    // The edges at -1 are passed over; a plain minimum would have pulled left and bottom from 0 to
    // -1. Top grows from 20 to 30 and right from 9 to 40.
    EXPECT_EQ(line->box, (LayoutRect{0, 30, 40, 0}));
    EXPECT_EQ(other->firstChild, nullptr);
}

TEST_F(Tree, CopiesALineOverAnother) {
    add({}, 1)->codes[0] = u'a';
    add({}, 2);
    line->vertical = true;
    LayoutNode* copy = pool.addLine(block, line, nullptr, {});
    pool.addChar(copy, nullptr, nullptr, {}, 9);
    pool.copyLine(copy, line);
    EXPECT_THAT(params(copy), ElementsAre(1, 2));
    EXPECT_EQ(copy->firstChild->code(), u'a');
    EXPECT_TRUE(copy->vertical);
    // Two originals and two copies; the 9 that the target held before is gone from the count.
    EXPECT_EQ(pool.char_count(), 4);
}

TEST_F(Tree, NormalisingABlockDropsEmptyLinesAndFitsTheOthers) {
    LayoutNode* empty = pool.addLine(block, nullptr, line, {0, 90, 90, 0});
    add({4, 18, 8, 2})->kind = NodeKind::Space;
    LayoutNode* moved = pool.addChar(empty, nullptr, nullptr, {30, 12, 40, 6});
    // Takes the only character out of the other line, so that line is empty when the block is
    // normalised.
    NodePool::relink(moved, line, last_child(*line), nullptr);
    line->kind = NodeKind::None;

    pool.normalizeBlock(block);
    EXPECT_EQ(block->firstChild, line);
    EXPECT_EQ(pool.line_count(), 1);
    // The box is fitted anew rather than widened: left goes from 0 to 4 and top from 20 down to
    // 18, the union of the two characters.
    EXPECT_EQ(line->box, (LayoutRect{4, 18, 40, 2}));
    EXPECT_EQ(line->kind, NodeKind::Line);
    for (const LayoutNode& child : children(*line)) {
        EXPECT_EQ(child.kind, NodeKind::Char);
        EXPECT_EQ(child.parent, line);
    }
}

TEST_F(Tree, MeasuresItsChildren) {
    add({2, 20, 6, 0});
    EXPECT_EQ(NodePool::meanChildGap(line, 0, 9), 3);
    add({10, 10, 50, 0});
    // Both edges count, so 2 to 6 is 5 wide. The second character is 41 wide but enters the mean
    // as 21, while both heights count in full.
    EXPECT_EQ(NodePool::meanChildSize(line).width, (5 + 21) / 2);
    EXPECT_EQ(NodePool::meanChildSize(line).height, (21 + 11) / 2);
}

TEST_F(Tree, FindsLatinRunsInChineseLines) {
    struct Case {
        std::u16string_view text;  // 'h' is an ideograph, 'W' one twice as wide, ' ' a space
        int gap;
        bool expected;
    };
    for (const auto& [text, gap, expected] : {Case{u"hhhh", 4, false},
                                              {u"hh12h", 4, true},
                                              {u"hh1hh", 4, false},
                                              {u"hh1.h", 4, true},
                                              {u"Lhhh", 4, true},
                                              {u"hahbh", 4, true},
                                              {u"hhh h hhh", 4, true},
                                              {u"hhhhhhhWh", 4, true},
                                              {u"ahhhhhhWh", 4, false},
                                              {u"hhhh", 0, false}}) {
        pool.free_children(line);
        int x = 0;
        for (const char16_t unit : text) {
            const int width = unit == u'W' ? 60 : 30;
            if (unit != u' ')
                add({x, 29, x + width - 1, 0})->codes[0] = unit == u'h' || unit == u'W' ? gb(u'的') : unit;
            // The gap is the next left edge minus the last right edge, so at 0 neighbours share a
            // column. A space adds no node, only distance: with gap 4, the characters around it
            // lie 37 apart.
            x += width - 1 + gap;
        }
        EXPECT_EQ(line_has_latin_run(*line, Language::ChineseSimplified, 1000), expected)
            << std::string(text.begin(), text.end());
    }
}

}  // namespace
}  // namespace pg::ocr
