// Pages of much print: long pages, dense pages and columns, read whole and alike on any number of threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page/page_bands.h"
#include "ocr/engine/page_request.h"
#include "ocr/image/picture_scaling.h"
#include "tests/ocr/engine/page_texts.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

constexpr std::string_view kEnglishWords[] = {"river",  "garden", "window", "morning", "letter",   "mill",
                                              "bright", "stone",  "quiet",  "market",  "harbour",  "winter",
                                              "travel", "behind", "the",    "old",     "children", "with"};
constexpr std::string_view kChineseWords[] = {"山", "水", "花", "园", "河", "边", "老", "树", "风", "雨",
                                              "春", "秋", "明", "月", "城", "门", "书", "读", "海", "船"};

// Lines of words drawn from the list, the same on every call.
std::vector<std::string> lines_of_words(int lines, int words, std::span<const std::string_view> list,
                                        std::string_view space) {
    std::vector<std::string> text;
    for (unsigned line = 0, next = 1; line < static_cast<unsigned>(lines); ++line) {
        std::string one;
        for (int word = 0; word < words; ++word, next = next * 1103515245 + 12345)
            one += std::string(word == 0 ? "" : space) + std::string(list[(next >> 16) % list.size()]);
        text.push_back(one);
    }
    return text;
}

std::string joined(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// Columns of print side by side, each of its own lines.
DibImage columns_of(const std::vector<std::vector<std::string>>& columns, const test::Print& print) {
    std::vector<render::Ink> inks;
    int width = 0, height = 0;
    for (const auto& lines : columns) {
        inks.push_back(test::render_page(joined(lines), print));
        width += inks.back().width;
        height = std::max(height, inks.back().height);
    }
    render::Ink page(width, height);
    for (int x = 0; const render::Ink& ink : inks) {
        render::stamp(page, ink, x, 0);
        x += ink.width;
    }
    return test::grey_dib(render::scan(page));
}

// The share of the printed characters read right in the first `count` lines, in percent, taking the lines in order; 0
// when the page has not as many lines as were printed.
double percent_read(const PageResult& page, const std::vector<std::string>& printed, std::size_t count = SIZE_MAX) {
    const std::vector<std::u16string> read = lines_of(page);
    if (read.size() != printed.size()) return 0;
    std::size_t errors = 0, total = 0;
    for (std::size_t i = 0; i < std::min(count, read.size()); ++i) {
        const std::u16string line = to_utf16(printed[i]);
        errors += test::edit_distance(read[i], line);
        total += line.size();
    }
    return 100.0 * (1.0 - double(errors) / double(total));
}

// A page of more letters and lines than a page could hold before, in columns, in bands of long pages and in small
// print, is read whole, with its columns whole and in order. Its first lines read as well as on a page of their own,
// and ordinary print reads right.
TEST(LongPage, ReadsPagesOfAnyAmountOfPrint) {
    struct Case {
        const char* name;
        Language language;
        std::vector<std::vector<std::string>> columns;
        test::Print print;
        bool legible = true;  // else print whose letters alone read poorly
    };
    const test::Print sans{.style = {.em = 36}}, chinese{.typeface = test::Typeface::Chinese, .style = {.em = 36}};
    const auto one_letter_words = [](int lines, int words) {
        static constexpr std::string_view kLetters[] = {"a", "I"};
        return lines_of_words(lines, words, kLetters, " ");
    };
    const Case cases[] = {
        {"640 lines of English", Language::English, {lines_of_words(640, 8, kEnglishWords, " ")}, sans},
        {"640 lines of Chinese", Language::ChineseSimplified, {lines_of_words(640, 22, kChineseWords, "")}, chinese},
        {"1,000 lines of English", Language::English, {lines_of_words(1000, 8, kEnglishWords, " ")}, sans},
        {"three columns of 24-pixel serif print, 640 lines each",
         Language::English,
         {lines_of_words(640, 6, kEnglishWords, " "), lines_of_words(640, 6, kEnglishWords, " "),
          lines_of_words(640, 6, kEnglishWords, " ")},
         {.typeface = test::Typeface::Serif, .style = {.em = 24}}},
        {"small print of many pieces",
         Language::English,
         {lines_of_words(50, 45, kEnglishWords, " ")},
         {.style = {.em = 12}},
         false},
        {"words of one letter", Language::English, {one_letter_words(100, 90)}, {.style = {.em = 24}}, false},
        {"a long page of tiny print", Language::English, {one_letter_words(150, 90)}, {.style = {.em = 14}}, false},
    };
    constexpr std::size_t kFirstLines = 20;
    EngineLoader loader(ocr_data_directory());
    for (const Case& one : cases) {
        const auto read =
            OcrRecogPage(loader, columns_of(one.columns, one.print), PageRequest::of(one.language), {}, nullptr, 4);
        ASSERT_TRUE(read) << one.name << ": " << read.error().reason;
        EXPECT_EQ(read->blocks.size(), one.columns.size()) << one.name;
        std::vector<std::string> printed;
        for (const auto& column : one.columns) printed.insert(printed.end(), column.begin(), column.end());
        if (one.legible) {
            EXPECT_GE(percent_read(*read, printed), 99) << one.name;
        }

        const std::vector<std::string> first(one.columns[0].begin(), one.columns[0].begin() + kFirstLines);
        const auto alone = OcrRecogPage(loader, columns_of({first}, one.print), PageRequest::of(one.language));
        ASSERT_TRUE(alone) << one.name;
        EXPECT_GE(percent_read(*read, printed, kFirstLines) + 1, percent_read(*alone, first)) << one.name;
    }
}

// The bounds that grow with a page's pixels still keep out a texture of specks the size of small print, which makes
// nearly a line of each speck, and is refused at once rather than laid out for seconds.
TEST(LongPage, AnswersThatATextureOfSpecksIsTooLarge) {
    render::Ink specks(4000, 4000);
    for (unsigned y = 0, next = 1; y + 10 < 4000; y += 10)
        for (unsigned x = 0; x + 10 < 4000; x += 10, next = next * 1103515245 + 12345)
            if ((next >> 16) % 3 != 0)
                for (unsigned dy = 0; dy < 5 + (next >> 20) % 4; ++dy)
                    for (unsigned dx = 0; dx < 5 + (next >> 24) % 4; ++dx) specks.at(x + dx, y + dy) = 255;
    EngineLoader loader(ocr_data_directory());
    const auto read = OcrRecogPage(loader, test::grey_dib(render::scan(specks)), PageRequest::of(Language::English));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().reason, "The picture is too large to be read.");
}

// A strip of print laid on its side, seventy thousand pixels long, must be brought down by its length so far that its
// letters are lost; it reads as nothing, which is not the answer of blank paper but of a picture too large. Blank
// paper as long still reads as blank.
TEST(LongPage, AnswersThatPrintLostToThePicturesSizeIsTooLarge) {
    const render::Ink sideways = render::crop(
        test::render_page(joined(lines_of_words(24, 12, kEnglishWords, " ")), {.style = {.em = 28, .degrees = 90}}),
        {0, 0, 1000, 500});
    render::Ink strip(70'000, sideways.height);
    for (int x = 0; x + sideways.width <= strip.width; x += sideways.width) render::stamp(strip, sideways, x, 0);
    EngineLoader loader(ocr_data_directory());
    const auto read = OcrRecogPage(loader, test::grey_dib(render::scan(strip)), PageRequest::of(Language::English));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().reason, "The picture is too large to be read.");

    const auto blank = OcrRecogPage(loader, test::grey_dib(render::scan(render::Ink(70'000, sideways.height))),
                                    PageRequest::of(Language::English));
    ASSERT_FALSE(blank);
    EXPECT_NE(blank.error().reason, "The picture is too large to be read.");
}

struct Told {
    PageProgress::Kind kind;
    LineBox box;

    bool operator==(const Told&) const = default;
};

struct Reading {
    std::vector<std::u16string> lines;
    std::vector<LineBox> boxes;  // of the lines
    std::vector<Told> told;
    bool cancelled = false;
};

// Cancels when the `cancel_at`-th line is told, if given.
Reading read_long_page(EngineLoader& loader, const DibImage& picture, int threads, int cancel_at = 0) {
    Reading reading;
    CancelToken cancel;
    int lines_told = 0;
    const ProgressCallback progress = [&](const PageProgress& step) {
        reading.told.push_back({step.kind, step.box});
        if (step.kind == PageProgress::Kind::LineRead && ++lines_told == cancel_at) cancel.cancel();
    };
    const auto page = OcrRecogPage(loader, picture, PageRequest::of(Language::English), progress, &cancel, threads);
    if (!page) return reading;
    reading.lines = lines_of(*page);
    for (const PageBlock& block : page->blocks)
        for (const PageLine& line : block.lines) reading.boxes.push_back(line.box);
    reading.cancelled = page->cancelled;
    return reading;
}

// A page too long to be read whole is read in bands, several at once on several threads: what comes back, what is
// told on the way, and where a cancellation made in the progress of a line stops it, are as on one thread.
TEST(LongPage, ReadsTheSameOnAnyNumberOfThreads) {
    const DibImage picture = columns_of({lines_of_words(250, 3, kEnglishWords, " ")}, {.style = {.em = 36}});
    ASSERT_GE(band_cuts(picture, kLargestTunedSide).size(), 3U);
    EngineLoader loader(ocr_data_directory());
    const Reading alone = read_long_page(loader, picture, 1);
    ASSERT_EQ(alone.lines.size(), 250U);
    for (const int threads : {3, 8}) {
        const Reading together = read_long_page(loader, picture, threads);
        EXPECT_EQ(together.lines, alone.lines) << threads << " threads";
        EXPECT_EQ(together.boxes, alone.boxes) << threads << " threads";
        EXPECT_EQ(together.told, alone.told) << threads << " threads";
    }
    // In the first band, and in a later one, which more threads have read ahead.
    for (const int cancel_at : {20, 200}) {
        const Reading stopped_alone = read_long_page(loader, picture, 1, cancel_at);
        EXPECT_TRUE(stopped_alone.cancelled);
        EXPECT_EQ(stopped_alone.lines.size(), static_cast<std::size_t>(cancel_at));
        const Reading stopped = read_long_page(loader, picture, 8, cancel_at);
        EXPECT_TRUE(stopped.cancelled) << cancel_at;
        EXPECT_EQ(stopped.lines, stopped_alone.lines) << cancel_at;
        EXPECT_EQ(stopped.told, stopped_alone.told) << cancel_at;
    }
}

// A band ends in the widest run of paper in its lower half, or where there is none, of the rows with the least ink.
TEST(LongPage, CutsBandsInTheWidestGapOfTheirLowerHalf) {
    // Ink on every other pixel of a row, or on every fourth of a lighter one.
    const auto page_with_gaps = [](int height, std::initializer_list<std::pair<int, int>> gaps,
                                   std::initializer_list<std::pair<int, int>> light = {}) {
        const auto within = [](int y, const auto& runs) {
            return std::ranges::any_of(runs, [&](const auto& run) { return y >= run.first && y <= run.second; });
        };
        render::Ink ink(256, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < ink.width && !within(y, gaps); x += within(y, light) ? 64 : 2) ink.at(x, y) = 255;
        return test::binary_dib(ink);
    };
    const struct {
        const char* name;
        DibImage picture;
        std::vector<int> cuts;
    } cases[] = {
        {"no taller than a band", page_with_gaps(40, {}), {}},
        {"the widest gap, then the middle of rows alike",
         page_with_gaps(100, {{5, 15}, {25, 29}, {33, 34}}),
         {27, 57, 87}},
        {"the first of two as wide", page_with_gaps(70, {{22, 24}, {30, 32}}, {{50, 69}}), {23, 56}},
        {"the lightest rows, with no gap", page_with_gaps(70, {}, {{26, 28}}), {27, 57}},
    };
    for (const auto& one : cases) EXPECT_EQ(band_cuts(one.picture, 40), one.cuts) << one.name;
}

}  // namespace
}  // namespace pg::ocr
