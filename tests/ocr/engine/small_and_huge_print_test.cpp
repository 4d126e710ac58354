#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

// Pages whose text the page's analysis lost whole, or but for a few lines, where it judged print by its own size rather
// than by the size at which it is read: small print, read at twice its size, and print too large for the rules, read
// brought down.
namespace pg::ocr {
namespace {

// Every line of the page, its blocks one after another; none when nothing was read.
std::vector<std::string> read_lines(const render::Ink& ink) {
    EngineLoader loader(ocr_data_directory());
    const auto page = OcrRecogPage(loader, test::grey_dib(render::scan(ink)), PageRequest::of(Language::English));
    std::vector<std::string> lines;
    if (!page) return lines;
    for (const PageBlock& block : page->blocks)
        for (const PageLine& line : block.lines) lines.push_back(to_utf8(text_of(line.chars)));
    return lines;
}

// The first line of a column, a word of small letters without ascenders or descenders, is lower than the least line
// that is read; inside a region it goes with its neighbours, but at the column's head it was lost.
TEST(SmallAndHugePrint, KeepsTheLowFirstLineOfSmallPrint) {
    const std::vector<std::string> lines = {"one", "The bright house stood", "beside the old river",
                                            "where children played"};
    for (const double em : {12, 14}) {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
        EXPECT_EQ(read_lines(test::render_page(text, {.style = {.em = em}})), lines) << em << " px";
    }
}

// Short words at triple spacing in two columns make lines of small letters with nothing between them: every one of
// them stood alone, and the page read nothing.
TEST(SmallAndHugePrint, ReadsColumnsOfShortWordsSpacedApart) {
    const test::Print spaced{.style = {.em = 12}, .leading = 3.0};
    const render::Ink left = test::render_page("cat\ndog\nsun\ncup\nman", spaced);
    const render::Ink right = test::render_page("red\nbox\nhat\npen\nten", spaced);
    render::Ink page(left.width + right.width + 100, std::max(left.height, right.height));
    render::stamp(page, left, 0, 0);
    render::stamp(page, right, left.width + 100, 0);
    EXPECT_EQ(read_lines(page),
              (std::vector<std::string>{"cat", "dog", "sun", "cup", "man", "red", "box", "hat", "pen", "ten"}));
}

// Short words of narrow letters are narrower than they are high, and were taken for strokes.
TEST(SmallAndHugePrint, ReadsAColumnOfNarrowWords) {
    const std::vector<std::string> words = {"it", "if", "it", "if"};
    EXPECT_EQ(read_lines(test::render_page("it\nif\nit\nif", {.style = {.em = 10}})), words);
}

// A page of nothing but print a few pixels high had all its letters taken for specks, and read as nothing. Print this
// small is not read exactly; its words must be found.
TEST(SmallAndHugePrint, FindsTheWordsOfTinyPrint) {
    const std::vector<std::string> words = {"fish", "milk", "rice", "wine", "pie", "chips"};
    const std::vector<std::string> lines =
        read_lines(test::render_page("fish\nmilk\nrice\nwine\npie\nchips", {.style = {.em = 10}}));
    const auto found =
        std::ranges::count_if(words, [&](const std::string& word) { return std::ranges::count(lines, word) == 1; });
    EXPECT_GE(found, 4) << testing::PrintToString(lines);
}

// Letters much taller than the rules expect, on a picture no larger than they were made for, are read brought down
// as they are on a larger picture.
TEST(SmallAndHugePrint, ReadsHugePrintOnAPictureOfTunedSize) {
    const render::Ink word = test::render_page("Hi", {.style = {.em = 1500}, .margin = 0});
    for (const int width : {4096, 3000}) {
        render::Ink page(width, 2200);
        render::stamp(page, word, 200, 100);
        EXPECT_EQ(read_lines(page), std::vector<std::string>{"Hi"}) << width << " px wide";
    }
}

// Cancelled while the page is read again brought down, the request answers that it was cancelled, not that the page
// holds nothing.
TEST(SmallAndHugePrint, AnswersCancelledWhenCancelledWhileReadingHugePrintAgain) {
    const render::Ink word = test::render_page("Hi", {.style = {.em = 1500}, .margin = 0});
    render::Ink page(4096, 2200);
    render::stamp(page, word, 200, 100);
    EngineLoader loader(ocr_data_directory());
    CancelToken cancel;
    const auto cancel_when_a_region_begins = [&cancel](const PageProgress& progress) {
        if (progress.kind != PageProgress::Kind::Analysed) cancel.cancel();
    };
    const auto read = OcrRecogPage(loader, test::grey_dib(render::scan(page)), PageRequest::of(Language::English),
                                   cancel_when_a_region_begins, &cancel);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, static_cast<int>(EngineError::Cancelled));
}

}  // namespace
}  // namespace pg::ocr
