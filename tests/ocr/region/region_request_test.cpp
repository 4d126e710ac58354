/*
 * Tests the reading of one band of text, from a rendered and photographed picture down to the
 * steps that group pieces into lines. The BandReading tests draw text, pass it through a simulated
 * camera and send it to OcrRecogRegionPhrases, then compare the text and often the boxes or the
 * turn. The BandGrouping tests skip the picture: they put pieces into a Band by hand and call a
 * single step. Boxes there are given as left, top, right, bottom with rows counted from the
 * bottom, so top is the larger number, whereas the boxes of a reading count from the top.
 */
#include "ocr/region/region_request.h"

#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/core/image_ops.h"
#include "ocr/core/language_profile.h"
#include "ocr/region/band.h"
#include "ocr/region/grouping/grouping.h"
#include "ocr/region/grouping/line_profile.h"
#include "ocr/region/grouping/marks.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

// A caller that passes its own camera replaces the whole default, so the shade of 0.1 has to be
// given again where it is wanted.
DibImage picture_of(const render::Ink& ink, const render::Camera& camera = {.shade = 0.1}) {
    const render::Grey grey = test::photograph(ink, camera);
    DibImage picture(grey.width, grey.height, 8);
    // Copying row by row through row_from_top keeps the picture upright however the image stores
    // its rows.
    for (int y = 0; y < grey.height; ++y) std::copy_n(grey.row(y), grey.width, picture.row_from_top(y));
    return picture;
}

class BandReading : public testing::Test {
protected:
    // Leaves the full outcome in result, which the next call overwrites, and returns the text. On
    // failure it returns the reason, so a failed comparison shows why nothing was read.
    std::string read(const DibImage& picture, Language language, TextFlow flow = TextFlow::Horizontal,
                     bool right_hand = false) {
        result = OcrRecogRegionPhrases(loader, picture, BandRequest::of(language), flow, right_hand);
        return result ? to_utf8(text_of(result->chars)) : result.error().reason;
    }

    EngineLoader loader{ocr_data_directory()};
    Result<RegionResult> result;
};

TEST_F(BandReading, ReadsTheMiddleOneOfThreeLines) {
    const struct {
        Language language;
        std::string above, middle, below;
        double em = 48;
    } cases[] = {
        {Language::English, "Nobody had seen the", "garden behind the mill", "since the long winter"},
        {Language::Japanese, "明日は学校へ行きます", "図書館で本を読みます", "友達と映画を見ました"},
        {Language::Korean, "오늘은 날씨가 좋다", "학교에서 책을 읽는다", "친구와 영화를 본다"},
        {Language::Hindi, "आज मौसम अच्छा है", "लड़के बगीचे में खेलते हैं", "शाम को घर लौटेंगे"},
        {Language::Thai, "วันนี้อากาศดีมาก", "เด็กอ่านหนังสือในสวน", "เรากลับบ้านตอนเย็น"},
        {Language::Arabic, "الطقس جميل هذا الصباح", "عاد الرجل إلى المدرسة", "نعود إلى البيت مساء", 60},
        // Smaller Arabic is read doubled; without that, none of these reads.
        {Language::Arabic, "كتب الطالب رسالة طويلة", "قرأت البنت كتابا جديدا", "شرب الرجل كوب الشاي"},
        {Language::Arabic, "في الصباح نذهب إلى العمل", "يلعب الأطفال في الحديقة", "تغيب الشمس في المساء"},
        {Language::Arabic, "السماء صافية اليوم", "سافر أخي إلى مدينة بعيدة", "نحب قراءة القصص"},
        {Language::Arabic, "السماء صافية اليوم", "نام الطفل بعد العشاء", "نحب قراءة القصص"},
    };
    for (const auto& [language, above, middle, below, em] : cases) {
        const render::Ink page = test::render_page(above + '\n' + middle + '\n' + below, em);
        // The band's edges cut through the outer lines.
        const render::Ink band = crop(page, {0, 44, page.width, page.height - 88});
        // The full page and the band, which loses 44 rows at the top and 44 at the bottom, must
        // give the same middle line. The boxes checked below are those of the band, the later of
        // the two readings.
        EXPECT_EQ(read(picture_of(page), language), middle);
        EXPECT_EQ(read(picture_of(band), language), middle);
        // Whatever size the line was read at, its characters lie in the picture's middle third.
        for (const CharResult& one : result ? result->chars : std::vector<CharResult>{}) {
            // The two bounds ask for an overlap with the middle third. In a band 150 rows high, a
            // box must end below row 50 and start above row 100.
            EXPECT_GT(3 * one.box.bottom, band.height) << middle;
            EXPECT_LT(3 * one.box.top, 2 * band.height) << middle;
        }
    }
}

TEST_F(BandReading, ACutOffArabicWordFurtherLeftDoesNotDisplaceTheMiddleLine) {
    // The band's top edge leaves the tall letters at the left end of the line above, and those alone set the height
    // of the band's characters.
    for (const std::string middle : {"ذهب الولد إلى", "عاد الرجل إلى", "نام الطفل بعد"}) {
        const render::Ink page =
            test::render_page("الطقس جميل هذا الصباح\n" + middle + " المدرسة\nنعود إلى البيت مساء", 48);
        const std::string text = read(picture_of(crop(page, {0, 44, page.width, page.height - 88})), Language::Arabic);
        // Just the first three words of the line are held to; its last word may be misread.
        EXPECT_TRUE(text.starts_with(middle)) << text;
    }
}

TEST_F(BandReading, ReadsLightTextOnADarkGround) {
    // The ink is brighter than the paper here, the reverse of the other pictures.
    EXPECT_EQ(read(picture_of(test::render_page("Departure", 56), {.paper = 50, .ink = 220}), Language::English),
              "Departure");
}

TEST_F(BandReading, ReadsOnGreyAndDarkGrounds) {
    // Grey paper brings in the edge measure and the sharpened thresholds; dark paper under large print, the threshold
    // of its dark part with the strong edges added.
    const render::Ink line = test::render_page("garden behind the mill", 48);
    const render::Ink large = test::render_page("Mill", 110);
    // The contrast falls from 125 to 100 over the four small lines, and is 95 and 80 for the large
    // print. The pages are held by reference, so they must outlive this table.
    const struct {
        const render::Ink& page;
        const char* text;
        int paper, ink;
    } cases[] = {{line, "garden behind the mill", 170, 45},
                 {line, "garden behind the mill", 150, 30},
                 {line, "garden behind the mill", 135, 20},
                 {line, "garden behind the mill", 110, 10},
                 {large, "Mill", 100, 5},
                 {large, "Mill", 120, 40}};
    for (const auto& [page, text, paper, ink] : cases)
        EXPECT_EQ(read(picture_of(page, {.paper = paper, .ink = ink, .shade = 0.1}), Language::English), text)
            << paper << " " << ink;
}

TEST_F(BandReading, ReadsChineseOnItsSideAndReportsTheTurn) {
    constexpr char kText[] = "我们今天去图书馆";
    constexpr Language kChinese = Language::ChineseSimplified;
    const DibImage column =
        picture_of(test::render_page(kText, {.typeface = test::Typeface::Chinese, .style = {.vertical = true}}));
    // The column is turned one way to make the picture, and the reading must report the opposite
    // turn, the one that sets it upright again. A vertical flow turns clockwise unless right_hand
    // is set.
    const struct {
        DibImage picture;
        TextFlow flow;
        bool right_hand;
        QuarterTurn turn;
    } cases[] = {
        {picture_of(test::render_page(kText)), TextFlow::Either, false, QuarterTurn::None},
        {DibRotate(column, QuarterTurn::CounterClockwise), TextFlow::Either, false, QuarterTurn::Clockwise},
        {DibRotate(column, QuarterTurn::CounterClockwise), TextFlow::Vertical, false, QuarterTurn::Clockwise},
        {DibRotate(column, QuarterTurn::Clockwise), TextFlow::Vertical, true, QuarterTurn::CounterClockwise},
    };
    for (const auto& [picture, flow, right_hand, turn] : cases) {
        // Must be an ASSERT, since the lines below reach into result, which holds no reading after
        // a failure.
        ASSERT_EQ(read(picture, kChinese, flow, right_hand), kText);
        EXPECT_EQ(result->turn, turn);
        EXPECT_TRUE(result->image == (turn == QuarterTurn::None ? picture : column));
        // The boxes refer to the turned image and not to the picture handed in: the first
        // character lies near (24, 24) in all four cases.
        EXPECT_NEAR(result->chars.front().box.left, 24, 4);
        EXPECT_NEAR(result->chars.front().box.top, 24, 4);
    }
}

TEST_F(BandReading, BlankBandsAndNoiseEnd) {
    // An empty band has to report that it has no line, and not return an empty text.
    read(DibImage(400, 100, 8), Language::English);
    EXPECT_EQ(result.error().code, static_cast<int>(RegionError::NoLine));

    for (std::uint64_t seed = 0; seed < 6; ++seed) {
        render::Random random({seed});
        DibImage noise(576, 200, 1);
        // The blots grow in number and shrink in size with the seed, from 60 blots of up to 60
        // pixels a side to 1920 of up to 5.
        for (int blot = 0; blot < 60 << seed; ++blot) {
            const int x = static_cast<int>(random.below(576)), y = static_cast<int>(random.below(200));
            const int side = 60 / static_cast<int>(1 + 2 * seed);
            // The corner may lie in the last column, so a blot can overhang the image. Braced
            // arguments are evaluated from left to right, so a seed gives the same blots on every
            // run.
            noise.fill({x, y + static_cast<int>(random.below(side)), x + static_cast<int>(random.below(side)), y},
                       true);
        }
        // Arabic reads a grey band again at twice its size.
        DibImage grey(noise.width(), noise.height(), 8);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) grey.row(y)[x] = noise.is_ink(x, y) ? 40 : 210;
        // English stands in for the other languages of the General class; those of the remaining
        // classes each take their turn.
        for (const LanguageProfile& info : all_languages()) {
            if (region::script_class(info.language) == region::ScriptClass::General &&
                info.language != Language::English)
                continue;
            for (const DibImage* picture : {&noise, &grey}) {
                if (picture == &grey && info.language != Language::Arabic) continue;
                read(*picture, info.language, TextFlow::Either);
                // Noise may fail or yield characters, and both are accepted. What counts is that
                // the reading ends and that no box passes the right edge of the image it refers
                // to, which may have been turned.
                if (!result) continue;
                for (const CharResult& one : result->chars) EXPECT_LT(one.box.right, result->image.width());
            }
        }
    }
}

TEST(BandGrouping, JoinsTwoPhrasesAcrossALongDash) {
    const DibImage image(900, 120, 1);
    for (const bool with_dash : {false, true}) {
        region::Band band{image, Language::English};
        band.lines.push_back({image.bounds()});
        for (const int left : {20, 50, 80, 110, 460, 490, 520})
            band.lines[0].pieces.emplace_back(LayoutRect{left, 79, left + 24, 40});
        // The letters leave a gap of 460 - 134 = 326 columns. The dash splits it into gaps of 6
        // and 10, which lets the two groups join. The expected count is 4 + 3 = 7 and does not
        // include the dash.
        if (with_dash) band.lines[0].pieces.emplace_back(LayoutRect{140, 56, 450, 53});

        ASSERT_TRUE(group(band, {}));
        EXPECT_EQ(band.lines.front().count(), with_dash ? 7 : 4);
    }
}

TEST(BandGrouping, AJapaneseCommaChainsOnUnlessAnotherLinesPieceLiesFarLeftOfIt) {
    const DibImage image(300, 100, 1);
    for (const bool piece_far_left : {false, true}) {
        region::Band band{image, Language::Japanese};
        band.lines.push_back({image.bounds()});
        // The comma fills rows 30 to 40 and the second character rows 46 to 84, so these two share
        // no row. The first character, at 30 to 69, overlaps both but ends 115 columns before the
        // comma.
        band.lines[0].pieces = {{{0, 69, 60, 30}}, {{175, 40, 180, 30}}, {{200, 84, 240, 46}}};  // 字 、 字
        if (piece_far_left) band.lines[0].pieces.push_back({{2, 6, 6, 2}});

        formLines(band);
        std::vector<int> counts;
        for (const region::Line& line : band.lines) counts.push_back(line.count());
        // The order of the lines is not part of the check, so the counts are sorted first.
        std::ranges::sort(counts);
        // The second character is only level with the first, so the comma must hand the chain on to it.
        EXPECT_EQ(counts, piece_far_left ? (std::vector{1, 1, 2}) : (std::vector{3}));
    }
}

TEST(BandGrouping, ASidePieceOfHalfTheLineHeightCountsAsALetterInTheGap) {
    const DibImage image(100, 60, 1);
    region::Band band{image, Language::Hindi};
    region::Line left{{0, 29, 15, 10}, {{{0, 29, 15, 10}}}};
    // The small piece starts at column 30, 15 beyond the left line, and its lowest row, 40, is 11
    // above that line's top at 29. Hence 15 + 4 * 11 = 59. Measured from the taller piece, the
    // distance would have been 40 - 15 = 25.
    region::Line right{{30, 49, 55, 12}, {{{30, 49, 35, 40}}, {{40, 31, 55, 12}}}};
    // The facing piece is 10 of 20 pixels high: it faces the left line on its own, and lies well above its letter.
    EXPECT_EQ(region::lineGap(region::LineStats(band, left), region::LineStats(band, right)), 15 + 4 * 11);
}

TEST(BandGrouping, ALinesLastTallPieceIsABlotOnlyWhenFourPiecesLieInItsFirstHalf) {
    const DibImage image(400, 40, 1);
    region::Band band{image, Language::English};
    for (const int before_the_middle : {4, 3}) {
        region::Line line{{0, 39, 200, 0}};
        for (int i = 0; i < 10; ++i) {
            // The middle of the line is column 100. Four or three pieces stand before it, the
            // others share column 100, and the tenth, 40 rows high against 11 for the rest, starts
            // at 150. The two passes differ in nothing else.
            const int left = i < before_the_middle ? 10 * i : i < 9 ? 100 : 150;
            line.pieces.push_back({{left, i < 9 ? 20 : 39, left + (i < 9 ? 8 : 30), i < 9 ? 10 : 0}});
        }
        EXPECT_EQ(region::LineProfile(band, line).far.mode, before_the_middle == 4 ? 1 : 41);
    }
}

TEST(BandGrouping, AShortFirstHindiWordTakesInEveryLaterWordOfItsLine) {
    const DibImage image(400, 60, 1);
    region::Band band{image, Language::Hindi};
    band.char_height = 20;
    // The words end at columns 40, 138 and 216, which leaves gaps of 20 and 32 between them. The
    // second gap is wider than the character height of 20.
    for (const auto& [first, count] : {std::pair(10, 2), {60, 5}, {170, 3}}) {
        region::Line& word = band.lines.emplace_back();
        for (int i = 0; i < count; ++i) word.pieces.push_back({{first + 16 * i, 39, first + 16 * i + 14, 20}});
        word.fit_box();
    }
    joinDevaWords(band);
    // It is judged by its own two pieces even after it has taken the five of the second word.
    EXPECT_EQ(band.lines.front().count(), 10);
}

TEST(BandImage, LosesSensorStripesAndTurns) {
    DibImage image(10, 10, 1);
    // The stripe is one column wide and runs the full height, ten pixels of ink, of which two may
    // remain. The crops at the end of the test look for what is left of it.
    image.fill({3, 9, 3, 0}, true);
    region::remove_stripes(image);
    EXPECT_EQ(count_ink(image, image.bounds()), 2);

    // A half turn subtracts each edge from the image's size and swaps opposite edges: left is 10 -
    // 4 = 6, right 10 - 0 = 10, top 10 - 0 = 10 and bottom 10 - 9 = 1.
    EXPECT_EQ(region::turnBox({0, 9, 4, 0}, region::Turn::Half, 10, 10), (LayoutRect{6, 10, 10, 1}));
    EXPECT_TRUE(region::cropAndTurn(image, {3, 2, 6, 0}, region::Turn::Flip).is_ink(0, 2));
    // The crop is 4 columns by 3 rows. After three quarter turns it is 3 by 4, so the point (2, 3)
    // exists only if the sides were exchanged.
    EXPECT_TRUE(region::cropAndTurn(image, {3, 2, 6, 0}, region::Turn::MirrorAndThreeQuarters).is_ink(2, 3));
}

}  // namespace
}  // namespace pg::ocr
