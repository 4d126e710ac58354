#include <gtest/gtest.h>

#include "ocr/script/complex/arabic/segment/arabic_segmenter.h"
#include "ocr/script/complex/arabic/segment/passes.h"
#include "tests/ocr/script/complex/arabic/arabic_lines.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::ocr::script::arabic {
namespace {

// The segmented letters of `text`, in order: each one's position (O, F, I or M), then ^ where it has marks above or _
// where it has them below; "(not segmented)" when the line is rejected.
std::string positions_and_dots(const char* text) {
    GlyphBitmap image = unpacked(test::line_image(text, {.typeface = test::Typeface::Arabic, .style = {.em = kEm}}));
    auto line = segment_letters(image);
    if (!line) return "(not segmented)";
    std::string found;
    for (const GlyphNode* letter : line->letters()) {
        const ComplexGlyphNode& glyph = traits(*letter);
        found += "OFIM"[static_cast<int>(glyph.position)];
        found += glyph.has_marks_above() ? "^" : glyph.has_marks_below() ? "_" : "";
    }
    return found;
}

TEST(ArabicSegmenter, GivesEachLetterItsPositionAndItsDots) {
    EXPECT_EQ(positions_and_dots("قلب جميل"), "FM_MI_F_MI^");
}

TEST(ArabicSegmenter, CutsTheToothBeforeAFinalAin) {
    // The bowl of the ain comes up straight into the tooth, with no low joining stroke between them.
    const std::pair<const char*, const char*> cases[] = {{"جميع", "FM_MI_"}, {"التمتع", "FM^MM^IO"}};
    for (const auto& [text, positions] : cases) EXPECT_EQ(positions_and_dots(text), positions) << text;
    for (const char* text : {"حق التمتع به", "يستطيع أن يبيع"}) EXPECT_EQ(read_page(text), text);
}

TEST(ArabicSegmenter, KeepsBothDotsUnderAFinalYeh) {
    for (const int gap : {2, 7}) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 6, .mark_width = 8, .mark_height = 8, .letter_height = 50}};
        GlyphNode& yeh = *line.glyphs.append({0, 50, 50, 20});
        GlyphNode* left_dot = line.glyphs.append({14, 13, 21, 6});
        GlyphNode* right_dot = line.glyphs.append({21 + gap, 13, 28 + gap, 6});
        line.glyphs.fit_box();
        traits(yeh) = {
            .is_letter = true, .marks = {left_dot, right_dot}, .mean_baseline = 42, .extent = Extent::Descends};
        traits(*left_dot).side = traits(*right_dot).side = MarkSide::Below;
        ASSERT_TRUE(drop_stray_glyphs(line));
        EXPECT_EQ(traits(yeh).mark_count, 2) << gap;
    }
}

// The cutter leaves a medial yeh or teh no wider than its tooth; the outer of its two dots then lies beside the tooth,
// a little farther from it than a dot that belongs to it would. Alone there, it is dirt.
TEST(ArabicSegmenter, KeepsTheOuterDotOfAPairByANarrowTooth) {
    for (const MarkSide side : {MarkSide::Below, MarkSide::Above})
        for (const bool has_twin : {true, false}) {
            ArabicLine line{
                {}, LabelMap(0, 0, {}), {.stroke = 8, .mark_width = 7, .mark_height = 6, .letter_height = 40}};
            GlyphNode& tooth = *line.glyphs.append({44, 43, 54, 22});
            const int bottom = side == MarkSide::Below ? 6 : 54;
            GlyphNode* outer = line.glyphs.append({33, bottom + 5, 38, bottom});
            GlyphNode* twin = has_twin ? line.glyphs.append({45, bottom + 5, 50, bottom}) : nullptr;
            line.glyphs.fit_box();
            traits(tooth) = {.is_letter = true, .position = Position::Medial, .marks = {outer}, .mean_baseline = 22};
            if (twin) traits(tooth).marks.push_back(twin);
            for (GlyphNode* dot : traits(tooth).marks) traits(*dot).side = side;
            ASSERT_TRUE(drop_stray_glyphs(line));
            EXPECT_EQ(traits(tooth).mark_count, has_twin ? 2 : 0) << (side == MarkSide::Below) << has_twin;
        }
}

// Some faces set a noon's dot over the joining stroke before it, which the cutter takes off the tooth; the dot then
// lies beside the tooth, and higher over it than a dot right above the tooth would.
TEST(ArabicSegmenter, KeepsADotThatLiesBesideANarrowTooth) {
    for (const auto& [left, kept] : {std::pair{25, true}, {15, false}}) {
        ArabicLine line{
            {}, LabelMap(0, 0, {}), {.stroke = 12, .mark_width = 10, .mark_height = 9, .letter_height = 50}};
        GlyphNode& tooth = *line.glyphs.append({40, 65, 53, 36});
        GlyphNode* dot = line.glyphs.append({left, 89, left + 11, 80});
        line.glyphs.fit_box();
        traits(tooth) = {.is_letter = true, .position = Position::Medial, .marks = {dot}, .mean_baseline = 36};
        ASSERT_TRUE(drop_stray_glyphs(line));
        EXPECT_EQ(traits(tooth).mark_count, kept ? 1 : 0) << left;
    }
}

// Some faces float a noon's dot nearly two dots over its tooth and up to a dot beside it on the left, over the joining
// stroke. Farther up or aside, on the right, or by a tooth that has dots below, the dot is not the tooth's.
TEST(ArabicSegmenter, KeepsADotFloatingOverTheStrokeThatLeavesATooth) {
    const struct {
        int left;    // of the dot
        int bottom;  // of the dot
        bool dots_below;
        int kept;  // above
    } cases[] = {{33, 66, false, 1}, {28, 66, false, 1}, {25, 66, false, 0},
                 {33, 70, false, 0}, {53, 66, false, 0}, {33, 66, true, 0}};
    for (const auto& [left, bottom, dots_below, kept] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 8, .mark_width = 7, .mark_height = 7, .letter_height = 40}};
        GlyphNode* below = dots_below ? line.glyphs.append({42, 27, 48, 21}) : nullptr;
        GlyphNode& tooth = *line.glyphs.append({40, 53, 50, 32});
        GlyphNode* dot = line.glyphs.append({left, bottom + 6, left + 6, bottom});
        line.glyphs.fit_box();
        traits(tooth) = {.is_letter = true, .position = Position::Medial, .marks = {dot}, .mean_baseline = 39};
        if (below) {
            traits(*below).side = MarkSide::Below;
            traits(tooth).marks.insert(traits(tooth).marks.begin(), below);
        }
        ASSERT_TRUE(drop_stray_glyphs(line));
        const auto& marks = traits(tooth).marks;
        const auto above = std::count_if(marks.begin(), marks.end(),
                                         [](const GlyphNode* m) { return traits(*m).side == MarkSide::Above; });
        EXPECT_EQ(above, kept) << left << "," << bottom << dots_below;
    }
}

// Some faces float their dots far over short teeth, though never above an alef's top. A dot that size, over the
// tooth and no higher, is the tooth's; above the alef's top, beside the tooth or larger than a dot, it is not.
TEST(ArabicSegmenter, KeepsADotThatFloatsHighOverItsTooth) {
    const std::pair<GlyphBox, bool> cases[] = {
        {{42, 56, 48, 50}, true}, {{42, 66, 48, 60}, false}, {{30, 56, 36, 50}, false}, {{40, 60, 50, 50}, false}};
    for (const auto& [box, kept] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 6, .mark_width = 7, .mark_height = 7, .letter_height = 40}};
        GlyphNode& tooth = *line.glyphs.append({40, 30, 50, 16});
        GlyphNode* dot = line.glyphs.append(box);
        line.glyphs.fit_box();
        traits(tooth) = {.is_letter = true, .position = Position::Medial, .marks = {dot}, .mean_baseline = 16};
        ASSERT_TRUE(drop_stray_glyphs(line));
        EXPECT_EQ(traits(tooth).mark_count, kept ? 1 : 0) << box.left << "," << box.bottom;
    }
}

// Some faces sink the dots of a tooth nearly two dots under it, and set a pair more than a dot apart, the outer one
// beside the tooth. Farther down, or under a descender, such a dot is dirt.
TEST(ArabicSegmenter, KeepsDotsSunkUnderATooth) {
    const struct {
        int top;  // of the dots
        bool pair;
        Extent extent;
        int kept;
    } cases[] = {{11, false, Extent::Body, 1},
                 {11, true, Extent::Body, 2},
                 {8, false, Extent::Body, 0},
                 {11, false, Extent::Descends, 0}};
    for (const auto& [top, pair, extent, kept] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 8, .mark_width = 6, .mark_height = 6, .letter_height = 40}};
        GlyphNode& tooth = *line.glyphs.append({40, 43, 52, 22});
        GlyphNode* outer = pair ? line.glyphs.append({31, top, 36, top - 5}) : nullptr;
        GlyphNode* under = line.glyphs.append({43, top, 48, top - 5});
        line.glyphs.fit_box();
        traits(tooth) = {.is_letter = true, .position = Position::Medial, .mean_baseline = 29, .extent = extent};
        if (outer) traits(tooth).marks.push_back(outer);
        traits(tooth).marks.push_back(under);
        for (GlyphNode* dot : traits(tooth).marks) traits(*dot).side = MarkSide::Below;
        ASSERT_TRUE(drop_stray_glyphs(line));
        EXPECT_EQ(traits(tooth).mark_count, kept) << top << pair;
    }
}

TEST(ArabicSegmenter, CutsBeforeAStemThatRisesInOneColumn) {
    ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 4, .tall_height = 24, .tooth_height = 4}};
    GlyphNode& group = *line.glyphs.append({0, 39, 34, 7});
    traits(group).is_letter = true;
    for (int x = 0; x < group.width(); ++x)
        traits(group).columns.push_back({.top = x % 15 < 5 ? 39 : 10, .bottom = 7, .baseline = 10});
    ASSERT_TRUE(split_letters(line));
    EXPECT_EQ(line.letters().size(), 3u);
}

// Ink a third of the pen thick on the baseline parts two groups where a dal or an alef rises on its right, and is a
// joining stroke where only a tooth does, as between the teeth of a seen in small print. A single row of ink parts
// them whatever stands beside it.
TEST(ArabicSegmenter, PartsGroupsOnlyAtAThreadOfInk) {
    const struct {
        int thread_bottom;
        int right_top;  // of the columns right of the thread
        std::size_t parts;
    } cases[] = {{8, 26, 2}, {8, 34, 2}, {8, 18, 1}, {10, 18, 2}, {5, 34, 1}};
    for (const auto& [thread_bottom, right_top, parts] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 6, .tall_height = 20}};
        GlyphNode& group = *line.glyphs.append({0, right_top, 30, 5});
        traits(group).is_letter = true;
        for (int x = 0; x < group.width(); ++x) {
            const int top = x >= 19 && x <= 22 ? right_top : x >= 8 && x <= 10 ? 16 : 10;
            traits(group).columns.push_back({.top = top, .bottom = x == 15 ? thread_bottom : 5, .baseline = 10});
        }
        ASSERT_TRUE(cut_thin_joints(line));
        EXPECT_EQ(line.letters().size(), parts) << thread_bottom << " " << right_top;
    }
}

// A hamza that stands out past the side of the lam-alef that it sits on is as tall as a small letter, but it lies high
// over the ligature's lower half, as no letter beside it would.
TEST(ArabicSegmenter, TakesAHamzaThatOverhangsItsLamAlefForAMark) {
    const std::pair<GlyphBox, bool> cases[] = {{{40, 85, 58, 61}, false}, {{40, 44, 58, 20}, true}};
    for (const auto& [hamza, is_letter] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {}};
        line.glyphs.append({0, 60, 30, 20});
        GlyphNode& small = *line.glyphs.append(hamza);
        line.glyphs.append({51, 70, 85, 20});
        mark_small_nodes(line);
        EXPECT_EQ(traits(small).is_letter, is_letter) << hamza.bottom;
    }
}

// In some faces a final reh sweeps its tail under the alef after it, so that the alef stands wholly in the group's
// columns, at its left edge, as a narrow mark would; but it rises as high as the group.
TEST(ArabicSegmenter, KeepsAnAlefOverTheTailOfARehForALetter) {
    const std::pair<GlyphBox, bool> cases[] = {{{0, 77, 5, 36}, true}, {{0, 77, 3, 60}, false}};
    for (const auto& [stroke, is_letter] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {}};
        line.glyphs.append({0, 77, 73, 10});
        GlyphNode& upright = *line.glyphs.append(stroke);
        for (const int x : {200, 220, 240, 260}) line.glyphs.append({x, 46, x + 5, 41});
        mark_small_nodes(line);
        EXPECT_EQ(traits(upright).is_letter, is_letter) << stroke.bottom;
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
