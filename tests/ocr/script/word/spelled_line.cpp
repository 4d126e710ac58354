/*
 * Builds recogniser lines from a short spelling, so that a word pass can be tested without
 * printing or classifying anything. Each spelled glyph gets a box in a fixed grid, and the context
 * gets the lexicon, letter size and rows that fit this grid. The table helpers build a fresh line
 * for each case, make its codes first if the pass works on codes, run the pass and compare the
 * final text.
 */
#include "tests/ocr/script/word/spelled_line.h"

#include <gtest/gtest.h>

#include <map>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/lexicon/word_lexicon.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;

const WordLexicon& lexicon_for(Language language) {
    // Contexts keep a pointer to a lexicon in this map. Adding another language to a std::map does
    // not move the entries already there, so those pointers stay good.
    static std::map<Language, WordLexicon> loaded;
    if (!loaded.contains(language)) loaded.emplace(language, WordLexicon::load(ocr_data_directory(), language).value());
    return loaded.at(language);
}

void expect_rewrites(Pass pass, std::initializer_list<Rewrite> cases, bool on_codes) {
    for (const Rewrite& rewrite : cases) {
        RecognizerContext context = spelled_line(rewrite.language, rewrite.read, rewrite.distance);
        if (on_codes) classes_to_codes(context);
        pass(context);
        EXPECT_EQ(final_text(context), rewrite.expected) << "read as " << to_utf8(rewrite.read);
    }
}

}  // namespace

RecognizerContext spelled_line(Language language, std::u16string_view spelling, int distance) {
    RecognizerContext context = context_for(language, GlyphBitmap(1000, 40));
    context.lexicon = &lexicon_for(language);
    context.size = context.typical_size = {14, 20};
    context.metrics = {.ascenderRow = 29, .meanRow = 23, .baseRow = 10, .descenderRow = 4};
    context.typicalWordGap = 9;
    for (int left = 0; !spelling.empty();) {
        const std::size_t length = spelling.front() == u'{' ? spelling.find(u'}') + 1 : 1;
        const std::u16string_view candidates = length > 1 ? spelling.substr(1, length - 2) : spelling.substr(0, 1);
        const bool is_gap = candidates == u"¦" || candidates == u"·";
        if (!is_gap) add_glyph(context, candidates, {left, 29, left + 9, 10}, distance, 50);
        // A glyph fills 10 of its 12 columns, which leaves 2 blank between letters. "¦" widens
        // that to 8, one short of the typical word gap of 9, and "·" to 4.
        left += candidates == u"¦" ? 6 : candidates == u"·" ? 2 : 12;
        spelling.remove_prefix(length);
    }
    return context;
}

std::string final_text(RecognizerContext& context) {
    // The first glyph speaks for the whole line: code 0 there means that no codes were made yet.
    if (context.line.first()->code == 0) classes_to_codes(context);
    std::u16string text;
    for (const GlyphNode& glyph : context.line) text += glyph.code;
    return to_utf8(text);
}

void expect_on_classes(Pass pass, std::initializer_list<Rewrite> cases) {
    expect_rewrites(pass, cases, false);
}

void expect_on_codes(Pass pass, std::initializer_list<Rewrite> cases) {
    expect_rewrites(pass, cases, true);
}

}  // namespace pg::test
