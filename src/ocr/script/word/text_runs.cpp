/*
 * Cuts a line into runs of glyphs, at breaks that a rule from the caller decides. text_runs makes
 * one pass and hands the rule each character with its two neighbours; word_runs supplies
 * is_word_break, which goes by the traits of the line's language. The runs point to the line's own
 * nodes, so freeing a node, as absorb_next does, leaves stale pointers in runs that were made
 * before and hold it.
 */
#include "ocr/script/word/text_runs.h"

#include "ocr/core/language_profile.h"
#include "ocr/script/word/characters.h"

namespace pg::ocr::script {
namespace {

// Brackets and slashes are kept in a word, because they are often misread letters.
bool is_digit_or_stroke(char16_t character) {
    return is_ascii_digit(character) || is_one_of(character, u"(/\\");
}

}  // namespace

std::vector<TextRun> text_runs(GlyphLine& line, const Readings& readings, const BreakTest& is_break) {
    const auto read = [&](const GlyphNode* node) { return node ? readings.read(*node) : u'\0'; };
    std::vector<TextRun> runs;
    bool inside_run = false;
    int breaks = 0;
    for (GlyphNode& node : line) {
        const char16_t character = read(&node);
        if (is_break(read(node.prev), character, read(node.next))) {
            if (inside_run) {
                // Only the first break after a run becomes its ender; further ones in a row just
                // raise the count.
                runs.back().ender = &node;
                runs.back().ending = character;
            }
            inside_run = false;
            ++breaks;
            continue;
        }
        // A run is created together with its first character, so none is empty. After two breaks
        // in a row the next run counts both.
        if (!inside_run) runs.emplace_back().breaks_before = breaks;
        inside_run = true;
        runs.back().text += character;
        runs.back().glyphs.push_back(&node);
    }
    return runs;
}

bool is_word_break(const RecognizerContext& context, char16_t before, char16_t character, char16_t after) {
    const ScriptTraits& traits = context.profile.traits();
    switch (traits.word_breaks) {
        case WordBreaks::AtListed: return is_one_of(character, traits.word_breakers);
        case WordBreaks::AtNonLetterClasses: {
            const GlyphClass* cls = context.classes.find(character);
            return !(cls && cls->is_letter()) && !is_digit_or_stroke(character);
        }
        case WordBreaks::AtNonWestEuropeanLetters:
            // Here an apostrophe stays in the word only between two letters; at either end of a
            // word it is a break.
            if (character == u'\'' && profile_of(context.language).apostrophe_inside_words)
                return !is_west_european_letter(before) || !is_west_european_letter(after);
            return !is_west_european_letter(character) && !is_digit_or_stroke(character);
        case WordBreaks::AtNonAsciiLetters: break;
    }
    if (character == u'\'') return !is_ascii_letter(before) || !is_ascii_letter(after);
    return !is_ascii_letter(character) && !is_digit_or_stroke(character);
}

std::vector<TextRun> word_runs(RecognizerContext& context, const Readings& readings) {
    return text_runs(context.line, readings, [&](char16_t before, char16_t character, char16_t after) {
        return is_word_break(context, before, character, after);
    });
}

void absorb_next(GlyphLine& line, GlyphNode& glyph) {
    // The neighbour's box must be read before its node is freed, and there must be a neighbour.
    glyph.box = united(glyph.box, glyph.next->box);
    line.freeChar(glyph.next);
}

}  // namespace pg::ocr::script
