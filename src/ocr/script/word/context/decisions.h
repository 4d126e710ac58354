#pragma once

#include "ocr/script/classify/recognizer_context.h"
#include "ocr/script/word/candidate_edits.h"
#include "ocr/script/word/context/neighbours.h"

// The rules that belong to one character each. They may merge the glyph with those after it, or cut it.
namespace pg::ocr::script {

// A glyph about to be decided, with what is known of its place.
struct GlyphInContext {
    RecognizerContext& context;
    GlyphNode& glyph;
    Neighbours around;
    bool later_pass = false;  // the merging and splitting passes have had their turn

    Script script() const { return context.script(); }
    const ScriptTraits& traits() const { return context.profile.traits(); }
    bool has(GlyphPositionFlags flags) const { return glyph.positionFlags.has(flags); }
    bool promote(char16_t character) const { return promote_code(glyph, character); }
    bool promote_within(int tenths, char16_t character) const {
        return promote_code_if_close(script(), glyph, character, tenths);
    }
};

// Any glyph that is not punctuation.
void decide(const GlyphInContext& at);

// Strokes: 1, I, J, l and the vertical bar.
void decide_bar(const GlyphInContext& at);

// The script's `punctuation` classes.
void decide_punctuation(const GlyphInContext& at);

// Joins a closing bracket that follows closely, as the right half of one of the `wanted` rings.
bool merge_with_closing_bracket(const GlyphInContext& at, std::u16string_view wanted);

// English: an ambiguous glyph is a digit when it stands in a serial or telephone number.
bool stands_in_hyphenated_number(const GlyphNode& glyph);

}  // namespace pg::ocr::script
