/*
 * Prints a line of two letters far apart under several kinds of wear, cuts upright slices out of
 * the image and asks which characters own the ink in them. Wear and scanning may change the
 * picture, but a position in the final image must still lead back to the right character, whatever
 * the seed.
 */
#include "tools/train/shaped/shaped_line.h"

#include <gtest/gtest.h>

#include "tests/support/print.h"

namespace pg::train {
namespace {

TEST(ShapedLine, TracesPiecesBackToTheirCharactersUnderEveryKindOfWear) {
    render::Font font = test::open_font(test::Typeface::Sans);
    const struct {
        const char* what;
        LineConditions conditions;
    } wears[] = {
        {"the usual wear", {}},
        {"worn as real print", {.worn_share = 1, .worn_kinds = {"heavy", "faint"}}},
        // Printed at half the size and doubled by the engine, the line must keep its frame.
        {"a clean scan of small print", {.smallest_em = 48, .camera_share = 0, .doubled_scan_share = 1}},
        {"the same, doubled by copying its pixels",
         {.smallest_em = 48, .camera_share = 0, .doubled_scan_share = 1, .copies_black_and_white = true}},
    };
    for (const auto& [what, conditions] : wears) {
        SCOPED_TRACE(what);
        for (std::uint64_t seed = 0; seed < 12; ++seed) {
            render::Random random({seed});
            // The letters are characters 0 and 4, with three spaces between them, so the right
            // half must give 4 alone and the whole line both.
            const auto line = print_line(font, U"H   H", conditions, random);
            ASSERT_TRUE(line);
            const int width = line->image.width();
            const auto held = [&](int left, int right) {
                std::vector<int> starts;
                const auto piece = line->image.cropped({left, line->image.height() - 1, right, 0});
                // The slice counts its pixels from its own left edge, so owners_of() is told where
                // that edge lies in the line.
                for (const Cluster& cluster : held_clusters(line->owners_of(piece, left, 0)))
                    starts.push_back(cluster.start);
                return starts;
            };
            EXPECT_EQ(held(width / 2, width - 1), std::vector{4}) << seed;
            EXPECT_EQ(held(0, width - 1), (std::vector{0, 4})) << seed;
            // The first tenth is margin; an owner found here would mean that the owners have
            // shifted against the image.
            EXPECT_TRUE(held(0, width / 10).empty()) << seed;
        }
    }
}

}  // namespace
}  // namespace pg::train
