#pragma once

#include <vector>

#include "ocr/cjk/korean/korean_line.h"
#include "ocr/cjk/line/glyph.h"
#include "ocr/cjk/line/line_image.h"

// The stages of a Korean line after its first path has been read, in the order in which they run; then the pre-pass,
// which trims a camera band's segments before the first path, and the tests that the stages make of syllables that
// fell apart.
namespace pg::ocr::cjk {

// Searches again around the entries that read poorly or have an unlikely shape.
void refine_path(KoreanLine& line);

// Measures the kinds of character, and joins and splits entries by their sizes and codes.
void apply_path_rules(KoreanLine& line);

// Cuts runs of doubtful characters into pieces of ink, also where they touch, and groups the pieces anew.
void recut_doubtful_runs(const KoreanLine& line, LineCharacters& characters);

// Gives a tick back to the syllable on its left when it has been read with the touching syllable on its right.
void recut_touching_pairs(const KoreanLine& line, const CjkClassifierFile& model, LineCharacters& characters);

// Gives strokes and ticks that were read as letters or marks back to their syllables, and finds the ellipsis.
void reattach_strays(const KoreanLine& line, LineCharacters& characters);

// Chooses among comma, apostrophe and quotes by where the mark sits.
void fix_quote_marks(LineCharacters& characters, float pitch);

// Leaves a line of more than 128 characters without spaces.
void insert_spaces(LineCharacters& characters, LineOrientation orientation, const CjkClassifierFile& model);

// ---- Before the first path

// A taller picture is a page, whose lines the layout has already parted cleanly.
inline constexpr int kTallestBand = 150;

// A band that the camera cuts out catches underlines and the tops of the next line. Raises the bottom of each segment
// above such ink, and drops the specks that lie below the line.
void trim_ink_below_the_line(const LineImage& image, std::vector<LayoutRect>& segments);

// ---- Syllables that fell apart

// A syllable with a vertical vowel falls apart easily, and its halves then read as digits and letters.

inline bool fit_one_square(const Glyph& first, const Glyph& last, float pitch) {
    return static_cast<float>(10 * (last.right() - first.left())) < 12 * pitch;
}

// ㅇ reads as a ring and ㄱ as a seven; but a true digit would be as high as the "1" beside it.
inline bool is_consonant_beside_stem(const Glyph& consonant, const Glyph& stem) {
    if (!is_ring(consonant.code()) && consonant.code() != '7') return false;
    const int lift = is_ring(consonant.code()) ? 2 : 0;
    return consonant.top() < stem.top() && consonant.bottom() > stem.bottom() + lift &&
           10 * consonant.height() < 8 * stem.height();
}

}  // namespace pg::ocr::cjk
