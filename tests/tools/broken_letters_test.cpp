/*
 * Checks with_join_broken() on an "n" and a "d" drawn by hand as rows of text. drawn() turns the
 * rows into a bitmap and pieces() counts its connected parts, which must go from one to two when
 * the join is broken. The test also bounds the ink that is lost and looks at single pixels of the
 * "n".
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/train/alphabetic/drawing/sample_drawing.h"

namespace pg::train {
namespace {

using ocr::script::GlyphBitmap;

// Row 0 is the bottom. '#' is ink.
GlyphBitmap drawn(const std::vector<std::string_view>& rows_from_top) {
    const int height = static_cast<int>(rows_from_top.size());
    // The first row sets the width, so there must be at least one and the others must be as long.
    GlyphBitmap bitmap(static_cast<int>(rows_from_top[0].size()), height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < bitmap.width(); ++x) bitmap.set_ink(x, height - 1 - row, rows_from_top[row][x] == '#');
    return bitmap;
}

// Flood fill from each pixel of ink not yet seen. Pixels that touch only at a corner belong to
// different pieces.
int pieces(const GlyphBitmap& bitmap) {
    GlyphBitmap seen(bitmap.width(), bitmap.height());
    int count = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (!bitmap.is_ink(x, y) || seen.is_ink(x, y)) continue;
            ++count;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen.set_ink(x, y);
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                // At an edge this asks for places such as x = -1, so is_ink() has to answer for
                // them too.
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (bitmap.is_ink(px + dx, py + dy) && !seen.is_ink(px + dx, py + dy)) {
                        // Marked when pushed, not when popped, so that no pixel is stacked twice.
                        seen.set_ink(px + dx, py + dy);
                        stack.emplace_back(px + dx, py + dy);
                    }
            }
        }
    }
    return count;
}

TEST(BrokenLetters, LoseTheJoinOfArchOrBowlAboveTheFeet) {
    const GlyphBitmap n = drawn({
        "###########.",
        "###########.",
        "###.....###.",
        "###.....###.",
        "###.....###.",
        "###.....###.",
        "###.....###.",
        "###.....###.",
        "###.....###.",
        "###.....###.",
        "#####...####",
        "#####...####",
    });
    const GlyphBitmap d = drawn({
        "...........###",
        "...........###",
        "...........###",
        "...........###",
        "..#########.##",
        ".###########.#",
        "###.......####",
        "###.......####",
        "###.......####",
        "###.......####",
        ".#############",
        "..############",
    });
    render::Random random({4});
    for (const auto& [letter, character] : {std::pair{n, U'n'}, {d, U'd'}}) {
        ASSERT_EQ(pieces(letter), 1);
        const GlyphBitmap broken = with_join_broken(letter, character, random);
        EXPECT_EQ(broken.width(), letter.width());
        // One column of paper, no more, and the arch or the bowl comes away.
        EXPECT_GE(broken.ink_count(), letter.ink_count() - letter.height());
        EXPECT_EQ(pieces(broken), 2) << static_cast<char>(character);
    }
    // The slit beside the stem of the "n" stops above the foot of its serif.
    const GlyphBitmap broken_n = with_join_broken(n, U'n', random);
    // The stem fills columns 0 to 2, so column 3 is the first beside it. Its rows 0 and 1 belong
    // to the serif and keep their ink, while row 11, the top of the arch, loses it.
    EXPECT_TRUE(broken_n.is_ink(3, 0) && broken_n.is_ink(3, 1));
    EXPECT_FALSE(broken_n.is_ink(3, 11));
    // The character decides, not the shape: the same bitmap passed as an "o" comes back unchanged.
    EXPECT_EQ(with_join_broken(n, U'o', random), n);
}

}  // namespace
}  // namespace pg::train
