#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/complex/arabic/arabic_line.h"
#include "ocr/script/complex/arabic/listed_word_choice.h"
#include "tests/ocr/lexicon/fixture_lists.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::ocr::script::arabic {
namespace {

// A reading laid out from the right, one letter of 20 columns for each character and a space of 10 between words.
GlyphLine reading(std::u16string_view text) {
    GlyphLine line;
    int right = 400;
    for (const char16_t c : text) {
        const int width = c == u' ' ? 10 : 20;
        GlyphNode& node = *line.addChar(nullptr, {right - width + 1, 40, right, 0});
        node.code = c;
        node.blank = c == u' ';
        if (!node.blank) traits(node).is_letter = true;
        right -= width;
    }
    return line;
}

std::string text_of(const GlyphLine& line) {
    std::u16string text;
    for (const GlyphNode& node : line) text.insert(0, 1, node.code);
    return to_utf8(text);
}

// A second reading of a line, with its hairline gaps closed, gives its words where the word list holds them and
// lacks one of the first reading's words over the same columns; elsewhere the first reading stands.
TEST(ArabicListedWordChoice, TakesFromTheOtherReadingTheWordsThatTheListHolds) {
    const struct {
        const char* what;
        std::u16string first, other;
        const char* kept;
    } cases[] = {
        {"an unlisted word read again as a listed one", u"كتب قلمم جديد", u"كتب قلم جديد", "كتب قلم جديد"},
        {"two pieces of a word read again as one", u"كتب ق لم جديد", u"كتب قلم جديد", "كتب قلم جديد"},
        {"a listed word read again as another", u"كتب قلم جديد", u"كتب علم جديد", "كتب قلم جديد"},
        {"an unlisted word read again as an unlisted one", u"كتب قلمم جديد", u"كتب فلمم جديد", "كتب قلمم جديد"},
        {"two words read again as a listed and an unlisted", u"كتب قلمم جديدد", u"كتب قلم جدبد", "كتب قلمم جديدد"},
    };
    test::FixtureLists lists;
    lists.write_words(Language::Arabic, {{u"كتب"}, {u"قلم"}, {u"علم"}, {u"جديد"}});
    const WordLexicon lexicon = lists.lexicon(Language::Arabic);
    RecognizerContext context = test::context_for(Language::Arabic);
    context.lexicon = &lexicon;
    for (const auto& [what, first, other, kept] : cases) {
        GlyphLine line = reading(first);
        take_listed_words(line, reading(other), context);
        EXPECT_EQ(text_of(line), kept) << what;
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
