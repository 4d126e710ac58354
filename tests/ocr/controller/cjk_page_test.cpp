// Whole pages of Chinese, Japanese and Korean, read with the second pass for Latin words as the application reads them.
#include <gmock/gmock.h>

#include "ocr/controller/ocr_controller.h"
#include "tests/support/print.h"

namespace pg {
namespace {

using ocr::Language;
using ocr::ModeMask;
using test::Typeface;

// Prints the text, photographs the print and reads it back. The lines of a page end in a line
// feed, and trimming removes the last, so the expected texts end without one.
std::string read_page(Language language, Typeface typeface, const std::string& text) {
    const bool japanese = language == Language::Japanese;
    const render::Grey grey = test::photograph(test::render_page(text, {.typeface = typeface, .style = {.em = 44}}));
    // The picture borrows the buffer of `grey` without copying it, so `grey` has to live until the
    // reading is done.
    const QImage picture(grey.values.data(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8);
    const ModeMask mode(language, ModeMask::kMixedPass | (japanese ? ModeMask::kJapaneseMark : 0));
    return VXOCRController().contextModelWithImage(picture, mode).value().contextString().trimmed().toStdString();
}

// 川, 北, 八 and 小 have blank columns between their parts, which the reading must join into one
// character.
TEST(CjkPage, ReadsChineseWithSplitCharactersBracketsAndLatinWords) {
    const std::string traditional =
        "四川北部的小鎮上有八家書店。\n他說「明天見」，然後走了。\n請打開Windows "
        "Media再試一次\n火車(第二班)在2019年停駛";
    EXPECT_EQ(read_page(Language::ChineseTraditional, Typeface::Chinese, traditional), traditional);
    const std::string simplified =
        "四川北部的小镇上有八家书店。\n我读过《红楼梦》、《三国》两本书\n请打开Windows Media再试一次";
    EXPECT_EQ(read_page(Language::ChineseSimplified, Typeface::Chinese, simplified), simplified);
}

// Sets near twins side by side: 一 and ー, 口 and ロ, and small against full-sized kana, as in ちょっと
// and チョコレート.
TEST(CjkPage, ReadsJapaneseLookAlikes) {
    const std::string text =
        "北の小さな川に八つの橋がある。\nコーヒーを一杯、ケーキも一つ。\n出口でプログラムと人口の表を見た\n"
        "ちょっと待って、チョコレートを買った\nかばんにペンとパンがいっぱいある\n彼は「ありがとう」と言った。";
    EXPECT_EQ(read_page(Language::Japanese, Typeface::Japanese, text), text);
}

TEST(CjkPage, ReadsLatinWordsInJapanese) {
    const std::string text =
        "新しいWindowsを使っています\n今日はGood Morningと言った\n私はOnline "
        "Storeで本を買いました\nこのComputerは少し高いです";
    EXPECT_EQ(read_page(Language::Japanese, Typeface::Japanese, text), text);
}

// The spaces are compared too, so a lost or an added one fails the test.
TEST(CjkPage, ReadsKoreanWithItsSpaces) {
    const std::string text =
        "어머니가 이 가게에서 사과 세 개를 샀습니다.\n기차는 1985년 3월에 서울을 떠났다.\n"
        "우리는 새 Media 프로그램을 만들고 있어요\n친구가 “내일 보자” 하고 웃으며 말했다.";
    EXPECT_EQ(read_page(Language::Korean, Typeface::KoreanSans, text), text);
}

}  // namespace
}  // namespace pg
