#pragma once

#include <utility>

#include "ocr/script/complex/arabic/arabic_classes.h"

// How the form rules test and change a letter's reading.
namespace pg::ocr::script::arabic {

constexpr bool is_among_forms(char16_t character, const auto&... forms) {
    return (Forms(forms).contains(character) || ...);
}

// Each of `forms` is a character or a Forms. False for a space.
bool reads(const GlyphNode& node, const auto&... forms) {
    return !node.blank && is_among_forms(node.character(), forms...);
}

// Exchanges the reading with the first of the next candidates, up to `depth` in all, that is one of the forms.
// The distances stay in their places.
bool promote(GlyphNode& node, int depth, const auto&... forms) {
    GlyphCandidates& candidates = node.candidates;
    for (int place = 1; place < std::min(depth, candidates.count()); ++place) {
        if (!is_among_forms(candidates[place].cls.character, forms...)) continue;
        std::swap(candidates[0].cls, candidates[place].cls);
        return true;
    }
    return false;
}

// The same, and a letter that it changes is settled.
void settle_among(GlyphNode& letter, int depth, const auto&... forms) {
    if (promote(letter, depth, forms...)) traits(letter).unsettled = false;
}

// The dots of a letter, of which a first mark much wider than a dot is two run together.
inline int dot_count(const ComplexGlyphNode& glyph, const ArabicLineMeasures& measures) {
    return glyph.mark_count + int(10 * glyph.first_mark.width() > 14 * measures.mark_width);
}

inline void settle_as(GlyphNode& letter, char16_t form) {
    letter.candidates.best().cls = arabic_classes()[form];
    traits(letter).unsettled = false;
}

}  // namespace pg::ocr::script::arabic
