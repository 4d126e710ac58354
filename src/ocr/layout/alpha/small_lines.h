#pragma once

#include "ocr/layout/alpha/alpha_page.h"

// Line building leaves accents, dots, punctuation and broken pieces as small lines of their own. These passes merge
// them into the line whose nearest member has room for them in its band.
namespace pg::ocr::layout {

// Thai takes two rounds, since its tone marks stand on vowel marks.
void attachSmallLines(AlphaPage& page);

// The same for lower lines, of any length, that lie within the rows of a taller one.
void absorbStackedLines(AlphaPage& page);

}  // namespace pg::ocr::layout
