#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "ocr/engine/phrase_requests.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

struct UnderlinedLine {
    std::string text;
    std::vector<std::string> underlined;
};

// A page of lines, each with its underlined words; the middle of each underlined word, in the picture.
struct UnderlinedPage {
    render::Ink ink;
    std::vector<Point> middles;
};

// Each underline runs under its whole word, `depth` pixels under the baseline, so that it meets the word's descenders
// and, when the depth is small, the bottoms of its letters.
UnderlinedPage underlined_page(const std::vector<UnderlinedLine>& lines, double em, int depth) {
    constexpr int kMargin = 40;
    render::Font font = test::open_font(test::Typeface::Sans);
    const int pitch = static_cast<int>(1.7 * em), thickness = std::max(2, static_cast<int>(em / 14));
    std::vector<render::RenderedText> rendered;
    int width = 0;
    for (const UnderlinedLine& line : lines) {
        rendered.push_back(font.render(to_utf32(line.text), {.em = em}));
        width = std::max(width, rendered.back().ink.width);
    }
    UnderlinedPage page{render::Ink(width + 2 * kMargin, 2 * kMargin + pitch * static_cast<int>(lines.size())), {}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const render::RenderedText& line = rendered[i];
        const int top = kMargin + pitch * static_cast<int>(i);
        render::stamp(page.ink, line.ink, kMargin, top);
        for (const std::string& word : lines[i].underlined) {
            const int start = static_cast<int>(to_utf32(lines[i].text.substr(0, lines[i].text.find(word))).size());
            const int end = start + static_cast<int>(to_utf32(word).size());
            int left = line.ink.width, right = -1;
            for (int y = 0; y < line.ink.height; ++y)
                for (int x = 0; x < line.ink.width; ++x)
                    if (const int cluster = line.clusters.at(x, y); cluster >= start && cluster < end)
                        left = std::min(left, x), right = std::max(right, x);
            const int rule_top = top + line.origin_y + depth;
            for (int y = rule_top; y < rule_top + thickness; ++y)
                for (int x = kMargin + left; x <= kMargin + right; ++x) page.ink.at(x, y) = 255;
            page.middles.push_back({kMargin + (left + right) / 2, top + line.origin_y - static_cast<int>(em / 4)});
        }
    }
    return page;
}

// A page is cleaned of its underlines as the picture under a point is, and its underlined words read as they do there.
TEST(UnderlinedWords, ReadTheSameOnAPageAsAtAPoint) {
    const std::vector<UnderlinedLine> lines = {
        {"The quick brown fox jumps over the lazy dog", {"quick", "jumps"}},
        {"Every garden needs a quiet corner to sit in", {"garden", "quiet"}},
        {"Bring your papers to the office by Monday", {"papers", "Monday"}},
    };
    // Underlines that meet the bottoms of the letters or pass just under them, which the point reads.
    const struct {
        double em;
        int depth;
    } prints[] = {{36, 1}, {36, 2}, {40, 3}, {48, 2}, {48, 3}};
    EngineLoader loader(ocr_data_directory());
    for (const auto& [em, depth] : prints) {
        const UnderlinedPage page = underlined_page(lines, em, depth);
        const DibImage picture = test::grey_dib(render::scan(page.ink));
        const auto read = OcrRecogPage(loader, picture, PageRequest::of(Language::English));
        ASSERT_TRUE(read) << em << " px";
        std::vector<std::string> read_lines;
        for (const PageBlock& block : read->blocks)
            for (const PageLine& line : block.lines) read_lines.push_back(to_utf8(text_of(line.chars)));
        ASSERT_EQ(read_lines.size(), lines.size()) << em << " px, " << depth << " under";
        std::size_t word = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(read_lines[i], lines[i].text) << em << " px, " << depth << " under";
            for (const std::string& underlined : lines[i].underlined) {
                const auto at_point = OcrRecogPhraseAtPoint(loader, picture, {.point = page.middles[word++]}, false,
                                                            PointRequest::of(Language::English));
                EXPECT_EQ(at_point ? to_utf8(at_point->phrases.at(0).text) : "", underlined)
                    << em << " px, " << depth << " under";
            }
        }
    }
}

}  // namespace
}  // namespace pg::ocr
