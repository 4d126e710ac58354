#pragma once

#include "ocr/layout/alpha/alpha_page.h"

// The last passes over an Arabic or Hindi page, whose words vary so much in height that many are still loose.
namespace pg::ocr::layout {

// Joins lines that share rows and stand side by side or overlap.
void joinRtlPieces(AlphaPage& page);

// Joins dots and marks to the line just above or below them, and any line to a far larger one around it.
void joinRtlLines(AlphaPage& page);

// Removes the lines of a few marks that stand over or under a line at least four times as tall, and beside none.
void dropLooseMarks(AlphaPage& page);

}  // namespace pg::ocr::layout
