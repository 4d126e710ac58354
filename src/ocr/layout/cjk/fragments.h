#pragma once

#include "ocr/layout/cjk/cjk_page.h"

// Merges of the smallest lines: punctuation, small kana, and parts of characters. Those that answer say whether they
// merged anything.
namespace pg::ocr::layout {

// The one of `lines` that `fragment` lies in or beside; null when there is none, or when it is no fragment.
LayoutNode* findFragmentPartner(const LayoutNode& fragment, const std::vector<LayoutNode*>& lines);

bool joinFragments(const CjkPage& page);

// For short lines that are the upper and the lower halves of the same characters.
bool pairShortLines(const CjkPage& page);

// For one or two small characters well inside a line's box.
void absorbSmallLines(const CjkPage& page);

// For the strokes of the numerals two and three, when a picture has too little text to show the size of a character.
bool stackStrokeLines(const CjkPage& page);

}  // namespace pg::ocr::layout
