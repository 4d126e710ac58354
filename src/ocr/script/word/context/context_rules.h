#pragma once

#include "ocr/script/classify/recognizer_context.h"

// Settles the readings that a glyph's shape leaves open, by what stands around it: letters among letters, digits
// among digits, capitals among capitals, and then the rule of the glyph's own character.
namespace pg::ocr::script {

// Before the glyphs have been merged and split for the last time.
void apply_context_rules(RecognizerContext& context);

struct GlyphInContext;
struct CharacterRules {
    void (*for_punctuation)(const GlyphInContext&);
    void (*for_others)(const GlyphInContext&);
};
// The same for a script that has its own rules for single characters.
void apply_context_rules_with(RecognizerContext& context, const CharacterRules& rules);

// After that; it also cuts wide letters that still read badly.
void reapply_context_rules(RecognizerContext& context);

// Italian: a raised a or o is an ordinal sign. Those have no classes, so this pass works on codes.
void mark_raised_letters(RecognizerContext& context);

}  // namespace pg::ocr::script
