/*
 * Covers the parts that the language readers share: size estimates, candidate lists, upright
 * crops, the search for the best cut, Latin word gaps and phrase tables. Most tests call one
 * function on small input with a result worked out by hand. The last one runs the Chinese and
 * Japanese readers on random scripts and looks not at the text but at line.path, where the entries
 * must cover the segments in order without loss or overlap.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "base/files.h"
#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/cjk/chinese/chinese_line.h"
#include "ocr/cjk/japanese/japanese_line.h"
#include "ocr/cjk/line/best_path.h"
#include "ocr/cjk/line/candidate_order.h"
#include "ocr/cjk/line/latin_spacing.h"
#include "ocr/core/image_ops.h"
#include "tests/ocr/cjk/line/scripted_line.h"
#include "tests/support/temp_dir.h"

namespace pg::ocr::cjk {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

constexpr Language kHant = Language::ChineseTraditional;

TEST(TypicalSize, TellsOneGroupFromTwo) {
    EXPECT_THAT(plain_typical_size({}, 5), FieldsAre(0, 0));
    // The stray 2 is left out and the other three settle on 32. A second size is reported only
    // when it has company: 12 twice beside 30 twice gives both, a single 12 does not.
    EXPECT_THAT(plain_typical_size(std::vector{30, 34, 2, 32}, 5), FieldsAre(32, 0));
    EXPECT_THAT(plain_typical_size(std::vector{12, 12, 30, 30}, 5), FieldsAre(12, 30));
    EXPECT_THAT(plain_typical_size(std::vector{12, 30, 30}, 5), FieldsAre(30, 0));

    // Neither the flagged 14 nor the huge 400 may pull the estimate away from 30.
    const std::vector<SizeSample> with_outliers{{30}, {30}, {30}, {30}, {30}, {14, true}, {400}};
    EXPECT_THAT(robust_typical_size(with_outliers, 10), FieldsAre(30, 0));
}

TEST(CandidateOrder, TheThreeWaysDifferInTheirDistances) {
    // Shows a list as letters with their distances in hundreds, so the starting list reads a1b2c3.
    const auto after = [](auto change) {
        CjkCandidates list;
        for (const char16_t code : {u'a', u'b', u'c'}) list.append(code, 100 * (list.count + 1));
        change(list);
        std::string shown;
        for (int rank = 0; rank < list.count; ++rank)
            shown += static_cast<char>(list.codes[rank]) + std::to_string(list.distances[rank] / 100);
        return shown;
    };
    // exchange_code swaps the codes and leaves the distances at their ranks, exchange_candidate
    // moves the distance along with its code, and lift_code inserts at a rank with the distance
    // found there and pushes the rest down. Lifting a code that already stands higher changes
    // nothing.
    EXPECT_EQ(after([](auto& list) { exchange_code(list, 'c'); }), "c1b2a3");
    EXPECT_EQ(after([](auto& list) { exchange_candidate(list, 'c'); }), "c3b2a1");
    EXPECT_EQ(after([](auto& list) { lift_code(list, 'c'); }), "c1a1b2");
    EXPECT_EQ(after([](auto& list) { lift_code(list, 'a', 1); }), "a1b2c3");
    EXPECT_EQ(after([](auto& list) { lift_code(list, 'x', 1); }), "a1x2b2c3");
    // A code that is not in the list is put in front with the best distance. Eight new ones and
    // the old three would make 11, but the list holds 10, so c drops off the end.
    EXPECT_EQ(after([](auto& list) {
                  for (char16_t code = 'q'; code <= 'x'; ++code) exchange_code(list, code);
              }),
              "x1w1v1u1t1s1r1q1a1b2");
}

TEST(LineImage, CropsUprightInEveryOrientation) {
    DibImage page(9, 12, 1);
    // The shape has no symmetry, so a wrong turn or a mirrored crop can't match by chance.
    const LayoutRect glyph{2, 9, 5, 3};
    page.fill({2, 9, 2, 3}, true);  // an L with a dot
    page.fill({2, 3, 5, 3}, true);
    page.set_ink(4, 8);
    for (const bool vertical : {false, true}) {
        for (int pass = 0; pass < 4; ++pass) {
            const LayoutRect box = vertical ? to_vertical_frame(glyph, page.height()) : glyph;
            const LineImage image(page, {vertical, pass});
            const DibImage expected = crop_rotate_1bpp(page, glyph, static_cast<QuarterTurn>(pass));
            const CjkCharBitmap crop = image.upright_crop(box);
            ASSERT_EQ(crop.width(), expected.width());
            // Rows of the page image count up from the bottom and those of the crop down from the
            // top, hence the flipped row.
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    EXPECT_EQ(crop.is_ink(x, y), expected.is_ink(x, expected.height() - 1 - y)) << vertical << pass;
            // Widening the box by two on every side and tightening it must lead back to the ink's
            // own bounds.
            EXPECT_EQ(image.tightened({box.left - 2, box.top + 2, box.right + 2, box.bottom - 2}), box);
        }
    }
    // What a box holds beyond the page is paper.
    const LayoutRect overhanging{-3, 14, 3, 7};
    const CjkCharBitmap crop = LineImage(page, {false, 0}).upright_crop(overhanging);
    for (int row = 0; row < crop.height(); ++row)
        for (int column = 0; column < crop.width(); ++column)
            EXPECT_EQ(crop.is_ink(column, row), page.is_ink(overhanging.left + column, overhanging.top - row));
    // Column 5 and row 5 of the crop are x = 2 and y = 9 on the page, the top of the L. This shows
    // that the crop holds ink and does not agree merely by being blank.
    EXPECT_TRUE(crop.is_ink(5, 5));

    // A crop across several bytes of a row, from within a byte to past the page's edge.
    DibImage wide(40, 6, 1);
    // The pattern repeats every five columns and so never lines up with the eight pixels of a
    // byte, which makes a wrong shift visible.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 40; ++x)
            if ((7 * x + 3 * y) % 5 < 2) wide.set_ink(x, y);
    const LayoutRect across{3, 6, 44, 0};
    const CjkCharBitmap long_crop = LineImage(wide, {false, 0}).upright_crop(across);
    for (int row = 0; row < long_crop.height(); ++row)
        for (int column = 0; column < long_crop.width(); ++column)
            EXPECT_EQ(long_crop.is_ink(column, row), wide.is_ink(across.left + column, across.top - row));
}

TEST(BestPath, FindsTheCheapestCutAndReadsAllOfIt) {
    const auto search = [](const LineScript& script) {
        const ScriptedLine scripted(kHant, script);
        ChineseLine line(scripted.source(), scripted, {});
        return scripted.text(best_path(line, {0, line.segment_count() - 1}, 36));
    };
    const Pieces halves{.text = u"日月日月", .width = 16, .height = 18, .gap = 2};
    // Taking the cheapest join first would pick 朋 at 700 and strand a piece on either side. The
    // whole path is cheaper with two joins at 800, so both 明 win; without them 朋 is made after
    // all.
    EXPECT_EQ(search({{halves}, {{0, 1, u"明", 800}, {1, 2, u"朋", 700}, {2, 3, u"明", 800}}}), "明明");
    EXPECT_EQ(search({{halves}, {{1, 2, u"朋", 700}}}), "日朋月");
    // A join that only ties is not made: 917 and its penalty for being wide come to 1200.
    EXPECT_EQ(search({{halves}, {{0, 1, u"明", 917}}}), "日月日月");
    // A box of 90 is far wider than the 36 given to the search, but a single segment has to be
    // read whatever its width.
    EXPECT_EQ(search({{{u"中"}, {.text = u"文", .width = 90}}}), "中文");
}

TEST(LatinSpacing, LearnsTheWordGapFromTheLine) {
    const auto letters = [](const char16_t* text, int gap) { return Pieces{.text = text, .width = 14, .gap = gap}; };
    // One wide gap needs enough narrow ones to compare with: in "ab cd" 14 stands out from the 3s,
    // but three letters are too few to tell. Gaps next to Chinese characters and inside a number
    // get no space, however wide.
    const LineCase cases[] = {
        {u"ab cd", {{letters(u"ab", 3), letters(u"c", 14), letters(u"d", 3)}}},
        {u"abc", {{letters(u"ab", 3), letters(u"c", 14)}}},
        {u"中open door文",
         {{{u"中"},
           letters(u"o", 20),
           letters(u"pen", 3),
           letters(u"d", 14),
           letters(u"oor", 3),
           {.text = u"文", .gap = 20}}}},
        {u"123456", {{letters(u"123", 3), letters(u"4", 14), letters(u"56", 3)}}},
    };
    for (const auto& [expected, script] : cases) {
        const ScriptedLine scripted(kHant, script);
        LineCharacters characters;
        for (const LayoutRect& box : scripted.source().segments)
            characters.push_back({box, scripted.read(box, {}, kNoCode)});
        space_latin(characters, is_double_byte);
        EXPECT_EQ(scripted.text(characters), to_utf8(expected));
    }
}

TEST(PhraseTableFB, TheBuiltTablesKnowCommonPairs) {
    struct Pair {
        Language language;
        CharacterSet set;
        PhraseTableFB::Side side;
        char16_t key, neighbour;
    };
    using enum PhraseTableFB::Side;
    for (const Pair& pair : {Pair{kHant, CharacterSet::Traditional, Back, u'我', u'們'},
                             Pair{kHant, CharacterSet::Traditional, Front, u'間', u'時'},
                             Pair{Language::ChineseSimplified, CharacterSet::Simplified, Back, u'问', u'题'},
                             Pair{Language::Japanese, CharacterSet::Japanese, Back, u'電', u'話'},
                             Pair{Language::Korean, CharacterSet::Korean, Back, u'학', u'교'}}) {
        const auto table = PhraseTableFB::load(ocr_data_directory(), pair.set, pair.side);
        ASSERT_TRUE(table);
        EXPECT_THAT(table->neighbours_of(encode(pair.language, pair.key)),
                    testing::Contains(encode(pair.language, pair.neighbour)));
        EXPECT_THAT(table->neighbours_of('a'), ElementsAre());
    }
}

TEST(PhraseTableFB, DoesWithoutAMissingFileAndRefusesADamagedOne) {
    const test::TempDir folder;
    const auto load = [&] {
        return PhraseTableFB::load(folder.path(), CharacterSet::Traditional, PhraseTableFB::Side::Back);
    };
    const Code one = encode(kHant, u'一');
    // A missing file is no error; it gives a table without neighbours, so reading goes on without
    // phrases.
    EXPECT_THAT(load().value().neighbours_of(one), ElementsAre());

    const Bytes whole = PhraseTableFB::encode(CharacterSet::Traditional, {{one, std::vector<Code>(50, one)}});
    ASSERT_TRUE(write_file(folder / "bphrase1.big", whole));
    // Of the 50 neighbours written, 36 come back.
    EXPECT_EQ(load().value().neighbours_of(one).size(), 36U);
    // One byte short and cut down to 100 bytes must both be refused, not read as far as they go.
    for (const std::size_t size : {whole.size() - 1, std::size_t{100}}) {
        ASSERT_TRUE(write_file(folder / "bphrase1.big", ByteView(whole).first(size)));
        EXPECT_FALSE(load()) << size;
    }
}

LineScript random_script(std::mt19937& random, std::u16string_view vocabulary) {
    // Both ends are included. The vocabulary must not be empty, as its size is used as a divisor
    // below, and a character repeated in it is drawn more often.
    const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    const auto character = [&] { return std::u16string(1, vocabulary[random() % vocabulary.size()]); };
    LineScript script{.orientation = {random() % 4 == 0, between(0, 3)}};
    const int count = between(1, 24);
    for (int i = 0; i < count; ++i) {
        const int height = random() % 2 == 0 ? between(30, 38) : between(1, 38);
        const int width = random() % 3 == 0 ? between(30, 38) : between(1, 18);
        // Height and bottom together never pass 39: a height of 38 leaves 0 or 1 for the bottom.
        // Braced lists are evaluated from left to right, so one seed always gives the same script.
        script.pieces.push_back(
            {character(), width, height, between(0, 39 - height), between(0, 5), between(700, 2300), character()});
        // Offers a joined reading for each run of two to four segments that ends here, some cheap
        // and some dear, so that the rules get tempted into many overlapping joins.
        for (int first = std::max(i - 3, 0); first < i; ++first)
            script.together.push_back({first, i, character(), between(700, 2600)});
    }
    return script;
}

// The rules exchange entries by index in hundreds of places. Whatever the classifier says, none may lose or repeat ink.
TEST(CjkLine, AnyReadingsLeaveEverySegmentInExactlyOneCharacter) {
    const auto check = [](const CjkLineContext& line) {
        // next_left is where the next entry has to begin. After an entry it moves to the first
        // segment beyond that entry's right edge, so skipped or repeated ink shows as a mismatch;
        // -1 means that no segment is left.
        int next_left = line.segment(0).left();
        for (const SegHypothesis* entry : line.path) {
            ASSERT_EQ(entry->left(), next_left);
            ASSERT_GT(entry->candidates.count, 0);
            const auto after = std::ranges::find_if(line.source().segments,
                                                    [&](const auto& box) { return box.left > entry->right(); });
            next_left = after == line.source().segments.end() ? -1 : after->left;
        }
        ASSERT_EQ(next_left, -1);
    };
    std::mt19937 random(11);
    // An ASSERT inside the lambda only leaves the lambda, so the loop looks for a failure itself
    // and stops at the first bad round, whose number the trace prints.
    for (int round = 0; round < 1500 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const bool simplified = round % 2 == 0;
        const ScriptedLine chinese(
            simplified ? Language::ChineseSimplified : kHant,
            random_script(random, u"中一二三台有股公小州川勺丫虎「」︵︶。，、()1lJkrv.-,':0\\"));
        ChineseLine chinese_line(chinese.source(), chinese, {simplified});
        // The returned text is ignored, because random readings have no right answer; what counts
        // is the path left in the line.
        read_chinese_line(chinese_line, {}, {});
        check(chinese_line);

        const ScriptedLine japanese(
            Language::Japanese, random_script(random, u"一一二二三八五士〒話電号市⌒∂ニカこいかノ丶「。()1T/-.,`:~8"));
        JapaneseLine japanese_line(japanese.source(), japanese);
        read_japanese_line(japanese_line);
        check(japanese_line);
    }
}

}  // namespace
}  // namespace pg::ocr::cjk
