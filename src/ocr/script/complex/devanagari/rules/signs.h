#pragma once

#include "ocr/script/word/characters.h"

// What several passes need to know of strokes and quotation marks.
namespace pg::ocr::script::devanagari {

inline constexpr std::u16string_view kBars = u"।1lI|";

// The nearest glyph whose height lies strictly between the limits, looking left first; null when there is none.
const GlyphNode* nearest_of_height(const GlyphNode& glyph, int above, int below);

inline bool sits_high_beside(const GlyphNode& mark, const GlyphNode& letter) {
    return letter.box.top + letter.box.bottom < 2 * mark.box.top;
}

// Two quotes or commas of one size, side by side.
bool is_quote_pair(const GlyphNode& left, const GlyphNode& right);

// The same, and not low beside the nearest glyph of about `letter_size` rows.
bool is_raised_pair(const GlyphNode& left, const GlyphNode& right, int letter_size);

}  // namespace pg::ocr::script::devanagari
