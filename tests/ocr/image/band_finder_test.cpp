/*
 * Draws bars of ink on a blank one-bit frame and checks how the search for a band's top both
 * reports a rule and changes the picture. Boxes are written with rows counted from the top; draw()
 * fills and returns them flipped, as the picture counts rows from the bottom.
 */
#include "ocr/image/band_finder.h"

#include <gtest/gtest.h>

#include "ocr/core/image_ops.h"
#include "ocr/core/run_labeller.h"

namespace pg::ocr {
namespace {

struct Frame : testing::Test {
    LayoutRect draw(const LineBox& box) {
        frame.fill(to_bottom_up(box, frame.height()), true);
        return to_bottom_up(box, frame.height());
    }

    DibImage frame{1300, 1100, 1};
};

TEST_F(Frame, CutsStrokesLooseFromAnUnderline) {
    const LayoutRect underline = draw({420, 530, 880, 534});
    // Six strokes, at 500 to 750, reach into the underline's first row, so all start as one
    // component; cut loose, they and the whole underline make seven.
    for (int x = 500; x < 800; x += 50) draw({x, 490, x + 5, 530});
    const DibImage joined = frame;

    find_band_top(frame, Language::Arabic);
    EXPECT_EQ(frame, joined);
    find_band_top(frame, Language::English);
    EXPECT_EQ(label_components(frame).components.size(), 7u);
    EXPECT_EQ(count_ink(frame, underline), underline.width() * underline.height());
}

TEST_F(Frame, ReportsTheRuleBelowAndErasesWhatLiesBeyondIt) {
    const LayoutRect above = draw({640, 850, 660, 880});
    const LayoutRect speck = draw({700, 860, 701, 861});
    const LayoutRect rule = draw({300, 900, 1000, 905});
    const LayoutRect beyond = draw({640, 950, 660, 980});
    // Lies below the rule but left of its first column, 300, so it stays.
    const LayoutRect at_the_side = draw({40, 950, 60, 980});

    EXPECT_EQ(find_band_top(frame, Language::English), rule);
    for (const LayoutRect& kept : {above, at_the_side}) EXPECT_GT(count_ink(frame, kept), 0);
    for (const LayoutRect& erased : {speck, rule, beyond}) EXPECT_EQ(count_ink(frame, erased), 0);
    // The first call erased the rule it reported, so a second finds none.
    EXPECT_EQ(find_band_top(frame, Language::English), std::nullopt);
}

}  // namespace
}  // namespace pg::ocr
