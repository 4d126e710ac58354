#pragma once

#include <string>
#include <vector>

#include "ocr/script/complex/devanagari/letters.h"
#include "ocr/script/glyph/class_table.h"
#include "ocr/script/glyph/glyph_node.h"

namespace pg::ocr::script::devanagari {

// ASCII, two quotation marks, the single Devanagari characters, and 2,365 syllables.
const ClassTable& devanagari_classes();

// The class after the last of the table. It looks like a colon, so only the word stage can tell it.
const GlyphClass& visarga_class();

// The characters of any class, the visarga's too.
std::u16string_view class_to_codes(const GlyphClass& cls);
inline std::u16string_view codes_of(const GlyphNode& glyph) {
    return glyph.blank ? u" " : class_to_codes(glyph.best_class());
}

// Letters, syllables, dandas and digits.
constexpr bool is_devanagari_class(const GlyphClass& cls) {
    return in_range(cls.character, u'\u0900', u'\u097F');
}

// These are false for a space and for null.
inline bool is_devanagari(const GlyphNode* glyph) {
    return !is_missing_or_blank(glyph) && is_devanagari_class(glyph->best_class());
}
inline bool is_devanagari_digit(const GlyphNode* glyph) {
    return is_devanagari(glyph) && glyph->is_digit();
}
inline bool is_devanagari_letter(const GlyphNode* glyph) {
    return is_devanagari(glyph) && !glyph->is_digit();
}

// The characters of the glyphs from `first` on, one string a glyph, in the order in which they are written. A reph is
// drawn over the last letter of a conjunct but written before its first, so a glyph that starts with one gives it to
// the half forms before it.
std::vector<std::u16string> readings_from(const GlyphNode* first, const GlyphNode* end = nullptr);

// Makes these characters the reading, if a class stands for them. One that was no candidate takes the old distance.
void promote_or_insert(GlyphNode& glyph, std::u16string_view codes);

}  // namespace pg::ocr::script::devanagari
