#include "ocr/region/region_request.h"

#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/core/image_ops.h"
#include "ocr/region/band_binarizer.h"
#include "ocr/region/band_turns.h"
#include "ocr/region/grouping/grouping.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

DibImage picture_of(const render::Ink& ink, const render::Camera& camera = {.shade = 0.1}) {
    const render::Grey grey = test::photograph(ink, camera);
    DibImage picture(grey.width, grey.height, 8);
    for (int y = 0; y < grey.height; ++y) std::copy_n(grey.row(y), grey.width, picture.row_from_top(y));
    return picture;
}

class BandReading : public testing::Test {
protected:
    std::string read(const DibImage& picture, Language language, TextFlow flow = TextFlow::Horizontal,
                     bool right_hand = false) {
        result = OcrRecogRegionPhrases(loader, picture, language, flow, right_hand);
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
    };
    for (const auto& [language, above, middle, below, em] : cases) {
        const render::Ink page = test::render_page(above + '\n' + middle + '\n' + below, em);
        // The band's edges cut through the outer lines.
        const render::Ink band = crop(page, {0, 44, page.width, page.height - 88});
        EXPECT_EQ(read(picture_of(page), language), middle);
        EXPECT_EQ(read(picture_of(band), language), middle);
    }
}

TEST_F(BandReading, ACutOffArabicWordFurtherLeftDoesNotDisplaceTheMiddleLine) {
    const render::Ink page = test::render_page("الطقس جميل هذا الصباح\nذهب الولد إلى المدرسة\nنعود إلى البيت مساء", 48);
    const std::string text = read(picture_of(crop(page, {0, 44, page.width, page.height - 88})), Language::Arabic);
    EXPECT_TRUE(text.ends_with("إلى المدرسة")) << text;
}

TEST_F(BandReading, ReadsLightTextOnADarkGround) {
    EXPECT_EQ(read(picture_of(test::render_page("Departure", 56), {.paper = 50, .ink = 220}), Language::English),
              "Departure");
}

TEST_F(BandReading, ReadsOnGreyAndDarkGrounds) {
    // Grey paper brings in the edge measure and the sharpened thresholds; dark paper under large print, the threshold
    // of its dark part with the strong edges added.
    const render::Ink line = test::render_page("garden behind the mill", 48);
    const render::Ink large = test::render_page("Mill", 110);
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
        ASSERT_EQ(read(picture, kChinese, flow, right_hand), kText);
        EXPECT_EQ(result->turn, turn);
        EXPECT_TRUE(result->image == (turn == QuarterTurn::None ? picture : column));
        EXPECT_NEAR(result->chars.front().box.left, 24, 4);
        EXPECT_NEAR(result->chars.front().box.top, 24, 4);
    }
}

TEST_F(BandReading, BlankBandsAndNoiseEnd) {
    read(DibImage(400, 100, 8), Language::English);
    EXPECT_EQ(result.error().code, static_cast<int>(RegionError::NoLine));

    for (std::uint64_t seed = 0; seed < 6; ++seed) {
        render::Random random({seed});
        DibImage noise(576, 200, 1);
        for (int blot = 0; blot < 60 << seed; ++blot) {
            const int x = static_cast<int>(random.below(576)), y = static_cast<int>(random.below(200));
            const int side = 60 / static_cast<int>(1 + 2 * seed);
            noise.fill({x, y + static_cast<int>(random.below(side)), x + static_cast<int>(random.below(side)), y},
                       true);
        }
        for (const LanguageInfo& info : all_languages()) {
            if (region::script_class(info.language) == region::ScriptClass::General &&
                info.language != Language::English)
                continue;
            read(noise, info.language, TextFlow::Either);
            if (!result) continue;
            for (const CharResult& one : result->chars) EXPECT_LT(one.box.left, result->image.width());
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
        if (with_dash) band.lines[0].pieces.emplace_back(LayoutRect{140, 56, 450, 53});

        ASSERT_TRUE(group(band, {}));
        EXPECT_EQ(band.lines.front().count(), with_dash ? 7 : 4);
    }
}

TEST(BandImage, LosesSensorStripesAndTurns) {
    DibImage image(10, 10, 1);
    image.fill({3, 9, 3, 0}, true);
    region::remove_stripes(image);
    EXPECT_EQ(count_ink(image, image.bounds()), 2);

    EXPECT_EQ(region::turnBox({0, 9, 4, 0}, region::Turn::Half, 10, 10), (LayoutRect{6, 10, 10, 1}));
    EXPECT_TRUE(region::cropAndTurn(image, {3, 2, 6, 0}, region::Turn::Flip).is_ink(0, 2));
    EXPECT_TRUE(region::cropAndTurn(image, {3, 2, 6, 0}, region::Turn::MirrorAndThreeQuarters).is_ink(2, 3));
}

}  // namespace
}  // namespace pg::ocr
