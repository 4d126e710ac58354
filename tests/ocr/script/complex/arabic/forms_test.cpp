#include <gtest/gtest.h>

#include <vector>

#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"
#include "tests/ocr/script/complex/arabic/arabic_lines.h"

namespace pg::ocr::script::arabic {
namespace {

TEST(ArabicSpaces, AreNeverNarrowEvenWhenNoGapCanBeMeasured) {
    ArabicLine line{{}, LabelMap(0, 0, {}), {.tall_height = 24}};
    line.glyphs.append({0, 20, 20, 0});
    ASSERT_TRUE(line.insert_gap_before(*line.glyphs.append({18, 20, 40, 0}), 20, 20, 20, 0));
    keep_word_spaces(line);
    EXPECT_EQ(line.glyphs.size(), 2);
}

// The gaps of a line that are all of one kind, all inside words or all between them, are not cut into two kinds.
TEST(ArabicSpaces, AreToldFromGapsInsideWordsEvenWhenALineHasOnlyOneKind) {
    const struct {
        const char* what;
        std::vector<int> gaps;
        int spaces;
    } cases[] = {
        {"one word whose letters do not join", {6, 7, 9}, 0},
        {"three words without a letter that does not join", {16, 19}, 2},
        {"a word beside a letter that does not join", {18, 9}, 1},
        {"words with letters that do not join", {5, 6, 18, 20, 7}, 2},
    };
    for (const auto& [what, gaps, spaces] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.tall_height = 24}};
        int left = 0;
        line.glyphs.append({left, 20, left + 9, 0});
        for (const int gap : gaps) {
            left += 10 + gap;
            ASSERT_TRUE(
                line.insert_gap_before(*line.glyphs.append({left, 20, left + 9, 0}), left - gap, left - 1, 20, 0));
        }
        keep_word_spaces(line);
        EXPECT_EQ(line.glyphs.size(), static_cast<int>(gaps.size()) + 1 + spaces) << what;
    }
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

// A final teh whose body is a closed loop, crossing both its rows and its columns twice, is a teh marbuta; the open
// bowl of a teh crosses only one way.
TEST(ArabicForms, ReadAsTehMarbutaAFinalTehWhoseBodyIsALoop) {
    const struct {
        bool rows_crossed;
        bool columns_crossed;
        char16_t reading;
    } cases[] = {{true, true, kTehMarbuta.final()}, {true, false, kTeh.final()}, {false, true, kTeh.final()}};
    for (const auto& [rows_crossed, columns_crossed, reading] : cases) {
        ArabicLine line{{}, LabelMap(0, 0, {}), {.stroke = 5, .mark_width = 6, .mark_height = 6, .letter_height = 30}};
        GlyphNode& letter = *line.glyphs.append({0, 28, 17, 0});
        traits(letter) = {.is_letter = true,
                          .position = Position::Final,
                          .mark_count = 2,
                          .rows_crossed = rows_crossed,
                          .columns_crossed = columns_crossed};
        for (const auto& [form, distance] : {std::pair{kTeh.final(), 1707}, {kTehMarbuta.final(), 1837}})
            letter.candidates.push_back({arabic_classes()[form], distance});
        decide_letters_by_marks(line);
        EXPECT_EQ(letter.character(), reading) << rows_crossed << columns_crossed;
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

}  // namespace
}  // namespace pg::ocr::script::arabic
