#include <gtest/gtest.h>

#include <string>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "ocr/engine/phrase_requests.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

// The middle of the first place where `word` stands in the page as the page reader reads it.
std::optional<Point> middle_of(const PageResult& page, std::u16string_view word) {
    for (const PageBlock& block : page.blocks)
        for (const PageLine& line : block.lines) {
            const std::u16string text = text_of(line.chars);
            const std::size_t at = text.find(word);
            if (at == std::u16string::npos) continue;
            const LineBox& first = line.chars[at].box;
            const LineBox& last = line.chars[at + word.size() - 1].box;
            return Point{(first.left + last.right) / 2, (first.top + first.bottom) / 2};
        }
    return std::nullopt;
}

// A word that a hyphen parts at the end of a line is looked up whole, from either of its lines' words; one that goes
// on in a capital, or whose hyphen the picture's edge cuts, is not joined.
TEST(HyphenatedWords, AWordPartedAtTheLineEndIsReadWhole) {
    const struct {
        const char* page;
        int margin;
        const char16_t* at;
        std::string phrases;
    } cases[] = {
        {"a unique pres-\nence of mind", 24, u"unique", "unique|unique presence|"},
        {"a unique pres-\nence of mind", 24, u"pres", "presence|"},
        {"the old Smith-\nJones house", 24, u"Smith", "Smith|"},
        {"a unique pres-\nence of mind", 2, u"pres", "pres|"},
    };
    EngineLoader loader(ocr_data_directory());
    for (const auto& [text, margin, word, phrases] : cases) {
        SCOPED_TRACE(std::string(text) + ", margin " + std::to_string(margin) + ", at " + to_utf8(word));
        const DibImage picture = test::grey_dib(render::scan(
            test::render_page(text, {.typeface = test::Typeface::Serif, .style = {.em = 36}, .margin = margin})));
        const auto page = OcrRecogPage(loader, picture, PageRequest::of(Language::English));
        ASSERT_TRUE(page);
        const auto point = middle_of(*page, word);
        ASSERT_TRUE(point);
        const auto read =
            OcrRecogPhraseAtPoint(loader, picture, {.point = *point}, false, PointRequest::of(Language::English));
        ASSERT_TRUE(read);
        std::string joined;
        for (const Phrase& phrase : read->phrases) joined += to_utf8(phrase.text) + '|';
        EXPECT_EQ(joined, phrases);
    }
}

}  // namespace
}  // namespace pg::ocr
