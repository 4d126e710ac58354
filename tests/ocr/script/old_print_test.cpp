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

// Set tight, a capital's serifs run into those of the letter after it, and the tip of a serif cut off with that
// letter reads as a mark or as part of it. Capitals that all touch keep their cuts where moving one spoils them.
TEST(OldPrint, ReadsCapitalsWhoseSerifsTouchTheNextLetter) {
    const struct {
        Language language;
        std::string_view text;
        double em;
        double tracking;
        std::string_view read;  // a part of what must be read
    } cases[] = {
        {Language::English, "The Mayor of Kent", 36, -0.04, "The Mayor of Kent"},
        {Language::English, "Then the Vicar wrote", 36, -0.02, "Then the Vicar wrote"},
        {Language::French, "Monsieur Thierry et Madame Hugo", 30, -0.04, "Monsieur Thierry et Madame Hugo"},
        {Language::English, "MANOR and MARCH", 44, -0.04, "MANOR and M"},
    };
    for (const auto& [language, text, em, tracking, read] : cases) {
        const Print print{.typeface = Typeface::Serif, .style = {.em = em, .tracking = tracking}};
        EXPECT_NE(read_line(language, line_image(text, print)).find(read), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace pg::test
