#include "ocr/engine/page/other_size.h"

#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

constexpr int kPitch = 10;  // pixels of each character along the line

// A reading whose characters, spaces too, stand side by side, each kPitch wide.
std::vector<CharResult> reading(std::u16string_view text, int left = 0) {
    std::vector<CharResult> chars;
    for (const char16_t code : text) {
        chars.push_back({{left, 0, left + kPitch - 1, 20}, std::u16string(1, code)});
        left += kPitch;
    }
    return chars;
}

class OtherSize : public testing::Test {
protected:
    const WordLexicon& lexicon() { return (*data_)->words.lexicon(); }

private:
    EngineLoader loader_{ocr_data_directory()};
    Result<const LanguageData*> data_ = loader_.load_language(Language::Hindi);
};

TEST_F(OtherSize, CountsTheWordsThatTheListLacksWithoutTheirSigns) {
    const std::pair<std::u16string_view, int> cases[] = {
        {u"भारत", 0},      {u"भारत।", 0}, {u"(भारत), घर.", 0}, {u"भारत ; - । घर", 0}, {u"भारत क्ख्ग", 1},
        {u"क्ख्ग, ज्झ्ञ।", 2}, {u"", 0},
    };
    for (const auto& [text, unlisted] : cases)
        EXPECT_EQ(unlisted_words(reading(text), lexicon()), unlisted) << to_utf8(text);
}

// Each run of unlisted words is read once, from halfway across the gaps around it, and only a reading that holds
// a listed word, and no more unlisted words than the run, takes its place. Spaces around the new reading are not kept.
TEST_F(OtherSize, ReadsRunsOfUnlistedWordsAgainAndKeepsTheBetterReading) {
    struct Case {
        std::u16string_view line;
        std::u16string_view read_again;  // what every piece reads at the other size
        std::vector<std::pair<int, int>> pieces;
        std::u16string_view answer;
    };
    // In "भारत क्ख्ग ज्झ्ञ घर", भारत spans 0 to 39 and घर 170 to 189; the run between them spans 50 to 159.
    const Case cases[] = {
        {u"भारत घर", u"राज", {}, u"भारत घर"},
        {u"भारत क्ख्ग ज्झ्ञ घर", u" राज ", {{45, 164}}, u"भारत राज घर"},
        {u"भारत क्ख्ग ज्झ्ञ घर", u"राज ज्झ्ञ", {{45, 164}}, u"भारत राज ज्झ्ञ घर"},
        {u"भारत क्ख्ग ज्झ्ञ घर", u"ज्झ्ञ क्ख्ग", {{45, 164}}, u"भारत क्ख्ग ज्झ्ञ घर"},
        {u"क्ख्ग भारत ज्झ्ञ", u"घर", {{105, 250}, {-100, 54}}, u"घर भारत घर"},
        {u"भारत क्ख्ग", u"   ", {{45, 250}}, u"भारत क्ख्ग"},
        // Fewer unlisted words but no listed one: the run's words and their gap stay.
        {u"भारत क्ख्ग ज्झ्ञ घर", u"क्ख्गज्झ्ञ", {{45, 164}}, u"भारत क्ख्ग ज्झ्ञ घर"},
        {u"भारत क्ख्ग ज्झ्ञ घर", u"।", {{45, 164}}, u"भारत क्ख्ग ज्झ्ञ घर"},
        {u"भारत क्ख्ग ज्झ्ञ घर", u"-", {{45, 164}}, u"भारत क्ख्ग ज्झ्ञ घर"},
        {u"भारत क्ख्ग ज्झ्ञ घर", u"१२", {{45, 164}}, u"भारत क्ख्ग ज्झ्ञ घर"},
    };
    for (const Case& test : cases) {
        std::vector<CharResult> chars = reading(test.line);
        std::vector<std::pair<int, int>> pieces;
        read_unlisted_again(chars, lexicon(), {-100, 250}, [&](int left, int right) {
            pieces.emplace_back(left, right);
            return std::optional(reading(test.read_again, left));
        });
        EXPECT_EQ(to_utf8(text_of(chars)), to_utf8(test.answer)) << to_utf8(test.line);
        EXPECT_EQ(pieces, test.pieces) << to_utf8(test.line);
    }
}

// The other size of a Hindi region is laid out beside the reading of its lines, and its words are read there while the
// lines are taken. A cancellation that either meets still stops the page.
TEST(OtherSizePage, ACancelledHindiPageStopsOnAnyThreads) {
    const std::string text = "हमारे गाँव में हर साल मेला लगता है\nबच्चे नदी के किनारे खेलते हैं";
    const render::Ink ink = test::render_page(text, {.typeface = test::Typeface::Devanagari, .style = {.em = 20}});
    const DibImage picture = test::grey_dib(render::scan(ink));
    EngineLoader loader(ocr_data_directory());
    for (const int threads : {1, 4}) {
        for (int run = 0; run < 5; ++run) {
            CancelToken cancel;
            const ProgressCallback progress = [&](const PageProgress& step) {
                if (step.kind == PageProgress::Kind::RegionBegins) cancel.cancel();
            };
            const auto page =
                OcrRecogPage(loader, picture, PageRequest::of(Language::Hindi), progress, &cancel, threads);
            if (page)
                EXPECT_TRUE(page->cancelled) << threads << " threads";
            else
                EXPECT_EQ(page.error().code, static_cast<int>(EngineError::Cancelled)) << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace pg::ocr
