#pragma once

#include <span>
#include <string_view>

#include "ocr/script/glyph/glyph_bitmap.h"
#include "tools/render/font.h"
#include "tools/render/random.h"

namespace pg::train {

// How far samples stray from a font's clean outlines.
struct PrintConditions {
    double smallest_em = 22;
    double largest_em = 64;
    double stretch = 0.08;       // of the width, either way
    double proportions = 0;      // how far the middle of a glyph may move within its box, as a share of the box
    double old_print_share = 0;  // of samples worn as one of the kinds of real print, rather than clean
    std::span<const std::string_view> worn_kinds;  // the kinds, of those in tools/render; all when empty
};

// What a camera or a scanner makes of ordinary print: the conditions that models are calibrated on.
inline constexpr PrintConditions kOrdinaryPrint{.old_print_share = 0.25};

// One random impression of the text, cropped tight. Empty when the font lacks it, or when wear took so much of it,
// such as a dot or an accent, that it is no longer that text.
ocr::script::GlyphBitmap worn_print(render::Font& font, std::u32string_view text, double tracking,
                                    const PrintConditions& conditions, render::Random& random);

// One random impression of a number, worn as a whole as one of the kinds of real print, and then cut into its
// characters at the middle of the white between them: dots and ink spread across a number wear each digit as its
// neighbours leave it, which a digit printed alone does not show. An entry is empty where wear took the character.
struct WornCharacter {
    char32_t character = 0;
    ocr::script::GlyphBitmap glyph;
};
std::vector<WornCharacter> worn_number(render::Font& font, std::u32string_view number,
                                       const PrintConditions& conditions, render::Random& random);

}  // namespace pg::train
