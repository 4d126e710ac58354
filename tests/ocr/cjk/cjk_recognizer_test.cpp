/*
 * Renders sentences as page images, lays each out as a single line and checks what CjkRecognizer
 * makes of it. Text goes through print() and page_of() to a bitmap, lay_out() builds the block,
 * line and character nodes in a NodePool, and read() runs the recogniser over them and turns the
 * resulting codes into UTF-8. The later tests use the same steps for damaged and turned print, for
 * the limit on segments and for a missing model file.
 */
#include "ocr/cjk/cjk_recognizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/cjk/line/line_image.h"
#include "ocr/core/code_page_tables.h"
#include "ocr/core/image_ops.h"
#include "tests/support/print.h"
#include "tests/support/temp_dir.h"

namespace pg::ocr::cjk {
namespace {

constexpr Language kHant = Language::ChineseTraditional;
constexpr Language kHans = Language::ChineseSimplified;
constexpr Language kJapanese = Language::Japanese;
constexpr Language kKorean = Language::Korean;

// Ink counts its rows from the top and a DIB from the bottom, so row 0 of a 10-row print lands in
// row 9.
DibImage page_of(const render::Ink& ink) {
    DibImage page(ink.width, ink.height, 1);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) page.set_ink(x, ink.height - 1 - y, ink.is_ink(x, y));
    return page;
}

// The size is fixed at 44 here; tests that need another size or a worn print render their own page
// and call page_of().
DibImage print(Language language, const std::string& text, bool vertical) {
    const test::Typeface typeface = language == kJapanese ? test::Typeface::Japanese
                                    : language == kKorean ? test::Typeface::KoreanSans
                                                          : test::Typeface::Chinese;
    const render::Ink ink = test::render_page(
        text,
        {.typeface = typeface, .style = {.em = 44, .tracking = language == kKorean ? 0 : 0.04, .vertical = vertical}});
    return page_of(ink);
}

// The page's one line, cut at its blank columns.
LayoutNode& lay_out(const DibImage& page, bool vertical, NodePool& pool) {
    const LayoutRect ink = trim_blank_margins(page, page.bounds());
    // A column is handled in a turned frame, so that the code below can cut it like a horizontal
    // line.
    const LayoutRect box = vertical ? to_vertical_frame(ink, page.height()) : ink;
    LayoutNode* block = pool.addBlock(nullptr, nullptr, box);
    block->tag = vertical ? kVerticalBlockTag : kHorizontalBlockTag;
    LayoutNode* line = pool.addLine(block, nullptr, nullptr, box);
    line->vertical = vertical;
    // Each run of inked columns becomes a node of its own, appended after the last to keep the
    // reading order. Characters such as 川 or 八 therefore reach the recogniser in pieces, which it
    // has to join. The nodes belong to the pool, which must outlive the returned line.
    for (const LayoutRect& segment : LineImage(page, {vertical}).column_runs(box))
        pool.addChar(line, last_child(*line), nullptr, segment);
    return *line;
}

RecogParams params_for(Language language) {
    RecogParams params = reading_of(language);
    params.japaneseMark = language == kJapanese;
    return params;
}

// Loads the recogniser and the code tables afresh on each call. A failed recognition is recorded
// with EXPECT_TRUE, because the ASSERT macros can't be used in a function that returns a value.
std::string read(Language language, const DibImage& page, LineOrientation orientation) {
    NodePool pool;
    LayoutNode& line = lay_out(page, orientation.vertical, pool);
    RecogParams params = params_for(language);
    params.passOption = orientation.pass_option;
    EXPECT_TRUE(CjkRecognizer::load(language, ocr_data_directory()).value().recognize(page, pool, line, params));

    std::u16string codes;
    for (const LayoutNode& character : children(line)) codes += character.code();
    // The nodes of such a line stand in the opposite order to the text, so the codes are reversed
    // before they are converted.
    if (orientation.runs_backwards()) std::ranges::reverse(codes);
    return to_utf8(CodePageTables::load(ocr_data_directory(), language).value().toUnicode(codes));
}

struct Sentence {
    Language language;
    const char* text;
};

// The sentences mix characters that fall apart at blank columns (川, 北, 小, 八), look-alikes such as
// 口 and ロ or 一 and ー, small kana, punctuation and Latin words.
TEST(CjkRecognizer, ReadsHorizontalSentences) {
    const Sentence sentences[] = {
        {kHant, "四川北部的小鎮上有八家書店。"},
        {kHant, "他說「明天見」，然後走了。"},
        {kHant, "請打開Windows Media再試一次"},
        {kHant, "火車(第二班)在2019年停駛"},
        {kHans, "四川北部的小镇上有八家书店。"},
        {kHans, "我读过《红楼梦》、《三国》两本书"},
        {kHans, "请打开Windows Media再试一次"},
        {kJapanese, "北の小さな川に八つの橋がある。"},
        {kJapanese, "コーヒーを一杯、ケーキも一つ。"},
        {kJapanese, "入口でプログラムと人口の表を見た"},
        {kJapanese, "ちょっと待って、チョコレートを買った"},
        {kJapanese, "かばんにペンとパンがいっぱいある"},
        {kJapanese, "彼は「ありがとう」と言った。"},
        {kJapanese, "新しいHard Dataを使う"},
    };
    for (const auto& [language, text] : sentences) EXPECT_EQ(read(language, print(language, text, false), {}), text);
}

// Along a column it is characters like 三 and 二 that fall apart, since blank rows separate their
// strokes.
TEST(CjkRecognizer, ReadsVerticalSentences) {
    const Sentence sentences[] = {
        {kHant, "第一天，我們宣布三個意見。"},
        {kHans, "北京、上海和广州是三个大城市。"},
        {kJapanese, "コーヒーを一杯、ケーキも一つ。"},
        {kJapanese, "一つの「言葉」をちょっと待って"},
    };
    for (const auto& [language, text] : sentences)
        EXPECT_EQ(read(language, print(language, text, true), {.vertical = true}), text);
}

// lay_out() makes nodes for inked runs only, so the spaces in the result must have been added by
// the recogniser from the gaps.
TEST(CjkRecognizer, ReadsKoreanSentencesWithTheirSpaces) {
    for (const std::string text : {"어머니가 이 가게에서 사과 세 개를 샀습니다.", "기차는 1985년 3월에 서울을 떠났다.",
                                   "우리는 새 Media 프로그램을 만들고 있어요", "친구가 “내일 보자” 하고 웃으며 말했다.",
                                   "사과, 배, 포도(과일) 가운데 하나를 고르세요.", "어디 가십니까? 네, 갑니다!"}) {
        EXPECT_EQ(read(kKorean, print(kKorean, text, false), {}), text);
    }
}

// A band of small print, whose syllables are under 21 rows high, keeps their finals and the dot of its "?".
TEST(CjkRecognizer, ReadsSmallKoreanPrint) {
    for (const std::string text : {"어머니가 이 가게에서 사과 세 개를 샀습니다.", "기차는 1985년 3월에 서울을 떠났다.",
                                   "어디 가십니까? 네, 갑니다!"}) {
        const render::Ink ink = test::render_page(text, {.typeface = test::Typeface::KoreanSans, .style = {.em = 22}});
        EXPECT_EQ(read(kKorean, page_of(ink), {}), text);
    }
}

TEST(CjkRecognizer, ReadsAColumnOfKorean) {
    const std::string text = "우리나라의아름다운강산을지키자";
    std::string found = read(kKorean, print(kKorean, text, true), {.vertical = true});
    // Spaces that the recogniser puts between the syllables of a column are dropped, so only the
    // syllables and their order are tested.
    std::erase(found, ' ');
    EXPECT_EQ(found, text);
}

// Touching, overlapping and blotted syllables drive the rules that cut and join; no box may come out inverted.
TEST(CjkRecognizer, GivesSoundBoxesForRuinedKorean) {
    const CjkRecognizer recognizer = CjkRecognizer::load(kKorean, ocr_data_directory()).value();
    // The fixed seed gives the same sequence of damage on every run, so a failing round number can
    // be reproduced.
    render::Random random({1});
    for (int round = 0; round < 60; ++round) {
        const render::TextStyle style{
            .em = random.between(14, 60), .tracking = random.between(-0.2, 0), .vertical = round % 4 == 3};
        const render::Ink ink =
            binarise(test::render_page("이야기(c)가 어디서, “미리” 1시에...기다려!",
                                       {.typeface = test::Typeface::Korean, .style = style}),
                     {.blur = random.between(0, 1.5), .noise = 0.1, .threshold = random.between(0.25, 0.7)}, random);
        const DibImage page = page_of(ink);
        NodePool pool;
        LayoutNode& line = lay_out(page, style.vertical, pool);
        RecogParams params = params_for(kKorean);
        // Every fifth round is read as a turned line although the print is upright: round 4 uses
        // pass 2, round 9 pass 1 and round 14 pass 3.
        params.passOption = round % 5 == 4 ? round % 3 + 1 : 0;
        // Refusing a ruined line is acceptable; only a line reported as read must have a code and
        // a box with an area in each node.
        if (!recognizer.recognize(page, pool, line, params)) continue;
        for (const LayoutNode& character : children(line))
            ASSERT_TRUE(character.count > 0 && character.box.width() > 0 && character.box.height() > 0) << round;
    }
}

// A column photographed sideways, or a line upside down, is a horizontal line whose characters need turning.
TEST(CjkRecognizer, ReadsTurnedLines) {
    for (const auto& [language, text] :
         {Sentence{kHant, "我們在第三個路口等了一天"}, {kJapanese, "東京の三月は一番暖かい日が続く"}}) {
        for (int pass = 1; pass <= 3; ++pass) {
            // Pass 2 turns a horizontal line upside down, while passes 1 and 3 lay a printed
            // column on its side. The page gets the inverse turn, so that the turn named by pass
            // sets the characters upright again.
            const DibImage page = DibRotate(print(language, text, pass != 2), inverse(static_cast<QuarterTurn>(pass)));
            EXPECT_EQ(read(language, page, {.pass_option = pass}), text) << pass;
        }
    }
}

// Pins the limit from both sides: 299 segments are read and 300 are refused, and the refused
// line's first node must still be without a code.
TEST(CjkRecognizer, LeavesALineOfTooManySegmentsAlone) {
    const CjkRecognizer recognizer = CjkRecognizer::load(kHans, ocr_data_directory()).value();
    for (const int segments : {299, 300}) {
        DibImage page(8 * segments, 20, 1);
        // One short bar in every 8 columns leaves blank columns between neighbours, so lay_out()
        // finds exactly as many segments as there are bars.
        for (int x = 0; x < page.width(); x += 8) page.fill({x, 16, x + 3, 2}, true);
        NodePool pool;
        LayoutNode& line = lay_out(page, false, pool);
        EXPECT_EQ(recognizer.recognize(page, pool, line, params_for(kHans)), segments == 299);
        EXPECT_EQ(line.firstChild->count > 0, segments == 299);
    }
}

TEST(CjkRecognizer, DoesNotLoadWithoutItsModel) {
    const test::TempDir folder;
    // The two tables are linked in so that the model is what the load fails on; otherwise the
    // error could name a table instead.
    for (const char* name : {"phjis30.dat", "tab_jp.dat"})
        std::filesystem::create_symlink(ocr_data_directory() / name, folder / name);
    const auto recognizer = CjkRecognizer::load(kJapanese, folder.path());
    ASSERT_FALSE(recognizer);
    EXPECT_THAT(recognizer.error().reason, testing::HasSubstr("jocr"));
}

}  // namespace
}  // namespace pg::ocr::cjk
