#pragma once

#include "ocr/core/language.h"
#include "ocr/engine/results.h"

namespace pg::ocr {

// Makes the lines of a region read as paragraphs. Pieces of one line that the layout cut apart are joined, and each
// line then ends with what follows it in running text: nothing, a space or a line feed; a hyphen that split a word
// is removed. No line may be empty.
void join_lines(std::vector<PageLine>& lines, Language language);

}  // namespace pg::ocr
