#pragma once

#include "ocr/cjk/line/line_context.h"

namespace pg::ocr::cjk {

// Says which readings a search should avoid.
using CodeTest = bool (*)(Code);

// The grouping of `segments` with the least total score, each hypothesis counting once for each of its segments.
// Among equals, fewer joins win, and then the shorter last hypothesis. A box of one and a half `character_size` or
// wider is not read for the search, but every hypothesis of the answer has been.
Path best_path(CjkLineContext& line, Range segments, int character_size, CodeTest unwanted = nullptr);

// Searches the segments of the entries in `window` again, for the sake of the doubted one among them. Answers false,
// with the path untouched, when the search finds as many characters and the doubted one is still among them.
bool search_again(CjkLineContext& line, Range window, int doubted, int character_size);

// Lets the search cut one entry into several, if it will.
void search_within(CjkLineContext& line, int entry);

}  // namespace pg::ocr::cjk
