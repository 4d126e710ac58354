#pragma once

#include <optional>

#include "ocr/region/band.h"

// Character heights, as the grouping's passes estimate them.
namespace pg::ocr::region {

// The commonest of the heights, give or take two pixels, and rounded up. Nothing for no heights.
std::optional<int> dominant_height(std::vector<int> heights);

// Of the compact pieces, without marks and outsize ones.
int lineCharHeight(const Line& line);

// From the band's first line: the height of its taller characters.
int estimateCharHeight(const Band& band);
int estimateCharHeightThai(const Band& band);
int estimateCharHeightDeva(const Band& band);

// From a Devanagari piece's bottom to the top of its head line; 0 when it has none.
int headlineRow(const Band& band, const Piece& piece);
// The commonest such height in the band; 0 when there is none.
int headlineHeight(const Band& band);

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
