#include "ocr/engine/line/cut_off_neighbours.h"

#include <gtest/gtest.h>

namespace pg::ocr {
namespace {

// A line 20 rows high, rows counted from the bottom: a tall letter rising to row 13, a short one to row 9, and a
// piece against the upper edge, in columns 24 to 30, as the case gives it. Over the line, the page has ink of as many
// rows in those columns.
struct UpperEdgeCase {
    const char* what;
    LayoutRect piece;
    int rows_above;
    bool erased;
};

TEST(CutOffNeighbours, ErasesOnlyTheFeetOfTheLineAbove) {
    const UpperEdgeCase cases[] = {
        {"the foot of a letter of the line above", {24, 19, 30, 18}, 12, true},
        {"a mark of the line's own, whole in its box", {24, 19, 30, 18}, 0, false},
        {"a mark of the line's own that the edge cut", {24, 19, 30, 18}, 2, false},
        {"a stroke from the edge down into the letters", {24, 19, 26, 4}, 12, false},
        {"a mark above the letters, clear of the edge", {24, 17, 30, 16}, 12, false},
    };
    for (const UpperEdgeCase& c : cases) {
        DibImage line(40, 20, 1);
        line.fill({10, 13, 12, 0}, true);
        line.fill({16, 9, 20, 0}, true);
        line.fill(c.piece, true);
        DibImage above(40, 20, 1);
        if (c.rows_above > 0) above.fill({24, c.rows_above - 1, 30, 0}, true);
        erase_cut_off_line_above(line, above);
        EXPECT_EQ(!line.is_ink(25, c.piece.top), c.erased) << c.what;
        EXPECT_TRUE(line.is_ink(11, 13) && line.is_ink(18, 9)) << c.what << ": the letters stay";
    }
}

}  // namespace
}  // namespace pg::ocr
