#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

std::string text_of_page(const Result<PageResult>& page) {
    std::u16string text;
    if (!page) return "";
    for (const PageBlock& block : page->blocks)
        for (const PageLine& line : block.lines) text += (text.empty() ? u"" : u"\n") + text_of(line.chars);
    return to_utf8(text);
}

struct Crop {
    std::string_view text;
    Language language;
    test::Typeface typeface;
    render::TextStyle style;
    int margin = 6;
};

// A number cut out of its page, with little or no paper around it, is read whole as the number it is: a lone digit,
// digits that a typewriter's wide space parts, heavy print whose ink outweighs its paper, noughts that are not the
// letter "O", and the white around a point or a comma, which says whether it groups a number's digits or ends one.
TEST(CropReading, ReadsANumberCutCloseWhole) {
    using enum test::Typeface;
    const Crop crops[] = {
        {"7", Language::English, Sans, {.em = 40}, 2},
        {"3, 1", Language::German, Mono, {.em = 48, .weight = 0.06}},
        {"1, 5", Language::Polish, Mono, {.em = 30}},
        {"5604", Language::Polish, Serif, {.em = 60, .weight = 0.07, .tracking = -0.03}},
        {"53 000", Language::Polish, Serif, {.em = 36}},
        {"1 250,00", Language::Polish, Chinese, {.em = 40}},
        {"17 000", Language::Polish, Sans, {.em = 28}},
        {"100", Language::Polish, Korean, {.em = 40}},
        {"9,700,000", Language::English, Serif, {.em = 32}},
        {"58.601", Language::German, SansItalic, {.em = 44}},
        {"12, 15", Language::German, SerifItalic, {.em = 40}},
    };
    EngineLoader loader(ocr_data_directory());
    for (const Crop& crop : crops) {
        const render::Ink ink =
            test::render_page(crop.text, {.typeface = crop.typeface, .style = crop.style, .margin = crop.margin});
        const auto page = OcrRecogPage(loader, test::grey_dib(render::scan(ink)), PageRequest::of(crop.language));
        EXPECT_EQ(text_of_page(page), crop.text);
    }
}

// On a page of running text too, a number's noughts stay noughts and its commas commas.
TEST(CropReading, ReadsTheNumbersOfAPageOfText) {
    const std::string_view text =
        "W roku 2019 sprzedano 170 000 sztuk, a w 2020 aż 245 500.\n"
        "Ceny wynosiły 12,50 zł, 15,00 zł i 7,25 zł za sztukę.\n"
        "Na liście były numery 3, 17, 42, 108 oraz 1 250 000.";
    EngineLoader loader(ocr_data_directory());
    for (const test::Typeface typeface : {test::Typeface::Sans, test::Typeface::SerifItalic}) {
        const render::Ink ink = test::render_page(text, {.typeface = typeface, .style = {.em = 44}});
        const auto page = OcrRecogPage(loader, test::grey_dib(render::scan(ink)), PageRequest::of(Language::Polish));
        EXPECT_EQ(text_of_page(page), text);
    }
}

}  // namespace
}  // namespace pg::ocr
