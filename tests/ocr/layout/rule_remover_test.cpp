/*
 * Draws underlines into a rendered line of text, has remove_rules take them out, and compares what
 * ink is left with the untouched text. The fixture starts page as a copy of text, and underline()
 * draws on page alone, so text stays the reference for ink lost and ink left over. Component
 * counts tell whether letters were cut apart or still hang together.
 */
#include "ocr/layout/rule_remover.h"

#include <gtest/gtest.h>

#include "ocr/core/image_ops.h"
#include "ocr/core/run_labeller.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr::layout {
namespace {

struct Underlining : testing::Test {
    // Four rows thick, starting `depth` rows under the baseline.
    LayoutRect underline(int depth, int left, int right) {
        // Rows count upwards, so a row under the baseline has a smaller number. Both ends belong
        // to the rectangle: depth 3 covers baseline - 3 down to baseline - 6.
        const LayoutRect rule{left, baseline - depth, right, baseline - depth - 3};
        page.fill(rule, true);
        return rule;
    }

    int ink_not_in(const DibImage& image, const DibImage& other) const {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.is_ink(x, y) && !other.is_ink(x, y);
        return count;
    }

    // Members are initialised in the order they are declared, and the three below build on this
    // one.
    const DibImage text = test::binary_dib(test::render_page("Happy dogs jump quickly by", 60));
    const LayoutRect bounds = trim_blank_margins(text, text.bounds());
    // The first five columns take in the left edge of the H, which stands on the baseline. The
    // bottom of the whole line would be that of the descenders.
    const int baseline = trim_blank_margins(text, {bounds.left, bounds.top, bounds.left + 4, bounds.bottom}).bottom;
    DibImage page = text;
};

TEST_F(Underlining, ARuleThatStandsClearGoesWhole) {
    underline(3, bounds.left, bounds.left + 70);
    EXPECT_TRUE(remove_rules(page, Language::English, TextDirection::Horizontal));
    EXPECT_EQ(page, text);
}

TEST_F(Underlining, DescendersKeepTheirStrokesThroughTheCut) {
    const LayoutRect rule = underline(4, bounds.left, bounds.right);
    EXPECT_TRUE(remove_rules(page, Language::English, TextDirection::Horizontal));
    EXPECT_LT(ink_not_in(page, text), rule.width() * rule.height() / 20);
    EXPECT_LT(ink_not_in(text, page), count_ink(text, bounds) / 25);
    // A rule left between letters would lower the count, and descenders cut through would raise
    // it.
    EXPECT_NEAR(label_components(page).components.size(), label_components(text).components.size(), 1);
    EXPECT_EQ(trim_blank_margins(page, page.bounds()).bottom, bounds.bottom);
}

TEST_F(Underlining, LettersThatStandOnTheRuleComeLoose) {
    // At depth 1 no blank row parts the letters' feet from the rule, and more of its ink may stay
    // than in the test above.
    const LayoutRect rule = underline(1, bounds.left, bounds.right);
    EXPECT_TRUE(remove_rules(page, Language::English, TextDirection::Horizontal));
    EXPECT_LT(ink_not_in(page, text), rule.width() * rule.height() / 10);
    EXPECT_GE(label_components(page).components.size(), label_components(text).components.size());
}

TEST_F(Underlining, PlainTextAndJoinedScriptsAreLeftAlone) {
    EXPECT_FALSE(remove_rules(page, Language::English, TextDirection::Horizontal));
    EXPECT_EQ(page, text);

    DibImage flat_strokes = test::binary_dib(test::render_page("一二三上土工王正业且", 60));
    EXPECT_FALSE(remove_rules(flat_strokes, Language::ChineseSimplified, TextDirection::Horizontal));

    // Now a rule is on the page, so the refusals below come from the script or the direction.
    underline(4, bounds.left, bounds.right);
    EXPECT_FALSE(remove_rules(page, Language::Hindi, TextDirection::Horizontal));
    EXPECT_FALSE(remove_rules(page, Language::Japanese, TextDirection::Vertical));
}

// With the request's labellings at hand, lines whose components are all too narrow for a rule are passed over; what is
// removed must stay the same, also for a rule that reaches the left edge, whose first column the layout clears.
TEST_F(Underlining, TheRequestsLabellingsRemoveTheSameRules) {
    struct Case {
        int depth, left, right;
    };
    // The first case ends before it starts, so nothing is drawn and plain text is compared.
    for (const Case rule : {Case{0, 0, -1},
                            {3, bounds.left, bounds.left + 70},
                            {4, bounds.left, bounds.right},
                            {1, bounds.left, bounds.right},
                            {3, 0, bounds.left + 70}}) {
        page = text;
        if (rule.left <= rule.right) underline(rule.depth, rule.left, rule.right);
        DibImage alone = page;
        const bool removed_alone = remove_rules(alone, Language::English, TextDirection::Horizontal);
        // The page differs from case to case, so labellings of the last one would not fit it.
        LabellingCache labellings;
        EXPECT_EQ(remove_rules(page, Language::English, TextDirection::Horizontal, &labellings), removed_alone);
        EXPECT_EQ(page, alone) << rule.depth << " " << rule.left << " " << rule.right;
    }
}

}  // namespace
}  // namespace pg::ocr::layout
