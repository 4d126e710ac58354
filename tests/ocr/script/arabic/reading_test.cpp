#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "ocr/engine/phrase_requests.h"
#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"
#include "ocr/script/complex/arabic/segment/arabic_segmenter.h"
#include "ocr/script/complex/arabic/segment/passes.h"
#include "ocr/script/segment/line_measures.h"
#include "tests/ocr/script/support/script_lines.h"
#include "tests/support/engine_pictures.h"

namespace pg::ocr::script::arabic {
namespace {

constexpr double kEm = 80;

EngineLoader& loader() {
    static EngineLoader loader(ocr_data_directory());
    return loader;
}

std::string read_page(const char* text, const render::TextStyle& style = {.em = kEm}) {
    const render::Ink ink = test::render_page(text, {.typeface = test::Typeface::Arabic, .style = style});
    const auto page = OcrRecogPage(loader(), test::grey_dib(render::scan(ink)), PageRequest::of(Language::Arabic));
    return page ? to_utf8(ocr::text_of(page->blocks.at(0).lines.at(0).chars)) : page.error().reason;
}

TEST(ArabicReading, GivesBaseLettersInReadingOrder) {
    for (const char* text : {"ذهب الولد إلى المدينة مع صديقه", "لا يوجد خبز طازج في المطبخ الآن",
                             "طبعت الجريدة (الطبعة 25) في مدينة London قبل عام"})
        EXPECT_EQ(read_page(text), text);
}

TEST(ArabicReading, CopesWithTailsAndTeethThatCrowdTheirNeighbours) {
    const struct {
        const char* what;
        const char* text;
        render::TextStyle style;
    } cases[] = {
        {"an alef over the tail of a reh or a waw", "هذه مزرعة واحدة وراء النهر", {.em = 48}},
        {"teeth that share a column", "يشرب الصبي الشاي الذي في الكوب", {.em = 56}},
        {"a bowl that looks like a joining stroke", "سافر والدي مع جيراننا صباحا", {.em = 40, .degrees = 1.5}},
    };
    for (const auto& [what, text, style] : cases) EXPECT_EQ(read_page(text, style), text) << what;
}

// The page reader gives a letter under a shadda as the plain letter, not as the teh that the two may look like.
TEST(ArabicReading, ReadsALetterUnderAShaddaAsItself) {
    EXPECT_EQ(read_page("جدّ كبير", {.em = 48}), "جد كبير");
}

TEST(ArabicReading, FindsTheWordUnderAPointOfATiltedPhotograph) {
    const render::Ink page = test::render_page(
        "نافذة المطبخ مفتوحة", {.typeface = test::Typeface::Arabic, .style = {.em = 56, .degrees = 1.5}});
    const auto answer =
        OcrRecogPhraseAtPoint(loader(), test::grey_dib(test::photograph(page)),
                              {.point = {page.width / 2, page.height / 2}}, true, PointRequest::of(Language::Arabic));
    ASSERT_TRUE(answer);
    EXPECT_EQ(to_utf8(answer->phrases.at(0).text), "المطبخ");
}

TEST(ArabicReading, FindsTheWordUnderAPointOfSmallPrintAsThePageReaderWould) {
    // Lines from 28 to 57 pixels high, which the request must read doubled; photographed at their own size, none reads.
    const struct {
        const char* text;
        double em;
        const char* word;  // in the middle
    } cases[] = {
        {"شرب الرجل كوب الشاي", 34, "كوب"},         {"نام الطفل بعد العشاء", 34, "بعد"},
        {"حق التملك للجميع", 34, "التملك"},         {"في الصباح نذهب إلى العمل", 40, "نذهب"},
        {"يلعب الأطفال في الحديقة", 40, "الأطفال"}, {"كتب الطالب رسالة طويلة", 50, "الطالب"},
        {"قرأت البنت كتابا جديدا", 50, "كتابا"},    {"في الصباح نذهب إلى العمل", 62, "نذهب"},
    };
    for (const auto& [text, em, word] : cases) {
        const render::Ink page =
            test::render_page(text, {.typeface = test::Typeface::Arabic, .style = {.em = em, .degrees = 1.0}});
        const auto answer = OcrRecogPhraseAtPoint(loader(), test::grey_dib(test::photograph(page)),
                                                  {.point = {page.width / 2, page.height / 2}}, false,
                                                  PointRequest::of(Language::Arabic));
        ASSERT_TRUE(answer) << text;
        EXPECT_EQ(to_utf8(answer->phrases.at(0).text), word) << text << " at " << em;
    }
}

TEST(ArabicSegmenter, GivesEachLetterItsPositionAndItsDots) {
    GlyphBitmap image =
        unpacked(test::line_image("قلب جميل", {.typeface = test::Typeface::Arabic, .style = {.em = kEm}}));
    auto line = segment_letters(image);
    ASSERT_TRUE(line);
    std::string found;
    for (const GlyphNode* letter : line->letters()) {
        const ComplexGlyphNode& glyph = traits(*letter);
        found += "OFIM"[static_cast<int>(glyph.position)];
        found += glyph.has_marks_above() ? "^" : glyph.has_marks_below() ? "_" : "";
    }
    EXPECT_EQ(found, "FM_MI_F_MI^");
}

TEST(ArabicSegmenter, CutsTheToothBeforeAFinalAin) {
    // The bowl of the ain comes up straight into the tooth, with no low joining stroke between them.
    const std::pair<const char*, const char*> cases[] = {{"جميع", "FM_MI_"}, {"التمتع", "FM^MM^IO"}};
    for (const auto& [text, positions] : cases) {
        GlyphBitmap image =
            unpacked(test::line_image(text, {.typeface = test::Typeface::Arabic, .style = {.em = kEm}}));
        auto line = segment_letters(image);
        ASSERT_TRUE(line);
        std::string found;
        for (const GlyphNode* letter : line->letters()) {
            const ComplexGlyphNode& glyph = traits(*letter);
            found += "OFIM"[static_cast<int>(glyph.position)];
            found += glyph.has_marks_above() ? "^" : glyph.has_marks_below() ? "_" : "";
        }
        EXPECT_EQ(found, positions) << text;
    }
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

TEST(ArabicSpaces, AreNeverNarrowEvenWhenNoGapCanBeMeasured) {
    ArabicLine line{{}, LabelMap(0, 0, {}), {.tall_height = 24}};
    line.glyphs.append({0, 20, 20, 0});
    ASSERT_TRUE(line.insert_gap_before(*line.glyphs.append({18, 20, 40, 0}), 20, 20, 20, 0));
    keep_word_spaces(line);
    EXPECT_EQ(line.glyphs.size(), 2);
}

// A wide mark can stretch a letter over the one after it, up to the edge of the picture; the space between them must
// still lie in the picture.
TEST(ArabicSpaces, LieBetweenTheEdgesOfLettersThatOverlap) {
    ArabicLine line{{}, LabelMap(0, 0, {}), {.tall_height = 24}};
    line.glyphs.append({5, 52, 94, 1});
    GlyphNode& right = *line.glyphs.append({61, 39, 94, 0});
    ASSERT_TRUE(line.insert_gap_before(right, 16, 61, 52, 0));
    keep_word_spaces(line);
    ASSERT_EQ(line.glyphs.size(), 3);
    const GlyphBox& space = line.glyphs.first()->next->box;
    EXPECT_TRUE(space.left >= 5 && space.left <= space.right && space.right <= 94)
        << space.left << " to " << space.right;
}

// The gap after a lam-alef is no word space for the hamza that hangs over it from the ligature's alef; the dots that
// the letter after the gap lets hang back over it do not narrow it.
TEST(ArabicSpaces, AreNarrowedByTheMarksThatHangForwardOverThem) {
    const struct {
        int reach_of_left_letter;
        int start_of_right_letter;
        int nodes;
    } cases[] = {{20, 40, 3}, {20, 26, 2}, {32, 40, 3}};
    for (const auto& [reach, start, nodes] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.tall_height = 24}};
        GlyphNode& left = *line.glyphs.append({0, 20, 20, 0});
        GlyphNode& right = *line.glyphs.append({40, 20, 60, 0});
        ASSERT_TRUE(line.insert_gap_before(right, 20, 40, 20, 0));
        left.box.right = reach;  // as wide as the letter's body and marks
        right.box.left = start;
        keep_word_spaces(line);
        EXPECT_EQ(line.glyphs.size(), nodes) << reach << " " << start;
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

TEST(ArabicRecognizer, KeepsItsBoxesInsideAnyPicture) {
    render::Random random({15});
    for (int trial = 0; trial < 300; ++trial) {
        DibImage picture(1 + random.below(200), 1 + random.below(trial % 3 == 0 ? 4 : 60), 1);
        for (int blot = random.below(40); blot > 0; --blot) {
            const int x = random.below(picture.width());
            const int y = random.below(picture.height());
            const int width = random.below(blot % 2 ? 5 : 40);
            picture.fill({x, y + static_cast<int>(random.below(blot % 2 ? 30 : 5)), x + width, y}, true);
        }
        const auto records = test::recognizer_for(Language::Arabic).recognize(picture);
        for (const ScriptCharRecord& record : records.value_or(ScriptLineResult())) {
            EXPECT_TRUE(picture.contains(record.left, record.top) && picture.contains(record.right, record.bottom))
                << trial;
            EXPECT_LT(record.character, u'\u0700') << trial;
        }
    }
}

TEST(ArabicForms, ReadAsDalOrRehALamThatIsNotAsTallAsItsStem) {
    // A heavy dal whose angle has filled in, or one whose head rises, looks to the classifier like a squat lam, and so
    // does a reh; a lam rises and drops below the baseline, and so stands taller than an alef (50 here).
    const struct {
        const char* what;
        Position position;
        Extent extent;
        int height;
        int marks;
        char16_t reading;
    } cases[] = {
        {"a squat isolated lam", Position::Isolated, Extent::Body, 35, 0, u'\uFEA9'},
        {"a squat final lam", Position::Final, Extent::Body, 35, 0, u'\uFEAA'},
        {"a lam that rises", Position::Isolated, Extent::Rises, 45, 0, u'\uFEDD'},
        {"a dal whose head rises, well short of an alef", Position::Isolated, Extent::Rises, 35, 0, u'\uFEA9'},
        {"a lam that rises and drops", Position::Isolated, Extent::DescendsAndRises, 70, 0, u'\uFEDD'},
        {"a reh, which drops without rising", Position::Isolated, Extent::Descends, 40, 0, u'\uFEAD'},
        {"a body as tall as an alef", Position::Isolated, Extent::Body, 50, 0, u'\uFEDD'},
        {"a dotted body", Position::Isolated, Extent::Body, 35, 1, u'\uFEDD'},
    };
    for (const auto& [what, position, extent, height, marks, reading] : cases) {
        ArabicLine line{
            {}, LabelMap(0, 0, {}), {.stroke = 10, .mark_width = 12, .mark_height = 12, .letter_height = 50}};
        GlyphNode& letter = *line.glyphs.append({0, 19 + height, 30, 20});
        const bool final = position == Position::Final;
        traits(letter) = {.is_letter = true, .position = position, .mark_count = marks, .extent = extent};
        letter.candidates.push_back({arabic_classes()[final ? u'\uFEDE' : u'\uFEDD'], 1900});
        letter.candidates.push_back({arabic_classes()[final ? u'\uFEAA' : u'\uFEA9'], 2050});
        letter.candidates.push_back({arabic_classes()[final ? kReh.final() : kReh.isolated], 2080});
        decide_letters_by_marks(line);
        EXPECT_EQ(letter.character(), final && reading == u'\uFEDD' ? u'\uFEDE' : reading) << what;
    }
}

// Where the classifier takes the long loop of a sad for a meem's round one, the loop's proportions tell them apart.
TEST(ArabicForms, ReadAsSadAMeemWhoseLoopIsLong) {
    const std::tuple<int, int, char16_t> cases[] = {
        {47, 0, kSad.medial()}, {30, 0, kMeem.medial()}, {47, 1, kMeem.medial()}};
    for (const auto& [width, marks, reading] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 6, .mark_width = 8, .mark_height = 8, .letter_height = 42}};
        GlyphNode& letter = *line.glyphs.append({0, 22, width + 4, 0});
        traits(letter) = {
            .is_letter = true, .position = Position::Medial, .mark_count = marks, .own_box = {2, 21, width + 1, 0}};
        for (const auto& [form, distance] : {std::pair{kMeem.medial(), 2194}, {kSad.medial(), 2725}})
            letter.candidates.push_back({arabic_classes()[form], distance});
        decide_letters_by_marks(line);
        EXPECT_EQ(letter.character(), reading) << width << " " << marks;
    }
}

TEST(ArabicForms, ReadAToothWithDotsBelowAsBehOrYehNeverNoonOrTeh) {
    // Two dots below may run together into one wide mark.
    const struct {
        const char* what;
        char16_t read;  // by the classifier
        int marks;
        MarkSide side;
        int mark_width;
        char16_t reading;
        Position position = Position::Medial;
        int mark_height = 10;
    } cases[] = {
        {"one dot below", u'\uFEE8', 1, MarkSide::Below, 10, u'\uFE92'},
        {"one dot below flattened by blur", u'\uFEE8', 1, MarkSide::Below, 12, u'\uFE92', Position::Medial, 8},
        {"one dot below a little wide", u'\uFEE8', 1, MarkSide::Below, 14, u'\uFE92', Position::Medial, 12},
        {"two dots below run together and flattened", u'\uFEE8', 1, MarkSide::Below, 13, u'\uFEF4', Position::Medial,
         8},
        {"two dots below", u'\uFEE8', 2, MarkSide::Below, 10, u'\uFEF4'},
        {"two dots below run together", u'\uFEE8', 1, MarkSide::Below, 16, u'\uFEF4'},
        {"one dot above", u'\uFEE8', 1, MarkSide::Above, 10, u'\uFEE8'},
        {"a teh with two dots below", u'\uFE98', 2, MarkSide::Below, 10, u'\uFEF4'},
        {"a teh with two dots above", u'\uFE98', 2, MarkSide::Above, 10, u'\uFE98'},
        {"a final beh with two dots below", u'\uFE90', 2, MarkSide::Below, 10, u'\uFEF2', Position::Final},
        {"a final beh with one dot below", u'\uFE90', 1, MarkSide::Below, 10, u'\uFE90', Position::Final},
    };
    for (const auto& [what, read, marks, side, mark_width, reading, position, mark_height] : cases) {
        ArabicLine line{
            {}, LabelMap(0, 0, {}), {.stroke = 8, .mark_width = 10, .mark_height = 10, .letter_height = 50}};
        GlyphNode& letter = *line.glyphs.append({0, 47, 16, 22});
        traits(letter) = {.is_letter = true,
                          .position = position,
                          .mark_count = marks,
                          .side = side,
                          .first_mark = {0, 21 + mark_height, mark_width - 1, 22}};
        for (const auto& [form, distance] :
             {std::pair{read, 2226}, {u'\uFEF4', 2398}, {u'\uFE92', 2832}, {u'\uFEF2', 2901}})
            letter.candidates.push_back({arabic_classes()[form], distance});
        decide_letters_by_marks(line);
        EXPECT_EQ(letter.character(), reading) << what;
    }
}

// A teh has two dots, apart or run together; under a single dot its shape is a thal's, as the next reading says.
TEST(ArabicForms, ReadATehWithASingleDotAsALetterOfOneDot) {
    const struct {
        int marks;
        int mark_width;
        char16_t reading;
    } cases[] = {{1, 10, u'\uFEAB'}, {2, 10, u'\uFE95'}, {1, 22, u'\uFE95'}};
    for (const auto& [marks, mark_width, reading] : cases) {
        ArabicLine line{
            {}, LabelMap(0, 0, {}), {.stroke = 8, .mark_width = 10, .mark_height = 10, .letter_height = 50}};
        GlyphNode& letter = *line.glyphs.append({0, 40, 30, 10});
        traits(letter) = {.is_letter = true,
                          .position = Position::Isolated,
                          .mark_count = marks,
                          .side = MarkSide::Above,
                          .first_mark = {10, 65, 9 + mark_width, 56}};
        letter.candidates.push_back({arabic_classes()[u'\uFE95'], 1840});
        letter.candidates.push_back({arabic_classes()[u'\uFEAB'], 1910});
        decide_letters_by_marks(line);
        EXPECT_EQ(letter.character(), reading) << marks << " " << mark_width;
    }
}

// A dot that has run into a dal hangs from a thin neck just under the top; some faces draw the dal's head tall and its
// stem a little thinner below it, as thick as the pen or further down, and that is no dot.
TEST(ArabicForms, ReadADalAsThalOnlyWhereADotHasRunIntoItsHead) {
    struct Band {
        int from, to, width;  // rows, from the bottom
    };
    const struct {
        const char* what;
        std::vector<Band> bands;
        char16_t reading;
    } cases[] = {
        {"a dot on a thin neck", {{2, 33, 8}, {34, 35, 3}, {36, 47, 11}}, kThal.final()},
        {"a tall head over a stem as thick as the pen", {{2, 35, 8}, {36, 47, 12}}, kDal.final()},
        {"a head that narrows far below its top", {{2, 27, 8}, {28, 29, 5}, {30, 47, 12}}, kDal.final()},
    };
    for (const auto& [what, bands, reading] : cases) {
        constexpr int kWidth = 20;
        std::vector<int> labels(kWidth * 60, 0);
        for (const Band& band : bands)
            for (int y = band.from; y <= band.to; ++y)
                for (int x = (kWidth - band.width) / 2; x < (kWidth + band.width) / 2; ++x) labels[y * kWidth + x] = 1;
        ArabicLine line{
            {}, LabelMap(kWidth, 60, labels), {.stroke = 8, .mark_width = 10, .mark_height = 10, .letter_height = 50}};
        GlyphNode& letter = *line.glyphs.append({0, 47, kWidth - 1, 2});
        letter.label = 1;
        traits(letter) = {
            .is_letter = true, .position = Position::Final, .mean_baseline = 10, .shape = Shape::Ordinary};
        letter.candidates.push_back({arabic_classes()[kDal.final()], 1200});
        fix_forms_by_height(line);
        EXPECT_EQ(letter.character(), reading) << what;
    }
}

// A hah that joins on the left sits on its joining stroke; a jeem's dot that has run into the stroke hangs under it.
TEST(ArabicForms, ReadAJoiningHahAsJeemWhereItsDotHangsUnderTheStroke) {
    const struct {
        const char* what;
        char16_t read;
        int hanging_rows;
        int hanging_width;
        char16_t reading;
    } cases[] = {
        {"a dot under the stroke", kHah.initial(), 8, 10, kJeem.initial()},
        {"nothing under the stroke", kHah.initial(), 0, 0, kHah.initial()},
        {"ink much wider than a dot", kHah.initial(), 8, 24, kHah.initial()},
        {"a meem read before the hah", kMeem.initial(), 8, 10, kJeem.initial()},
    };
    for (const auto& [what, read, hanging_rows, hanging_width, reading] : cases) {
        constexpr int kWidth = 30, kBottom = 12;
        std::vector<int> labels(kWidth * 60, 0);
        const auto paint = [&](int from, int to, int left, int right) {
            for (int y = from; y <= to; ++y)
                for (int x = left; x <= right; ++x) labels[y * kWidth + x] = 1;
        };
        paint(kBottom + 8, kBottom + 15, 0, kWidth - 1);    // the joining stroke, its upper edge the baseline
        paint(kBottom + 16, kBottom + 35, 10, kWidth - 1);  // the head
        if (hanging_rows > 0) paint(kBottom + 8 - hanging_rows, kBottom + 7, 4, 3 + hanging_width);
        ArabicLine line{
            {}, LabelMap(kWidth, 60, labels), {.stroke = 8, .mark_width = 10, .mark_height = 10, .letter_height = 50}};
        const int bottom = hanging_rows > 0 ? kBottom + 8 - hanging_rows : kBottom + 8;
        GlyphNode& letter = *line.glyphs.append({0, kBottom + 35, kWidth - 1, bottom});
        letter.label = 1;
        traits(letter) = {
            .is_letter = true, .position = Position::Initial, .mean_baseline = kBottom + 16, .shape = Shape::Ordinary};
        letter.candidates.push_back({arabic_classes()[read], 2400});
        letter.candidates.push_back({arabic_classes()[kHah.initial()], 2450});
        fix_forms_by_height(line);
        EXPECT_EQ(letter.character(), reading) << what;
    }
}

// The hamza over a lam-alef's slanted alef can run into the top of the lam's stem on its left, which then reads as a
// kaf: its ink hangs over the lam-alef, higher than it. A kaf whose top keeps to its own columns stays a kaf.
TEST(ArabicForms, GiveTheHamzaThatRanIntoTheNextStemBackToItsLamAlef) {
    for (const bool overhangs : {true, false}) {
        constexpr int kWidth = 60, kHeight = 80;
        std::vector<int> labels(kWidth * kHeight, 0);
        const auto paint = [&](int left, int right, int bottom, int top) {
            for (int y = bottom; y <= top; ++y)
                for (int x = left; x <= right; ++x) labels[y * kWidth + x] = 1;
        };
        paint(0, 30, 10, 18);                   // the joining stroke
        paint(8, 16, 10, 60);                   // the stem
        paint(8, overhangs ? 40 : 24, 61, 70);  // the hamza run into it, or a flag
        ArabicLine line{{},
                        LabelMap(kWidth, kHeight, labels),
                        {.stroke = 8, .mark_width = 10, .mark_height = 10, .letter_height = 50}};
        GlyphNode& letter = *line.glyphs.append({0, 70, overhangs ? 40 : 30, 10});
        letter.label = 1;
        traits(letter) = {.is_letter = true, .position = Position::Initial, .mean_baseline = 18};
        letter.candidates.push_back({arabic_classes()[kKaf.initial()], 1800});
        GlyphNode& lam_alef = *line.glyphs.append({31, 60, 59, 10});
        lam_alef.label = 2;
        traits(lam_alef) = {.is_letter = true, .position = Position::Isolated, .mean_baseline = 18};
        lam_alef.candidates.push_back({arabic_classes()[kLamAlef.isolated], 1500});

        fix_forms_by_height(line);
        EXPECT_EQ(letter.character(), overhangs ? kLam.initial() : kKaf.initial()) << overhangs;
        EXPECT_EQ(lam_alef.character(), overhangs ? kLamAlefHamzaAbove.isolated : kLamAlef.isolated) << overhangs;
    }
}

// A hamza is one mark; two over the alef or lam-alef that ends a word are the strokes of a tanween or the teeth of a
// shadda, and the letter is the plain one.
TEST(ArabicForms, ReadAsPlainAnAlefThatEndsAWordUnderTwoMarks) {
    const struct {
        char16_t read;
        int marks;
        bool ends_word;
        char16_t reading;
    } cases[] = {
        {kAlefHamzaAbove.final(), 2, true, kAlef.final()},
        {kAlefHamzaAbove.final(), 1, true, kAlefHamzaAbove.final()},
        {kAlefHamzaAbove.final(), 2, false, kAlefHamzaAbove.final()},
        {kLamAlefHamzaAbove.isolated, 2, true, kLamAlef.isolated},
    };
    for (const auto& [read, marks, ends_word, reading] : cases) {
        ArabicLine line{
            {}, LabelMap(0, 0, {}), {.stroke = 8, .mark_width = 10, .mark_height = 10, .letter_height = 50}};
        if (!ends_word) {
            GlyphNode& before = *line.glyphs.append({0, 30, 20, 10});
            traits(before) = {.is_letter = true, .position = Position::Isolated};
            before.candidates.push_back({arabic_classes()[kDal.isolated], 1200});
        }
        GlyphNode& letter = *line.glyphs.append({30, 60, 45, 10});
        const Position position = read == kLamAlefHamzaAbove.isolated ? Position::Isolated : Position::Final;
        traits(letter) = {.is_letter = true,
                          .position = position,
                          .mark_count = marks,
                          .side = MarkSide::Above,
                          .first_mark = {30, 75, 41, 64}};
        letter.candidates.push_back({arabic_classes()[read], 1500});
        decide_letters_by_marks(line);
        EXPECT_EQ(letter.character(), reading) << marks << " " << ends_word;
    }
}

// A madda lies flat over its alef, and the small alef of classical print stands upright over an alef maksura; a mark
// about as tall as it is wide is a hamza.
TEST(ArabicForms, ReadTheMarkOverAnAlefOrAnAlefMaksuraByItsShape) {
    const struct {
        const char* what;
        char16_t read;  // by the classifier, with a hamza over an alef as the next candidate
        int mark_width;
        int mark_height;
        char16_t reading;
    } cases[] = {
        {"a hamza over a yeh", u'\uFE8A', 10, 10, u'\uFE8A'},
        {"a small upright alef", u'\uFE8A', 4, 12, u'\uFEF0'},
        {"a hamza over an alef", u'\uFE82', 12, 12, u'\uFE84'},
        {"a madda", u'\uFE82', 20, 8, u'\uFE82'},
    };
    for (const auto& [what, read, mark_width, mark_height, reading] : cases) {
        ArabicLine line{
            {}, LabelMap(0, 0, {}), {.stroke = 8, .mark_width = 10, .mark_height = 10, .letter_height = 50}};
        GlyphNode& letter = *line.glyphs.append({0, 40, 30, 10});
        traits(letter) = {.is_letter = true,
                          .position = Position::Final,
                          .mark_count = 1,
                          .side = MarkSide::Above,
                          .first_mark = {10, 55 + mark_height, 9 + mark_width, 56}};
        letter.candidates.push_back({arabic_classes()[read], 1900});
        letter.candidates.push_back({arabic_classes()[u'\uFE84'], 1920});
        decide_letters_by_marks(line);
        EXPECT_EQ(letter.character(), reading) << what;
    }
}

TEST(ArabicForms, SplitAPoorWideTailedLetterIntoTwoOnlyWhenItIsNoWideLetterItself) {
    // A poorly matched wide letter with a tail and a loop may be a reh whose tail has run into the next letter's
    // bowl; an alef maksura, a yeh or a qaf has that shape on its own, and stays one letter, unless it reads so poorly
    // that the reading tells nothing.
    const struct {
        const char* what;
        char16_t reading;
        int letters;
        int distance = 2100;
    } cases[] = {
        {"a final reh", u'\uFEAE', 2},
        {"a final alef maksura", u'\uFEF0', 1},
        {"a final yeh", u'\uFEF2', 1},
        {"a final qaf", u'\uFED6', 1},
        {"a final sad that tells nothing", kSad.final(), 2, 3800},
    };
    for (const auto& [what, reading, letters, distance] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 4, .letter_height = 20}};
        GlyphNode& letter = *line.glyphs.append({0, 30, 34, 0});
        traits(letter) = {.is_letter = true,
                          .position = Position::Final,
                          .extent = Extent::Descends,
                          .shape = Shape::Wide,
                          .rows_crossed = true,
                          .columns_crossed = true,
                          .unsettled = false};
        letter.candidates.push_back({arabic_classes()[reading], distance});
        ASSERT_TRUE(split_compound_letters(line)) << what;
        EXPECT_EQ(line.glyphs.size(), letters) << what;
    }
}

// The letters of a line of `text`, segmented and each read on its own.
std::optional<ArabicLine> classified_line(const char* text, double em, const RecognizerContext& context) {
    GlyphBitmap image = unpacked(test::line_image(text, {.typeface = test::Typeface::Arabic, .style = {.em = em}}));
    auto line = segment_letters(image);
    if (!line) return line;
    const GlyphSize typical = typical_glyph_size(line->glyphs);
    for (GlyphNode* letter : line->letters()) classify_letter(*letter, typical, context);
    return line;
}

// The cutter takes the right end of the bowl, where the stroke from the teh comes in, for a tooth; or it cuts the tip
// off the bowl and leaves the rest, with the dot, to read as a poor letter that joins on.
TEST(ArabicForms, RejoinTheEndOfAJoiningStrokeThatWasCutFromItsFinalLetter) {
    // A piece with a flat loop is no bare stroke but a sad's loop, as before a final reh, and stays apart.
    for (const auto& [fifths, loop] : {std::pair{3, false}, {1, false}, {3, true}}) {
        const RecognizerContext context = test::context_for(Language::Arabic);
        auto line = classified_line("صب", 48, context);
        ASSERT_TRUE(line);
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        ASSERT_EQ(line->letters().size(), 2U);
        GlyphNode& beh = *line->letters().front();
        ASSERT_EQ(beh.character(), u'\uFE90');

        const int cut = beh.width() * fifths / 5;
        GlyphNode& stroke =
            *line->glyphs.addChar(&beh, {beh.box.left + cut, beh.box.top, beh.box.right, beh.box.bottom});
        stroke.label = beh.label;
        stroke.bitmap = beh.bitmap.cropped({cut, beh.height() - 1, beh.width() - 1, 0});
        traits(stroke) = {
            .is_letter = true, .position = Position::Medial, .has_flat_loop = loop, .own_box = stroke.box};
        beh.bitmap = beh.bitmap.cropped({0, beh.height() - 1, cut - 1, 0});
        beh.box.right = beh.box.left + cut - 1;
        traits(beh).own_box = beh.box;
        for (GlyphNode* piece : {&beh, &stroke}) classify_letter(*piece, typical, context);
        ASSERT_GT(beh.distance(), kPoorMatch) << fifths;
        if (fifths == 1) {
            ASSERT_GT(stroke.distance(), kPoorMatch);
        }
        if (loop) stroke.candidates.best().distance = kPoorMatch - 100;

        rejoin_split_endings(*line, context);
        if (loop) {
            EXPECT_EQ(line->letters().size(), 3U);
            continue;
        }
        ASSERT_EQ(line->letters().size(), 2U) << fifths;
        EXPECT_EQ(line->letters().front()->character(), u'\uFE90') << fifths;
        EXPECT_EQ(traits(*line->letters().front()).pieces, kOnePiece);
    }
}

// In a wide face the cutter takes the upturned tip at the end of a final letter for a tooth of its own. A tooth
// without dots is no letter, so the tip goes back to its letter even where together they read no better.
TEST(ArabicForms, RejoinTheBareTipOfAWideFinalLetter) {
    for (const double em : {40, 56, 80})
        EXPECT_EQ(read_page("وصلت البيانات إلى ثلاث مدارس", {.em = em, .stretch = 1.3}), "وصلت البيانات إلى ثلاث مدارس")
            << em;
}

// In a wide bowl the cutter can take the flat floor for a joining stroke and drop it, leaving the bowl's left end and
// its bare tip on the right; joined again, the letter gets its floor back.
TEST(ArabicForms, RejoinTheFloorOfABowlWithItsBareTip) {
    const RecognizerContext context = test::context_for(Language::Arabic);
    auto line = classified_line("صب", 48, context);
    ASSERT_TRUE(line);
    const GlyphSize typical = typical_glyph_size(line->glyphs);
    GlyphNode& beh = *line->letters().front();
    ASSERT_EQ(beh.character(), u'\uFE90');
    const GlyphBitmap whole = beh.bitmap;

    const int floor = beh.width() * 2 / 5;
    const int tip = beh.width() * 4 / 5;
    GlyphNode& stroke = *line->glyphs.addChar(&beh, {beh.box.left + tip, beh.box.top, beh.box.right, beh.box.bottom});
    stroke.label = beh.label;
    stroke.bitmap = whole.cropped({tip, beh.height() - 1, beh.width() - 1, 0});
    traits(stroke) = {.is_letter = true, .position = Position::Medial, .own_box = stroke.box};
    beh.bitmap = whole.cropped({0, beh.height() - 1, floor - 1, 0});
    beh.box.right = beh.box.left + floor - 1;
    traits(beh).own_box = beh.box;
    for (GlyphNode* piece : {&beh, &stroke}) classify_letter(*piece, typical, context);
    ASSERT_GT(beh.distance(), kPoorMatch);
    const int pieces_ink = beh.bitmap.ink_count() + stroke.bitmap.ink_count();

    rejoin_split_endings(*line, context);
    ASSERT_EQ(line->letters().size(), 2U);
    const GlyphNode& rejoined = *line->letters().front();
    EXPECT_EQ(rejoined.character(), u'\uFE90');
    // The floor comes back: nearly all the ink that the letter had before it was cut.
    EXPECT_GT(rejoined.bitmap.ink_count(), pieces_ink);
    EXPECT_GT(20 * rejoined.bitmap.ink_count(), 19 * whole.ink_count()) << pieces_ink;
}

// In a wide face the cutter can part the upturned tip of a final teh from its floor, which keeps the dots. The tip,
// shorter than an alef, reads as a poor final alef and the floor as a poor letter that joins on; together they are the
// teh that the dots tell. A whole alef after the same piece stays an alef, however poorly it reads.
// A tip that curls over reads as a final heh as often as an alef; beside a floor that reads very poorly, a tip that
// reads fairly well is joined too. The loop of a final feh reads well as a feh that joins on, and the two are the feh.
TEST(ArabicForms, RejoinTheTipOfAFinalTehThatReadsAsAShortAlef) {
    const RecognizerContext context = test::context_for(Language::Arabic);
    const struct {
        const char* text;
        char16_t ending;  // of the word, which is cut
        bool curled;      // the tip read as a final heh, with the alef next
        int tip_distance;
        int floor_distance;
        bool joined;
    } cases[] = {
        {"اصت", kTeh.final(), false, kPoorMatch + 300, kPoorMatch + 300, true},
        {"اصت", kTeh.final(), true, kPoorMatch + 300, kPoorMatch + 300, true},
        {"اصت", kTeh.final(), false, kPoorMatch - 100, kPoorMatch + 1200, true},
        {"اصت", kTeh.final(), false, kPoorMatch - 100, kPoorMatch + 300, false},
        {"اصف", kFeh.final(), true, kPoorMatch + 300, kPoorMatch - 300, true},
        {"لنا", 0, false, kPoorMatch + 300, kPoorMatch + 300, false},
    };
    for (const auto& [text, ending, curled, tip_distance, floor_distance, joined] : cases) {
        auto line = classified_line(text, ending == kFeh.final() ? 64 : 48, context);
        ASSERT_TRUE(line);
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        GlyphNode* left = line->letters().front();
        if (ending != 0) {
            GlyphNode& whole = *left;
            ASSERT_EQ(whole.character(), ending) << text;
            ASSERT_TRUE(traits(whole).has_marks_above());
            const GlyphBitmap bitmap = whole.bitmap;
            const int cut = whole.width() / 4;
            GlyphNode& floor =
                *line->glyphs.addChar(&whole, {whole.box.left + cut, whole.box.top, whole.box.right, whole.box.bottom});
            floor.label = whole.label;
            floor.bitmap = bitmap.cropped({cut, whole.height() - 1, whole.width() - 1, 0});
            traits(floor) = traits(whole);
            traits(floor).position = Position::Medial;
            traits(floor).own_box = floor.box;
            traits(whole) = {.is_letter = true, .position = Position::Final};
            // The tip, in the box of its own ink.
            whole.bitmap = bitmap.cropped({0, whole.height() - 1, cut - 1, 0});
            const GlyphBox ink = whole.bitmap.ink_bounds();
            whole.bitmap = whole.bitmap.cropped(ink);
            whole.box = {whole.box.left + ink.left, whole.box.bottom + ink.top, whole.box.left + ink.right,
                         whole.box.bottom + ink.bottom};
            traits(whole).own_box = whole.box;
            for (GlyphNode* piece : {&whole, &floor}) classify_letter(*piece, typical, context);
            // The floor of a feh reads as one that joins on.
            if (ending == kFeh.final()) settle_as(floor, kFeh.medial());
            ASSERT_LT(5 * whole.height(), 4 * line->measures.letter_height);
        }
        GlyphNode& tip = *left;
        ASSERT_TRUE(tip.next && is_letter(*tip.next) && traits(*tip.next).has_marks()) << text;
        GlyphNode& before = *tip.next;
        tip.candidates.clear();
        if (curled) tip.candidates.push_back({arabic_classes()[kHeh.final()], tip_distance});
        tip.candidates.push_back({arabic_classes()[kAlef.final()], tip_distance});
        before.candidates.best().distance = floor_distance;
        const std::size_t letters = line->letters().size();
        const int dots = traits(before).mark_count;

        rejoin_split_endings(*line, context);
        if (joined) {
            ASSERT_EQ(line->letters().size(), letters - 1) << text << " " << curled << " " << tip_distance;
            EXPECT_EQ(line->letters().front()->character(), ending) << text;
            EXPECT_EQ(traits(*line->letters().front()).mark_count, dots);
        } else {
            ASSERT_EQ(line->letters().size(), letters) << text << " " << tip_distance;
        }
    }
}

// Some faces draw the loop of a medial feh so small that the cutter parts it into two teeth, the right one with the
// dot; together they are the feh. A left half that has a dot of its own is a letter, and stays apart.
TEST(ArabicForms, RejoinTheHalvesOfASmallLoop) {
    const RecognizerContext context = test::context_for(Language::Arabic);
    for (const bool left_dotted : {false, true}) {
        auto line = classified_line("نفس", 48, context);
        ASSERT_TRUE(line);
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        const auto letters = line->letters();
        const auto feh =
            std::ranges::find_if(letters, [](const GlyphNode* letter) { return letter->character() == kFeh.medial(); });
        ASSERT_NE(feh, letters.end());
        GlyphNode& right = **feh;
        ASSERT_TRUE(traits(right).has_marks_above());
        const GlyphBitmap whole = right.bitmap;
        const int cut = right.width() / 3;
        GlyphNode& left = *line->glyphs.addChar(
            right.prev, {right.box.left, right.box.top, right.box.left + cut - 1, right.box.bottom});
        left.label = right.label;
        left.bitmap = whole.cropped({0, right.height() - 1, cut - 1, 0});
        traits(left) = {.is_letter = true, .position = Position::Medial, .mark_count = int(left_dotted)};
        right.bitmap = whole.cropped({cut, right.height() - 1, right.width() - 1, 0});
        right.box.left += cut;
        for (GlyphNode* piece : {&left, &right}) classify_letter(*piece, typical, context);
        const std::size_t pieces = line->letters().size();

        rejoin_loop_halves(*line, context);
        EXPECT_EQ(line->letters().size(), left_dotted ? pieces : pieces - 1) << left_dotted;
        if (!left_dotted) {
            EXPECT_EQ(left.character(), kFeh.medial());
        }
    }
}

// Small print can break a lam-alef so that the top of the lam's stem, on its right, stands alone over the line, and the
// rest reads as some other letter. A piece that comes down to the line is a letter of its own and stays apart.
TEST(ArabicForms, RejoinTheTopOfALamStemThatStandsAloneOverTheLine) {
    const RecognizerContext context = test::context_for(Language::Arabic);
    for (const bool floats : {true, false}) {
        auto line = classified_line("كان لا يعلم", 48, context);
        ASSERT_TRUE(line);
        const auto letters = line->letters();
        const auto lam_alef = std::ranges::find_if(
            letters, [](const GlyphNode* letter) { return letter->character() == kLamAlef.isolated; });
        ASSERT_NE(lam_alef, letters.end());
        GlyphNode& body = **lam_alef;
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        const GlyphBitmap whole = body.bitmap;

        // The right quarter of the columns, over the lower half of the rows or over none.
        const int cut = body.width() * 3 / 4;
        const int floor = floats ? body.height() / 2 : 0;
        GlyphNode& stem =
            *line->glyphs.addChar(&body, {body.box.left + cut, body.box.top, body.box.right, body.box.bottom + floor});
        stem.label = body.label;
        stem.bitmap = whole.cropped({cut, body.height() - 1, body.width() - 1, floor});
        traits(stem) = {.is_letter = true, .own_box = stem.box};
        for (int y = floor; y < body.height(); ++y)
            for (int x = cut; x < body.width(); ++x) body.bitmap.set_ink(x, y, false);
        traits(body).own_box.right = std::min(traits(body).own_box.right, body.box.left + cut - 1);
        for (GlyphNode* piece : {&body, &stem}) classify_letter(*piece, typical, context);
        ASSERT_NE(body.character(), kLamAlef.isolated) << floats;

        rejoin_lam_alef_pieces(*line, context);
        ASSERT_EQ(line->letters().size(), floats ? letters.size() : letters.size() + 1) << floats;
        if (floats) {
            EXPECT_EQ(body.character(), kLamAlef.isolated);
        }
    }
}

// Where the lam's stem of a final lam-alef stands whole, small print can break off the slanted alef on its left. A
// piece that comes down to the line is a letter of its own and stays apart.
TEST(ArabicForms, RejoinTheAlefOfALamAlefThatFloatsBesideTheStem) {
    const RecognizerContext context = test::context_for(Language::Arabic);
    // Cut over the lower half of the rows, from a stroke over the line (its foot left with the loop), or over none.
    enum class Cut { Half, OverLine, Whole };
    for (const Cut kind : {Cut::Half, Cut::OverLine, Cut::Whole}) {
        const bool joined = kind != Cut::Whole;
        auto line = classified_line("كان علا صوته", 48, context);
        ASSERT_TRUE(line);
        const auto letters = line->letters();
        const auto lam_alef = std::ranges::find_if(
            letters, [](const GlyphNode* letter) { return letter->character() == kLamAlef.final(); });
        ASSERT_NE(lam_alef, letters.end());
        GlyphNode& stem = **lam_alef;
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        const GlyphBitmap whole = stem.bitmap;

        // The left third of the columns.
        const int cut = stem.width() / 3;
        const int over_line = traits(stem).mean_baseline - stem.box.bottom + line->measures.stroke;
        const int floor = kind == Cut::Half ? stem.height() / 2 : kind == Cut::OverLine ? over_line : 0;
        ASSERT_LT(4 * line->measures.stroke, line->measures.letter_height);
        GlyphNode& alef = *line->glyphs.addChar(
            stem.prev, {stem.box.left, stem.box.top, stem.box.left + cut - 1, stem.box.bottom + floor});
        alef.label = stem.label;
        alef.bitmap = whole.cropped({0, stem.height() - 1, cut - 1, floor});
        traits(alef) = {.is_letter = true, .own_box = alef.box};
        for (int y = floor; y < stem.height(); ++y)
            for (int x = 0; x < cut; ++x) stem.bitmap.set_ink(x, y, false);
        for (GlyphNode* piece : {&alef, &stem}) classify_letter(*piece, typical, context);
        alef.candidates.best().distance = kPoorMatch + 300;

        rejoin_lam_alef_fragments(*line, context);
        ASSERT_EQ(line->letters().size(), joined ? letters.size() : letters.size() + 1) << int(kind);
        if (joined) {
            EXPECT_EQ(alef.character(), kLamAlef.final());
        }
    }
}

// The cutter can make two pieces of a sheen's three teeth and share the dots between them; together they are the sheen.
// Where the left piece has no dots, the two are no sheen.
TEST(ArabicForms, RejoinASheenCutInTwoWithItsDotsShared) {
    const RecognizerContext context = test::context_for(Language::Arabic);
    // The dots of each piece, and whether they are joined; some faces set all three dots over the left piece.
    for (const auto& [left_dots, right_dots, joined] : {std::tuple{1, 2, true}, {0, 2, false}, {3, 0, true}}) {
        auto line = classified_line("عشاء", 64, context);
        ASSERT_TRUE(line);
        const auto letters = line->letters();
        const auto sheen = std::ranges::find_if(
            letters, [](const GlyphNode* letter) { return letter->character() == kSheen.medial(); });
        ASSERT_NE(sheen, letters.end());
        GlyphNode& right = **sheen;
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        const GlyphBitmap whole = right.bitmap;

        const int cut = right.width() / 2;
        GlyphNode& left = *line->glyphs.addChar(
            right.prev, {right.box.left, right.box.top, right.box.left + cut - 1, right.box.bottom});
        left.label = right.label;
        left.bitmap = whole.cropped({0, right.height() - 1, cut - 1, 0});
        traits(left) = {.is_letter = true,
                        .position = Position::Medial,
                        .mark_count = left_dots,
                        .side = MarkSide::Above,
                        .own_box = left.box};
        right.bitmap = whole.cropped({cut, right.height() - 1, right.width() - 1, 0});
        right.box.left += cut;
        traits(right).own_box = right.box;
        traits(right).mark_count = right_dots;
        for (GlyphNode* piece : {&left, &right}) classify_letter(*piece, typical, context);

        rejoin_sheen_halves(*line, context);
        ASSERT_EQ(line->letters().size(), joined ? letters.size() : letters.size() + 1) << left_dots << right_dots;
        if (joined) {
            EXPECT_EQ(left.character(), kSheen.medial());
        }
    }
}

// Where the loop of a final dad comes down straight into its bowl, the cutter can part them; the bowl then reads as a
// final lam without the stem that every lam has, and the loop as a dad that joins on. Together they are the dad.
TEST(ArabicForms, RejoinTheBowlOfASadOrDadThatWasCutFromItsLoop) {
    for (const bool stemless : {true, false}) {
        const RecognizerContext context = test::context_for(Language::Arabic);
        auto line = classified_line("ض", 64, context);
        ASSERT_TRUE(line);
        ASSERT_EQ(line->letters().size(), 1U);
        GlyphNode& bowl = *line->letters().front();
        ASSERT_EQ(bowl.character(), u'\uFEBD');
        const GlyphBitmap whole = bowl.bitmap;

        const int cut = bowl.width() * 2 / 5;
        GlyphNode& loop =
            *line->glyphs.addChar(&bowl, {bowl.box.left + cut, bowl.box.top, bowl.box.right, bowl.box.bottom});
        loop.label = bowl.label;
        loop.bitmap = whole.cropped({cut, bowl.height() - 1, bowl.width() - 1, 0});
        traits(loop) = {.is_letter = true, .position = Position::Initial, .mark_count = 1, .own_box = loop.box};
        loop.candidates = {};
        loop.candidates.push_back({arabic_classes()[u'\uFEBF'], 1255});
        bowl.bitmap = whole.cropped({0, bowl.height() - 1, cut - 1, 0});
        bowl.box.right = bowl.box.left + cut - 1;
        traits(bowl) = {.is_letter = true,
                        .position = Position::Final,
                        .extent = stemless ? Extent::Descends : Extent::DescendsAndRises,
                        .own_box = bowl.box};
        bowl.candidates = {};
        bowl.candidates.push_back({arabic_classes()[u'\uFEDE'], 1985});

        rejoin_split_endings(*line, context);
        ASSERT_EQ(line->letters().size(), stemless ? 1U : 2U);
        if (stemless) {
            EXPECT_TRUE(line->letters().front()->reads_any(u"\uFEBD\uFEBE"))
                << to_utf8(std::u16string{line->letters().front()->character()});
        }
    }
}

// Gives the letter one mark, a solid box of ink of `label`, drawn into its picture as the segmenter draws a mark.
void give_mark(ArabicLine& line, GlyphNode& letter, const GlyphBox& mark, int label, MarkSide side) {
    const GlyphBox box = united(letter.box, mark);
    GlyphBitmap bitmap(box.width(), box.height());
    bitmap.add_ink(letter.bitmap, letter.box.left - box.left, letter.box.bottom - box.bottom);
    for (int y = mark.bottom; y <= mark.top; ++y)
        for (int x = mark.left; x <= mark.right; ++x) {
            line.labels.set(x, y, label);
            bitmap.set_ink(x - box.left, y - box.bottom);
        }
    letter.box = box;
    letter.bitmap = std::move(bitmap);
    traits(letter).mark_count = 1;
    traits(letter).side = side;
    traits(letter).first_mark = mark;
}

// Cuts a letter into three upright pieces of the same height, left to right; the rightmost, which is answered, keeps
// the letter's position.
GlyphNode& cut_in_three(ArabicLine& line, GlyphNode& whole) {
    const int third = whole.width() / 3;
    GlyphNode* after = &whole;
    for (const int from : {third, 2 * third}) {
        const int to = from == third ? 2 * third - 1 : whole.width() - 1;
        GlyphNode& piece =
            *line.glyphs.addChar(after, {whole.box.left + from, whole.box.top, whole.box.left + to, whole.box.bottom});
        piece.label = whole.label;
        piece.bitmap = whole.bitmap.cropped({from, whole.height() - 1, to, 0});
        traits(piece) = {.is_letter = true,
                         .position = to == whole.width() - 1 ? traits(whole).position : Position::Medial,
                         .own_box = piece.box};
        after = &piece;
    }
    whole.bitmap = whole.bitmap.cropped({0, whole.height() - 1, third - 1, 0});
    whole.box.right = whole.box.left + third - 1;
    traits(whole).position = Position::Medial;
    return *after;
}

// A seen whose first tooth crosses rows, where the joining stroke hooks into it, is left in three pieces by the
// segmenter; they are joined again where together they read as a seen. Three pieces of another letter stay apart.
TEST(ArabicForms, RejoinTheTeethOfASeenThatTheSegmenterLeftApart) {
    // The seen and the meem of "سمك", the first piece hooking round to cross rows or, as in widely spaced teeth, not.
    const std::tuple<char16_t, bool, std::size_t> cases[] = {
        {u'\uFEB3', true, 3}, {u'\uFEB3', false, 3}, {u'\uFEE4', true, 5}, {u'\uFEE4', false, 5}};
    for (const auto& [cut_letter, hooks, letters] : cases) {
        const RecognizerContext context = test::context_for(Language::Arabic);
        auto line = classified_line("سمك", 64, context);
        ASSERT_TRUE(line);
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        ASSERT_EQ(line->letters().size(), 3U);
        const std::vector<GlyphNode*> found = line->letters();
        const auto letter = std::ranges::find(found, cut_letter, &GlyphNode::character);
        std::u16string readings;
        for (const GlyphNode* each : found) readings += each->character();
        ASSERT_NE(letter, found.end()) << to_utf8(readings);
        GlyphNode& whole = **letter;

        GlyphNode* after = &cut_in_three(*line, whole);
        traits(whole).rows_crossed = hooks;
        for (GlyphNode* piece = &whole; piece != after->next; piece = piece->next)
            classify_letter(*piece, typical, context);

        rejoin_seen_teeth(*line, context);
        EXPECT_EQ(line->letters().size(), letters) << hooks;
        if (letters == 3) {
            EXPECT_EQ(traits(whole).pieces, kSeenPieces);
        }
    }
}

// A sheen left in three pieces has its dots over the middle one; bare outer teeth round a dotted one are joined again
// unless together they read clearly worse, as three bare teeth are.
TEST(ArabicForms, RejoinTheTeethOfASheenWithItsDotsOverTheMiddleOne) {
    for (const bool dotted : {true, false}) {
        const RecognizerContext context = test::context_for(Language::Arabic);
        auto line = classified_line("شمك", 64, context);
        ASSERT_TRUE(line);
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        const std::vector<GlyphNode*> found = line->letters();
        const auto letter = std::ranges::find(found, kSheen.initial(), &GlyphNode::character);
        ASSERT_NE(letter, found.end());
        GlyphNode& whole = **letter;
        const int whole_distance = whole.distance();
        const ComplexGlyphNode marks = traits(whole);

        GlyphNode& last = cut_in_three(*line, whole);
        traits(whole).mark_count = 0;
        GlyphNode& middle = *whole.next;
        traits(middle).mark_count = dotted ? marks.mark_count : 0;
        traits(middle).first_mark = marks.first_mark;
        // Apart they read a little better than together: only the sheen's teeth are joined all the same.
        for (GlyphNode* piece = &whole; piece != last.next; piece = piece->next) {
            traits(*piece).own_box = {piece->box.left, marks.own_box.top, piece->box.right, marks.own_box.bottom};
            classify_letter(*piece, typical, context);
            piece->candidates.best().distance = whole_distance - 100;
        }

        rejoin_seen_teeth(*line, context);
        EXPECT_EQ(line->letters().size(), found.size()) << dotted;
        EXPECT_EQ(traits(whole).pieces, kSeenPieces) << dotted;
    }
}

// The tail of a reh can run under the first tooth of the seen after it, and the segmenter then gives the tooth that
// ink for its dot, as it must for a beh. Teeth left apart are joined again into a seen without it.
TEST(ArabicForms, RejoinTheTeethOfASeenWhoseFirstToothTookTheTailOfAReh) {
    const RecognizerContext context = test::context_for(Language::Arabic);
    auto line = classified_line("درسوا", 64, context);
    ASSERT_TRUE(line);
    const GlyphSize typical = typical_glyph_size(line->glyphs);
    const std::vector<GlyphNode*> found = line->letters();
    const auto letter = std::ranges::find(found, kSeen.initial(), &GlyphNode::character);
    std::u16string readings;
    for (const GlyphNode* each : found) readings += each->character();
    ASSERT_NE(letter, found.end()) << to_utf8(readings);
    GlyphNode& whole = **letter;

    GlyphNode* after = &cut_in_three(*line, whole);

    // A dot's worth of the reh's ink under the first tooth, given to the tooth.
    GlyphNode& tooth = *after;
    const GlyphNode* reh = next_letter(tooth);
    ASSERT_TRUE(reh);
    const int dot = line->measures.mark_width;
    const GlyphBox tail{tooth.box.left + 1, tooth.box.bottom - 2, tooth.box.left + dot, tooth.box.bottom - 1 - dot};
    ASSERT_GE(tail.bottom, 0);
    give_mark(*line, tooth, tail, reh->label, MarkSide::Below);
    for (GlyphNode* piece = &whole; piece != after->next; piece = piece->next)
        classify_letter(*piece, typical, context);

    rejoin_seen_teeth(*line, context);
    EXPECT_EQ(line->letters().size(), found.size());
    EXPECT_EQ(traits(whole).pieces, kSeenPieces);
    EXPECT_FALSE(traits(whole).has_marks());
}

// Small print can part a final seen into its bowl with the last tooth, and the two teeth before them; they are joined
// again where together they read as a seen. A final noon cut so stays apart.
TEST(ArabicForms, RejoinTheTeethOfAFinalSeenToItsBowl) {
    for (const auto& [text, final_letter, joined] :
         {std::tuple{"جلس", kSeen.final(), true}, {"حين", kNoon.final(), false}}) {
        const RecognizerContext context = test::context_for(Language::Arabic);
        auto line = classified_line(text, 64, context);
        ASSERT_TRUE(line);
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        const std::vector<GlyphNode*> found = line->letters();
        const auto letter = std::ranges::find(found, final_letter, &GlyphNode::character);
        ASSERT_NE(letter, found.end()) << text;
        GlyphNode& bowl = **letter;

        // The right half cut into two teeth, left to right.
        const int half = bowl.width() / 2;
        const int quarter = bowl.width() / 4;
        GlyphNode* after = &bowl;
        for (const int from : {half, half + quarter}) {
            const int to = from == half ? half + quarter - 1 : bowl.width() - 1;
            GlyphNode& tooth =
                *line->glyphs.addChar(after, {bowl.box.left + from, bowl.box.top, bowl.box.left + to, bowl.box.bottom});
            tooth.label = bowl.label;
            tooth.bitmap = bowl.bitmap.cropped({from, bowl.height() - 1, to, 0});
            const GlyphBox ink = tooth.bitmap.ink_bounds();
            traits(tooth) = {.is_letter = true,
                             .position = Position::Medial,
                             .own_box = {tooth.box.left + ink.left, tooth.box.bottom + ink.top,
                                         tooth.box.left + ink.right, tooth.box.bottom + ink.bottom}};
            after = &tooth;
        }
        bowl.bitmap = bowl.bitmap.cropped({0, bowl.height() - 1, half - 1, 0});
        bowl.box.right = bowl.box.left + half - 1;
        traits(bowl).rows_crossed = true;
        for (GlyphNode* piece = &bowl; piece != after->next; piece = piece->next)
            classify_letter(*piece, typical, context);

        rejoin_seen_teeth(*line, context);
        EXPECT_EQ(line->letters().size(), joined ? found.size() : found.size() + 2) << text;
        if (joined) {
            EXPECT_EQ(bowl.character(), kSeen.final());
        }
    }
}

// Print can part a sad's small tooth from its loop; a dotless tooth beside the loop is joined again, a dotted one is a
// letter of its own and stays apart.
TEST(ArabicForms, RejoinTheToothOfASadToItsLoop) {
    for (const bool dotted : {false, true}) {
        const RecognizerContext context = test::context_for(Language::Arabic);
        auto line = classified_line("صبر", 64, context);
        ASSERT_TRUE(line);
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        const std::vector<GlyphNode*> found = line->letters();
        const auto letter = std::ranges::find(found, kSad.initial(), &GlyphNode::character);
        ASSERT_NE(letter, found.end());
        GlyphNode& loop = **letter;
        const GlyphBitmap whole = loop.bitmap;

        const int cut = loop.width() / 4;
        GlyphNode& tooth =
            *line->glyphs.addChar(loop.prev, {loop.box.left, loop.box.top, loop.box.left + cut - 1, loop.box.bottom});
        tooth.label = loop.label;
        tooth.bitmap = whole.cropped({0, loop.height() - 1, cut - 1, 0});
        traits(tooth) = {
            .is_letter = true, .position = Position::Medial, .mark_count = int(dotted), .own_box = tooth.box};
        loop.bitmap = whole.cropped({cut, loop.height() - 1, loop.width() - 1, 0});
        loop.box.left += cut;
        traits(loop).own_box = loop.box;
        for (GlyphNode* piece : {&tooth, &loop}) classify_letter(*piece, typical, context);

        rejoin_loop_halves(*line, context);
        EXPECT_EQ(line->letters().size(), dotted ? found.size() + 1 : found.size()) << dotted;
        if (!dotted) {
            EXPECT_EQ(tooth.character(), kSad.initial());
        }
    }
}

// A shadda over a final dal is as wide as a teh's two dots run together, but taller, and the two may read as a teh
// marbuta; the dal is read again without it. A mark of a single dot's height is a teh's pair, and stays.
TEST(ArabicForms, ReadTheLetterUnderAShaddaWithoutIt) {
    for (const bool tall : {true, false}) {
        const RecognizerContext context = test::context_for(Language::Arabic);
        auto line = classified_line("الولد", 80, context);
        ASSERT_TRUE(line);
        GlyphNode& dal = *line->letters().front();
        ASSERT_EQ(dal.character(), kDal.final());
        ASSERT_FALSE(traits(dal).has_marks());

        // A mark over the dal, of a label of its own, drawn into the dal's picture as the segmenter does.
        const ArabicLineMeasures& measures = line->measures;
        const int width = 2 * measures.mark_width;
        const int height = tall ? 3 * measures.mark_height / 2 + 1 : measures.mark_height;
        const GlyphBox mark{dal.box.left, dal.box.top + 2 + height, dal.box.left + width - 1, dal.box.top + 3};
        ASSERT_LT(mark.top, line->labels.height());
        give_mark(*line, dal, mark, 1 << 20, MarkSide::Above);
        settle_as(dal, kTehMarbuta.final());

        read_past_shaddas(*line, context);
        EXPECT_EQ(dal.character(), tall ? kDal.final() : kTehMarbuta.final()) << tall;
        EXPECT_EQ(traits(dal).has_marks(), !tall);
    }
}

// Over a medial yeh, with the yeh's own two dots below, a shadda reads as the two dots of a teh.
TEST(ArabicForms, ReadAYehUnderAShaddaWithoutIt) {
    const RecognizerContext context = test::context_for(Language::Arabic);
    auto line = classified_line("علمية", 80, context);
    ASSERT_TRUE(line);
    const std::vector<GlyphNode*> found = line->letters();
    const auto letter = std::ranges::find(found, kYeh.medial(), &GlyphNode::character);
    ASSERT_NE(letter, found.end());
    GlyphNode& yeh = **letter;
    ASSERT_TRUE(traits(yeh).has_marks_below());
    const GlyphBox dots = traits(yeh).first_mark;
    const int dots_counted = traits(yeh).mark_count;

    const ArabicLineMeasures& measures = line->measures;
    const int height = 3 * measures.mark_height / 2 + 1;
    const GlyphBox shadda{yeh.box.left, yeh.box.top + 2 + height, yeh.box.left + 2 * measures.mark_width - 1,
                          yeh.box.top + 3};
    ASSERT_LT(shadda.top, line->labels.height());
    give_mark(*line, yeh, shadda, 1 << 20, MarkSide::Below);
    ComplexGlyphNode& glyph = traits(yeh);
    glyph.mark_count = dots_counted + 1;
    glyph.marks_above = 1;
    glyph.last_mark = dots;
    settle_as(yeh, kTeh.medial());

    read_past_shaddas(*line, context);
    EXPECT_EQ(yeh.character(), kYeh.medial());
    EXPECT_EQ(traits(yeh).mark_count, dots_counted);
}

// Small print can part a final hah across, its head on the line from its bowl below; the two are joined again. Pieces
// side by side are not stacked, and stay apart.
TEST(ArabicForms, RejoinTheHeadAndBowlOfAHahPartedAcross) {
    for (const bool across : {true, false}) {
        const RecognizerContext context = test::context_for(Language::Arabic);
        auto line = classified_line("فسيح", 64, context);
        ASSERT_TRUE(line);
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        const std::vector<GlyphNode*> found = line->letters();
        const auto letter = std::ranges::find(found, kHah.final(), &GlyphNode::character);
        ASSERT_NE(letter, found.end());
        GlyphNode& head = **letter;
        const GlyphBitmap whole = head.bitmap;

        // Across at the baseline, the bowl below; or down the middle.
        const int cut = across ? traits(head).mean_baseline - head.box.bottom : head.width() / 2;
        const GlyphBox part = across
                                  ? GlyphBox{head.box.left, head.box.bottom + cut - 1, head.box.right, head.box.bottom}
                                  : GlyphBox{head.box.left, head.box.top, head.box.left + cut - 1, head.box.bottom};
        GlyphNode& bowl = *line->glyphs.addChar(head.prev, part);
        bowl.label = head.label;
        bowl.bitmap = across ? whole.cropped({0, cut - 1, head.width() - 1, 0})
                             : whole.cropped({0, head.height() - 1, cut - 1, 0});
        traits(bowl) = {.is_letter = true, .own_box = bowl.box};
        if (across) {
            head.bitmap = whole.cropped({0, head.height() - 1, head.width() - 1, cut});
            head.box.bottom += cut;
        } else {
            head.bitmap = whole.cropped({cut, head.height() - 1, head.width() - 1, 0});
            head.box.left += cut;
        }
        traits(head).own_box = head.box;
        for (GlyphNode* piece : {&bowl, &head}) classify_letter(*piece, typical, context);

        rejoin_stacked_pieces(*line, context);
        EXPECT_EQ(line->letters().size(), across ? found.size() : found.size() + 1) << across;
        if (across) {
            EXPECT_EQ(bowl.character(), kHah.final());
        }
    }
}

// Small print can leave a speck of ink under an alef that takes the hamza below for its own mark. A speck is no letter,
// so the two are one, the alef with its hamza, unless together they read clearly worse; a piece larger than a dot under
// the alef is joined only where together they read clearly better.
TEST(ArabicForms, GiveTheHamzaThatASpeckTookBackToTheAlefOverIt) {
    for (const bool speck_sized : {true, false}) {
        const RecognizerContext context = test::context_for(Language::Arabic);
        auto line = classified_line("إذن", 64, context);
        ASSERT_TRUE(line);
        const GlyphSize typical = typical_glyph_size(line->glyphs);
        const std::vector<GlyphNode*> found = line->letters();
        const auto letter = std::ranges::find(found, kAlefHamzaBelow.isolated, &GlyphNode::character);
        ASSERT_NE(letter, found.end());
        GlyphNode& alef = **letter;
        const GlyphBitmap whole = alef.bitmap;
        const int whole_distance = alef.distance();

        // Across over the hamza; the piece below keeps it.
        const int cut = traits(alef).first_mark.top - alef.box.bottom + 2;
        GlyphNode& below = *line->glyphs.addChar(
            alef.prev, {alef.box.left, alef.box.bottom + cut - 1, alef.box.right, alef.box.bottom});
        below.label = alef.label;
        below.bitmap = whole.cropped({0, cut - 1, alef.width() - 1, 0});
        const int dot = line->measures.mark_width;
        const GlyphBox speck{below.box.left, below.box.top, below.box.left + dot - 1, below.box.top - dot + 1};
        traits(below) = {
            .is_letter = true, .mark_count = 1, .side = MarkSide::Below, .own_box = speck_sized ? speck : below.box};
        alef.bitmap = whole.cropped({0, alef.height() - 1, alef.width() - 1, cut});
        alef.box.bottom += cut;
        traits(alef).mark_count = 0;
        traits(alef).own_box = alef.box;
        // Apart they read, on the mean, only a little worse than the whole alef.
        for (GlyphNode* piece : {&below, &alef}) {
            classify_letter(*piece, typical, context);
            piece->candidates.best().distance = whole_distance + 100;
        }

        rejoin_stacked_pieces(*line, context);
        EXPECT_EQ(line->letters().size(), speck_sized ? found.size() : found.size() + 1) << speck_sized;
        if (speck_sized) {
            EXPECT_EQ(below.character(), kAlefHamzaBelow.isolated);
        }
    }
}

// The cutter parts a lam-alef into its slanted alef and the lam's stem; in heavy print the cut between them is wider.
TEST(ArabicLigatures, JoinALamAlefThatTheCutterPartedInHeavyPrint) {
    for (const auto& [stroke, letters] : {std::pair{10, 1U}, {4, 2U}}) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = stroke}};
        GlyphNode& alef = *line.glyphs.append({0, 50, 24, 0});
        GlyphNode& lam = *line.glyphs.append({25, 50, 40, 2});
        traits(alef) = {.is_letter = true,
                        .position = Position::Final,
                        .extent = Extent::Rises,
                        .shape = Shape::Stem,
                        .columns_crossed = true,
                        .own_box = {0, 50, 22, 0}};
        traits(lam) = {.is_letter = true,
                       .position = Position::Medial,
                       .extent = Extent::Rises,
                       .shape = Shape::Stem,
                       .own_box = {25, 50, 40, 2}};
        alef.candidates.push_back({arabic_classes()[u'\uFEAA'], 2473});
        lam.candidates.push_back({arabic_classes()[u'\uFEE0'], 1615});
        choose_lam_alef_forms(line);
        ASSERT_EQ(line.letters().size(), letters) << stroke;
        if (letters == 1) {
            EXPECT_EQ(line.letters().front()->character(), kLamAlef.final()) << stroke;
        }
    }
}

// Small print fills in the tail of a comma, which then reads as a full stop; but it stays larger than a dot both ways.
// A stop as wide as two dots but no taller than one is two dots run together, or a heavy stop.
TEST(ArabicForms, ReadAFullStopLargerThanADotAsAComma) {
    for (const auto& [width, height, written] : {std::tuple{12, 12, u'،'}, {7, 6, u'.'}, {12, 7, u'.'}}) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 6, .mark_width = 7, .mark_height = 6}};
        GlyphNode& stop = *line.glyphs.append({0, 20 + height - 1, width - 1, 20});
        traits(stop) = {.is_letter = true, .mean_baseline = 24};
        stop.candidates.push_back({arabic_classes()[u'.'], 2600});
        fix_digit_zero(line);
        EXPECT_EQ(stop.character(), written) << width << " by " << height;
    }
}

// Where the cutter gives the tooth of a teh to the reh after it, the two read as a zain that bears the teh's two dots
// and is wider than a zain can be.
TEST(ArabicForms, SplitATehFromTheRehThatTookItsTooth) {
    // Its two dots may have run together into one mark as wide as two. The pair may read as a qaf, with the zain next;
    // a qaf's head is a loop, which crosses its columns twice.
    const struct {
        int width;
        int marks;
        int mark_width;
        char16_t read;
        bool looped;
        const char* written;
    } cases[] = {
        {70, 2, 8, kZain.final(), false, "تر"}, {70, 1, 20, kZain.final(), false, "تر"},
        {40, 2, 8, kZain.final(), false, "ز"},  {70, 1, 8, kZain.final(), false, "ز"},
        {70, 2, 8, kQaf.final(), false, "تر"},  {70, 2, 8, kQaf.final(), true, "ق"},
    };
    for (const auto& [width, marks, mark_width, read, looped, written] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.mark_width = 8, .mark_height = 8, .letter_height = 52}};
        GlyphNode& glyph = *line.glyphs.append({0, 70, width - 1, 0});
        traits(glyph) = {.is_letter = true,
                         .position = Position::Final,
                         .mark_count = marks,
                         .first_mark = {20, 68, 19 + mark_width, 61},
                         .columns_crossed = looped,
                         .unsettled = false};
        glyph.candidates.push_back({arabic_classes()[read], 2500});
        glyph.candidates.push_back({arabic_classes()[kZain.final()], 2510});
        ASSERT_TRUE(split_compound_letters(line));
        classes_to_codes(line);

        std::u16string found;
        for (const GlyphNode& letter : line.glyphs) found.insert(0, 1, letter.code);
        EXPECT_EQ(to_utf8(found), written) << width << " " << marks << " " << mark_width << " " << looped;
    }
}

TEST(ArabicForms, SplitAToothFromTheRehWhoseTailLooksLikeTheBowlOfAFinalYeh) {
    const struct {
        int dots_left;   // of the first mark, in a letter 60 wide
        int dots_width;  // of the first mark
        int distance;
        const char* written;
    } cases[] = {{34, 20, 2400, "ير"}, {34, 8, 2400, "بر"}, {8, 20, 2400, "ي"}, {34, 20, 1500, "ي"}};
    for (const auto& [dots_left, dots_width, distance, written] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.mark_width = 8, .letter_height = 52}};
        GlyphNode& glyph = *line.glyphs.append({0, 50, 59, 0});
        traits(glyph) = {.is_letter = true,
                         .position = Position::Final,
                         .mark_count = 1,
                         .side = MarkSide::Below,
                         .first_mark = {dots_left, 10, dots_left + dots_width - 1, 2},
                         .unsettled = false};
        glyph.candidates.push_back({arabic_classes()[kYeh.final()], distance});
        ASSERT_TRUE(split_compound_letters(line));
        classes_to_codes(line);

        std::u16string found;
        for (const GlyphNode& letter : line.glyphs) found.insert(0, 1, letter.code);
        EXPECT_EQ(to_utf8(found), written) << dots_left << " " << dots_width << " " << distance;
    }
}

// A tooth run into a final bowl, with dots above and below, is parted by where the dots lie: under the tooth on the
// right they are a yeh's, and the bowl is a noon; under the bowl on the left they are a final yeh's.
TEST(ArabicForms, SplitAToothAndAFinalBowlByWhereTheirDotsLie) {
    const struct {
        GlyphBox above;  // the first mark above
        GlyphBox below;  // the last mark below
        int marks_above;
        const char* written;
    } cases[] = {
        {{10, 70, 21, 60}, {40, 10, 51, 0}, 1, "ين"},
        {{30, 70, 41, 60}, {20, 10, 31, 0}, 2, "تي"},
        {{40, 70, 51, 60}, {10, 10, 21, 0}, 1, "ني"},
        {{30, 70, 53, 60}, {10, 10, 21, 0}, 1, "تي"},  // the teh's two dots run together
    };
    for (const auto& [above, below, marks_above, written] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.mark_width = 12, .letter_height = 52}};
        GlyphNode& glyph = *line.glyphs.append({0, 70, 59, 0});
        traits(glyph) = {.is_letter = true,
                         .position = Position::Final,
                         .mark_count = 3,
                         .side = MarkSide::Both,
                         .first_mark = above,
                         .last_mark = below,
                         .marks_above = marks_above,
                         .descender = Descender::Bowl,
                         .unsettled = false};
        glyph.candidates.push_back({arabic_classes()[kQaf.final()], 2600});
        ASSERT_TRUE(split_compound_letters(line));
        classes_to_codes(line);

        std::u16string found;
        for (const GlyphNode& letter : line.glyphs) found.insert(0, 1, letter.code);
        EXPECT_EQ(to_utf8(found), written) << marks_above;
    }
}

TEST(ArabicLigatures, AreAllSpeltOutFromRightToLeft) {
    for (const Ligature& ligature : ligatures()) {
        ArabicLine line{{}, LabelMap(0, 0, {})};
        GlyphNode& glyph = *line.glyphs.append({0, 20, 20, 0});
        traits(glyph) = {.is_letter = true, .position = ligature.position};
        glyph.candidates.push_back({{.character = ligature.code}, 1200});
        ASSERT_TRUE(split_ligatures(line));
        classes_to_codes(line);

        std::u16string written;
        for (const GlyphNode& letter : line.glyphs) written.insert(0, 1, letter.code);
        EXPECT_EQ(to_utf8(written), to_utf8(ligature.letters));
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
