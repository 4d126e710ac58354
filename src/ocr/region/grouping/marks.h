#pragma once

#include "ocr/region/grouping/measures.h"

// Thai and Devanagari carry marks above and below their letters. These form lines of their own at first, and such a
// line may hold the marks of two printed lines.
namespace pg::ocr::region {

// Whether the piece reaches below, or above, the letters beside it: it then has a mark there already.
bool sitsLow(const Band& band, const Line& line, const Piece& piece, int size);
bool sitsHigh(const Band& band, const Line& line, const Piece& piece, int size);

// Whether a mark at that gap from a letter is its own. The last tenth of the reach is for larger marks above only.
bool is_within_reach(const Band& band, const Piece& mark, const Piece& letter, int size);

// How far apart the lines' facing pieces are; not positive when they interlock.
int lineGap(const LineStats& x, const LineStats& y);

// Moves those pieces of the shorter line into the longer that belong to it. `into` ends up as that longer line, and
// `from` with the rest. Answers whether anything moved.
bool partial_merge(const Band& band, Line& from, Line& into);

}  // namespace pg::ocr::region
