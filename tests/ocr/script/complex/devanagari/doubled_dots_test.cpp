// Small print is read at twice its size, and its dots come out doubled, a pixel thinner maybe: three pixels by six.
// In such a line they are the dots of the print; in a line read at its own size a mark of that shape is dirt.

#include <gtest/gtest.h>

#include "ocr/script/complex/devanagari/segment/segmenter.h"

namespace pg::ocr::script::devanagari {
namespace {

enum class Place { OverHeadLine, UnderFoot, None };

// A word of small print doubled: two letters under a head line six rows thick, their bodies forty rows high. The first
// is a stem with a foot that turns right, the second a stem with a bowl on its left. A dot of three by six stands four
// rows over the head line above the first letter, or hangs two rows under its foot.
GlyphBitmap doubled_word(Place dot) {
    constexpr int kAbove = 14, kHeadLine = 6, kBody = 40, kBelow = 12;
    constexpr int kHeight = kAbove + kHeadLine + kBody + kBelow;
    GlyphBitmap image(128, kHeight);
    const auto fill = [&](int left, int right, int top, int bottom) {  // rows from the top
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) image.set_ink(x, kHeight - 1 - y);
    };
    constexpr int kFoot = kAbove + kHeadLine + kBody;  // the row under the letters
    fill(0, 127, kAbove, kAbove + kHeadLine - 1);
    fill(12, 17, kAbove + kHeadLine, kFoot - 1);
    fill(12, 49, kFoot - 6, kFoot - 1);
    fill(96, 101, kAbove + kHeadLine, kFoot - 1);
    fill(68, 73, kAbove + kHeadLine + kBody / 3, kAbove + kHeadLine + 2 * kBody / 3);
    fill(68, 101, kAbove + kHeadLine + kBody / 3, kAbove + kHeadLine + kBody / 3 + 5);
    fill(68, 101, kAbove + kHeadLine + 2 * kBody / 3 - 5, kAbove + kHeadLine + 2 * kBody / 3);
    if (dot == Place::OverHeadLine) fill(29, 31, kAbove - 10, kAbove - 5);
    if (dot == Place::UnderFoot) fill(29, 31, kFoot + 2, kFoot + 7);
    return image;
}

int ink_in_glyphs(GlyphBitmap image, int scale) {
    const auto line = segment_glyphs(image, scale);
    int ink = 0;
    for (const GlyphNode& glyph : line.value().glyphs) ink += glyph.bitmap.ink_count();
    return ink;
}

TEST(HindiDoubledDots, AreKeptWhereTheLineWasDoubledAndDirtWhereItWasNot) {
    const struct {
        const char* what;
        Place dot;
        int scale, kept;
    } cases[] = {{"an anusvara, doubled", Place::OverHeadLine, 2, 18},
                 {"a nukta, doubled", Place::UnderFoot, 2, 18},
                 {"the anusvara's shape at the print's own size", Place::OverHeadLine, 1, 0},
                 {"the nukta's shape at the print's own size", Place::UnderFoot, 1, 0}};
    for (const auto& [what, dot, scale, kept] : cases)
        EXPECT_EQ(ink_in_glyphs(doubled_word(dot), scale) - ink_in_glyphs(doubled_word(Place::None), scale), kept)
            << what;
}

}  // namespace
}  // namespace pg::ocr::script::devanagari
