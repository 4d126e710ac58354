#pragma once

#include <optional>

#include "ocr/region/band.h"

// Character heights, as the grouping's passes estimate them.
namespace pg::ocr::region {

// The commonest of the heights, give or take two pixels, and rounded up. Nothing for no heights.
std::optional<int> dominant_height(std::vector<int> heights);

// Of the compact pieces, without marks and outsize ones.
int line_char_height(const Line& line);

// How an estimate of the band's character height, from its first line, picks the heights it goes by. The rows below
// are the estimates that the grouping's passes use; the commonest of the picked heights is the answer, and the first
// line's height when none is picked.
struct CharHeightEstimate {
    enum class Counted {
        Compact,     // every piece less than twice as wide as high
        Ordinary,    // those of them that are about as high as the line's usual piece
        WholeWords,  // Devanagari words about as high as the usual one, which the band's edges have not cut
    };
    enum class Tallest {
        Eleven,  // only the tallest eleven or so: a line's tall letters
        Half,    // only the taller half: the bodies, not the marks
    };

    bool inner_pieces = false;  // without the pieces at the band's ends, which its edges may have cut
    Counted counted = Counted::Compact;
    Tallest tallest = Tallest::Eleven;
    int least = 0;  // the answer is never below this; 0 sets no floor
};

// The tall characters of any script.
inline constexpr CharHeightEstimate kTallCharacters{};
// Thai letters, without the marks stacked over and under them.
inline constexpr CharHeightEstimate kThaiLetters{.inner_pieces = true,
                                                 .counted = CharHeightEstimate::Counted::Ordinary,
                                                 .tallest = CharHeightEstimate::Tallest::Half};
// Devanagari words under their head line; a speck's height means nothing to the passes, so at least ten pixels.
inline constexpr CharHeightEstimate kDevanagariWords{.inner_pieces = true,
                                                     .counted = CharHeightEstimate::Counted::WholeWords,
                                                     .tallest = CharHeightEstimate::Tallest::Half,
                                                     .least = 10};

int estimate_char_height(const Band& band, const CharHeightEstimate& estimate);

// From a Devanagari piece's bottom to the top of its head line; 0 when it has none.
int headline_row(const Band& band, const Piece& piece);
// The commonest such height in the band; 0 when there is none.
int headline_height(const Band& band);

// A line with the measures that pairs of lines are compared by. The line must outlive it, and not be gone.
struct LineStats {
    LineStats(const Band& band, const Line& measured);

    const Line& line;
    const Pieces& pieces = line.pieces;
    const LayoutRect& box = line.box;
    int count = line.count();
    int centre = 0;  // the mean row of its pieces
    int height = 0;  // of its characters
};

}  // namespace pg::ocr::region
