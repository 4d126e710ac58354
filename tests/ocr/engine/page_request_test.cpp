#include "ocr/engine/page_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

// Edits that turn one text into the other, counted in characters.
std::size_t distance(std::u16string_view from, std::u16string_view to) {
    std::vector<std::size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = std::exchange(row[0], i);
        for (std::size_t j = 1; j <= to.size(); ++j)
            diagonal = std::exchange(
                row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)}));
    }
    return row.back();
}

std::vector<std::u16string> lines_of(const PageResult& page) {
    std::vector<std::u16string> lines;
    for (const PageBlock& block : page.blocks)
        for (const PageLine& line : block.lines) lines.push_back(text_of(line.chars));
    return lines;
}

// A page of a few lines is binarised by the rules of a camera band, which take thin strokes for faint ink, and long
// Hindi words are single pieces of ink that pass for large print. Lines, or the whole page, must not go with them.
TEST(PageRequest, KeepsEveryLineOfSmallCrispHindi) {
    const std::u16string lines[] = {u"प्रधानमंत्री ने राष्ट्रीय स्वास्थ्य कार्यक्रम", u"विश्वविद्यालय के विद्यार्थियों ने प्रतियोगिता",
                                    u"अंतरराष्ट्रीय सम्मेलन में प्रतिनिधियों ने"};
    const std::string text = to_utf8(lines[0] + u'\n' + lines[1] + u'\n' + lines[2]);
    EngineLoader loader(ocr_data_directory());
    for (const double em : {16, 20, 24, 28, 32}) {
        const render::Ink ink = test::render_page(text, {.typeface = test::Typeface::Devanagari, .style = {.em = em}});
        const auto page = OcrRecogPage(loader, test::grey_dib(render::scan(ink)), ModeMask(Language::Hindi));
        const std::vector<std::u16string> read = page ? lines_of(*page) : std::vector<std::u16string>();
        EXPECT_EQ(read.size(), std::size(lines)) << em << " px";
        for (std::size_t i = 0; i < std::min(read.size(), std::size(lines)); ++i)
            EXPECT_LE(distance(read[i], lines[i]), lines[i].size() / 10) << em << " px: " << to_utf8(read[i]);
    }
}

// A Hindi word is one piece of ink, which the page analysis alone would take for a stray mark.
TEST(PageRequest, ReadsAPictureOfOneHindiWord) {
    EngineLoader loader(ocr_data_directory());
    for (const std::u16string word : {u"राज", u"घर", u"भारत"}) {
        for (const double em : {32, 48, 72}) {
            const render::Ink ink =
                test::render_page(to_utf8(word), {.typeface = test::Typeface::Devanagari, .style = {.em = em}});
            const auto page = OcrRecogPage(loader, test::grey_dib(render::scan(ink)), ModeMask(Language::Hindi));
            const std::vector<std::u16string> read = page ? lines_of(*page) : std::vector<std::u16string>();
            EXPECT_EQ(read, std::vector<std::u16string>{word}) << to_utf8(word) << " at " << em << " px";
        }
    }
}

// Shade and noise are all that a photograph of blank paper holds, at any size and in any language. Where no pixel
// stands out from its surroundings, every pixel could pass for an edge; and small Hindi pages keep their faint ink.
TEST(PageRequest, FindsNoTextInAPhotographOfBlankPaper) {
    EngineLoader loader(ocr_data_directory());
    const Language languages[] = {Language::English, Language::Greek, Language::Russian, Language::Vietnamese,
                                  Language::Arabic,  Language::Thai,  Language::Hindi,   Language::ChineseSimplified,
                                  Language::Korean};
    for (const auto& [width, height] : {std::pair(32, 32), std::pair(48, 38), std::pair(48, 48), std::pair(64, 50),
                                        std::pair(100, 80), std::pair(200, 150), std::pair(640, 400)}) {
        for (const std::uint64_t seed : {1, 2, 3, 4, 5}) {
            render::Random random({seed});
            const DibImage blank = test::grey_dib(render::photograph(render::Ink(width, height), {}, random));
            for (const Language language : languages) {
                const auto page = OcrRecogPage(loader, blank, ModeMask(language, ModeMask::kMixedPass));
                EXPECT_FALSE(page) << width << " x " << height << ", seed " << seed << ", language "
                                   << static_cast<int>(language) << ": "
                                   << (page ? to_utf8(lines_of(*page).at(0)) : "");
            }
        }
    }
}

}  // namespace
}  // namespace pg::ocr
