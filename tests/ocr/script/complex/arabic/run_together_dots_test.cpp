#include <gtest/gtest.h>

#include <algorithm>

#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

int marks_above(const GlyphNode& letter) {
    const auto& marks = traits(letter).marks;
    return static_cast<int>(std::count_if(marks.begin(), marks.end(),
                                          [](const GlyphNode* m) { return traits(*m).side == MarkSide::Above; }));
}

// Small print runs a teh's two dots together into one mark, which some faces float nearly two dots over the joining
// stroke that leaves the tooth, as they do a noon's dot, and over a narrow tooth a little farther. The mark is the
// tooth's while it is no taller than a dot and no wider than two. A larger piece there, one that floats higher, one
// beside a letter that does not join on, or one as far up over a wide letter or over a tooth that has another mark
// above, is not.
TEST(ArabicRunTogetherDots, KeepsATehsTwoDotsFloatingOverTheStrokeThatLeavesItsTooth) {
    const struct {
        const char* what;
        int left, width, height, bottom;  // of the mark
        Position place;                   // of the letter under it
        int letter_width;
        bool another_above;  // a mark nearer the letter, kept as it lies over it
        int kept;
    } cases[] = {
        {"two dots run together", 28, 16, 7, 66, Position::Medial, 11, false, 1},
        {"over an initial tooth", 28, 16, 7, 66, Position::Initial, 11, false, 1},
        {"one dot", 33, 7, 7, 66, Position::Medial, 11, false, 1},
        {"one dot a little farther up over a narrow tooth", 33, 7, 7, 68, Position::Medial, 11, false, 1},
        {"two dots as far up", 28, 16, 7, 68, Position::Medial, 11, false, 1},
        {"as far up over a wide letter", 28, 16, 7, 68, Position::Medial, 22, false, 0},
        {"as far up over a tooth with another mark", 28, 16, 7, 68, Position::Medial, 11, true, 1},
        {"wider than two dots", 23, 21, 7, 66, Position::Medial, 11, false, 0},
        {"taller than a dot", 28, 16, 11, 66, Position::Medial, 11, false, 0},
        {"floating higher", 28, 16, 7, 70, Position::Medial, 11, false, 0},
        {"beside a final letter", 28, 16, 7, 66, Position::Final, 11, false, 0},
    };
    for (const auto& [what, left, width, height, bottom, place, letter_width, another_above, kept] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 8, .mark_width = 7, .mark_height = 7, .letter_height = 40}};
        GlyphNode& tooth = *line.glyphs.append({40, 53, 39 + letter_width, 32});
        GlyphNode* mark = line.glyphs.append({left, bottom + height - 1, left + width - 1, bottom});
        GlyphNode* near = another_above ? line.glyphs.append({41, 61, 47, 55}) : nullptr;
        line.glyphs.fit_box();
        traits(tooth) = {.is_letter = true, .position = place, .marks = {mark}, .mean_baseline = 39};
        if (near) traits(tooth).marks.push_back(near);
        ASSERT_TRUE(drop_stray_glyphs(line));
        EXPECT_EQ(marks_above(tooth), kept) << what;
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
