/*
 * Draws plain bars of ink, passes them through scanning, blurring, JPEG compression, dot printing
 * or a kind of wear, and checks what measure_print() reads from the result. The bars have a known
 * stroke and height, so the expected measures follow from simple arithmetic. The random generators
 * have fixed seeds and are handed on from call to call, so adding or moving a call changes the
 * draws of those after it.
 */
#include <gtest/gtest.h>

#include "tools/render/print_measures.h"
#include "tools/render/real_print.h"

namespace pg::render {
namespace {

// Upright bars of ink, `stroke` pixels wide and `height` high, with a margin of paper.
Ink bars(int count, int stroke, int height) {
    // Each bar takes three strokes of width, one of ink and two of paper. bars(6, 4, 40) is thus 6
    // * 12 + 8 = 80 pixels wide and 48 high.
    Ink ink(count * 3 * stroke + 8, height + 8);
    for (int bar = 0; bar < count; ++bar)
        for (int y = 4; y < 4 + height; ++y)
            for (int x = 0; x < stroke; ++x) ink.at(4 + bar * 3 * stroke + x, y) = 255;
    return ink;
}

// Turns shares of ink, 0 for paper and 1 for full ink, into grey levels, so 0.25 becomes 191. The
// clamp must come before the cast, because a share above 1 gives a negative level that does not
// fit a byte.
Grey grey_of(const Raster<float>& shares) {
    Grey picture(shares.width, shares.height);
    for (std::size_t i = 0; i < shares.values.size(); ++i)
        picture.values[i] = static_cast<std::uint8_t>(std::clamp(255 - 255 * shares.values[i], 0.0F, 255.0F));
    return picture;
}

TEST(PrintMeasures, GiveTheStrokeAsAShareOfTheHeightAndFindBreaks) {
    const PrintMeasures solid = measure_print(scan(bars(6, 4, 40)));
    ASSERT_TRUE(solid.is_measured());
    EXPECT_EQ(solid.text_height, 40);
    // 4 pixels of stroke over 40 of height.
    EXPECT_NEAR(solid.stroke, 0.1, 0.005);
    EXPECT_NEAR(solid.stroke_spread, 0, 0.01);
    EXPECT_EQ(solid.gaps, 0);
    EXPECT_EQ(solid.contrast, 1);
    EXPECT_NEAR(solid.blockiness, 1, 0.05);

    // A hairline gap across every bar, and a speck beside each.
    Ink broken = bars(6, 4, 40);
    // The bars fill rows 4 to 43, so clearing row 20 cuts each into pieces of 16 and 23 rows.
    for (int x = 0; x < broken.width; ++x) broken.at(x, 20) = 0;
    // Ink covers offsets 0 to 3 of each 12 pixels, so a speck at offset 7 touches no bar.
    for (int bar = 0; bar < 6; ++bar) broken.at(4 + bar * 12 + 7, 10) = 255;
    const PrintMeasures worn = measure_print(scan(broken));
    EXPECT_GT(worn.gaps, 0.05);
    EXPECT_GT(worn.fragments, 0.2);
    EXPECT_FALSE(measure_print(Grey(20, 20, 255)).is_measured());
}

TEST(PrintMeasures, SeeJpegBlocksAndBlurredEdges) {
    Ink ink = bars(8, 5, 48);
    // The ground darkens evenly to the right and downwards, and ink adds 0.7 to it. At the last
    // corner of the last bar the sum is 0.1 + 0.246 + 0.7 = 1.046, which grey_of() clamps to
    // black.
    Raster<float> shares(ink.width, ink.height);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            shares.at(x, y) = 0.1F + 0.0015F * static_cast<float>(x + y) + 0.7F * ink.at(x, y) / 255;
    const PrintMeasures plain = measure_print(grey_of(shares));
    // The compression changes the shares in place, so the plain picture is measured before it.
    compress_as_jpeg(shares, 20);
    EXPECT_GT(measure_print(grey_of(shares)).blockiness, plain.blockiness + 0.15);

    Random random({3});
    const auto edge_after = [&](double blur) {
        // Blur is the one setting that differs between the two calls, so it accounts for the
        // difference in the edge.
        return measure_print(photograph(ink, {.paper = 220, .ink = 30, .shade = 0, .blur = blur, .noise = 0}, random))
            .edge;
    };
    EXPECT_LT(edge_after(0.3), 0.2);
    EXPECT_GT(edge_after(1.5), 1);
}

TEST(DotPrint, BreaksStrokesIntoDotsAndLosesThem) {
    const Ink solid = bars(4, 6, 40);
    Random random({1});
    const PrintMeasures apart = measure_print(scan(printed_in_dots(solid, {.pitch = 3, .size = 0.6}, random)));
    const PrintMeasures overlapping = measure_print(scan(printed_in_dots(solid, {.pitch = 3, .size = 1.5}, random)));
    // Dots apart leave pieces no taller than a dot; overlapping ones a scalloped stroke.
    EXPECT_LT(apart.text_height, 5);
    EXPECT_GT(overlapping.text_height, 35);
    EXPECT_GT(apart.gaps, overlapping.gaps);
    // With every dot lost no ink is left, and the bounds are empty.
    EXPECT_TRUE(ink_bounds(printed_in_dots(solid, {.pitch = 3, .loss = 1}, random)).empty());
}

TEST(PrintKinds, SayWhatTheyWereFittedOnAndKeepCleanPrintFirst) {
    const auto kinds = print_kinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds.front().name, "clean");
    for (const PrintKind& kind : kinds) {
        EXPECT_FALSE(kind.fitted_on.empty()) << kind.name;
        EXPECT_TRUE(kind.measured.is_measured()) << kind.name;
    }
    Random random({2});
    // Addresses are compared, so print_kinds() and pick_print_kind() must hand out entries of the
    // same table, not copies. A worn share of 0 gives the clean kind, and a share of 1 never does.
    EXPECT_EQ(&pick_print_kind(0, {}, random), &kinds.front());
    int worn = 0;
    for (int i = 0; i < 200; ++i) worn += &pick_print_kind(1, {}, random) != &kinds.front();
    EXPECT_EQ(worn, 200);
    constexpr std::string_view kOnlyThermal[] = {"thermal"};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pick_print_kind(1, kOnlyThermal, random).name, "thermal");

    // Every kind leaves most of a plain bar.
    for (const PrintKind& kind : kinds) {
        const Ink printed = printed_as(bars(3, 5, 40), kind, 60, random);
        // The crop keeps 4 pixels of paper around whatever ink is left, and bars drawn 40 high
        // must still measure more than 20.
        EXPECT_GT(measure_print(scan(crop(printed, ink_bounds(printed).grown(4)))).text_height, 20) << kind.name;
    }
}

}  // namespace
}  // namespace pg::render
