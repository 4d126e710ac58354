#pragma once

#include <string_view>

#include "tools/render/degrade.h"
#include "tools/render/font.h"

namespace pg::test {

// Fonts that no model is trained on. The first four have Latin, Vietnamese, Greek and Cyrillic letters.
enum class Typeface {
    Sans,
    SansItalic,
    Serif,
    SerifItalic,
    Arabic,
    Devanagari,
    Thai,
    Chinese,
    Japanese,
    Korean,
    KoreanSans,
    Mono,             // Latin letters on a fixed pitch
    ArabicSans,       // a plain Arabic face whose lam-alef sets its hamza between the two strokes
    DevanagariBold,   // the bold of Devanagari
    ArabicSansBold,   // the bold of ArabicSans
    ArabicPlain,      // another plain Arabic face, with long low tails
    ArabicPlainBold,  // the bold of ArabicPlain
    ArabicNarrow,     // a naskh of South Asian print, narrow and with short ascenders
    ArabicPersian,    // a Persian book face, whose Arabic letters keep their Arabic shapes
    SerifBold,        // the bold of Serif
    SansHumanist      // a sans face with the strokes of a pen, for Latin and Vietnamese
};

struct Print {
    Typeface typeface = Typeface::Sans;
    render::TextStyle style;  // `degrees` turns the page as a whole
    double leading = 1.7;     // ems from one line to the next
    int margin = 24;          // pixels
};

// Throws when the typeface is not installed.
render::Font open_font(Typeface typeface);

// An upright typeface that suits the script of the text.
Typeface typeface_for(std::string_view text);

// UTF-8 text with a margin around it. Lines are separated by '\n'; vertical ones follow from right to left, and
// Arabic ones are set flush right. Throws when the typeface lacks a character.
render::Ink render_page(std::string_view text, const Print& print);

// The same, in typeface_for(text).
render::Ink render_page(std::string_view text, double em = 40);

// The page with a camera's shade, blur and noise, the same on every call. For a clean picture, use render::scan.
render::Grey photograph(const render::Ink& page, const render::Camera& camera = {});

}  // namespace pg::test
