#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"
#include "ocr/script/complex/arabic/segment/arabic_segmenter.h"
#include "ocr/script/segment/line_measures.h"
#include "tests/ocr/script/complex/arabic/arabic_lines.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::ocr::script::arabic {
namespace {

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

}  // namespace
}  // namespace pg::ocr::script::arabic
