// Old and continental print, rendered in a serif face that no model was trained on.

#include <gtest/gtest.h>

#include "tests/ocr/script/support/script_lines.h"

namespace pg::test {
namespace {

using ocr::Language;

TEST(OldPrint, ReadsGuillemetsLowQuotesAndTouchingLetters) {
    const Print serif{.typeface = Typeface::Serif, .style = {.em = 36}};
    const Print heavy_and_tight{.typeface = Typeface::Serif, .style = {.em = 30, .weight = 0.04, .tracking = -0.04}};
    const struct {
        Language language;
        std::string_view text;
        const Print& print;
        std::string_view read;  // a part of what must be read
    } cases[] = {
        {Language::French, "Il dit «Paris» et partit", serif, "«Paris»"},
        {Language::German, "Er sagte »Haus« und ging", serif, "»Haus«"},
        {Language::German, "Er sagte „Haus“ und ging", serif, "„Haus\""},
        {Language::Russian, "Он сказал «дом» и ушёл", serif, "«дом»"},
        {Language::English, "the return of the modern burner", heavy_and_tight, "burner"},
        {Language::English,
         "In 1876 and 1923 there were 450 men",
         {.typeface = Typeface::Serif, .style = {.em = 36, .features = "onum"}},
         "1876 and 1923 there were 450"},
    };
    for (const auto& [language, text, print, read] : cases)
        EXPECT_NE(read_line(language, line_image(text, print)).find(read), std::string::npos) << text;
}

}  // namespace
}  // namespace pg::test
