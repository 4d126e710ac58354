#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Puts a space node into every word gap, telling those from letter gaps by thresholds that it derives from the gaps
// of the line itself; on a line of type set on a fixed pitch, never between letters in neighbouring cells. The lower
// threshold stays in the context as `typicalWordGap`. Its spaces between digits are a first guess, which
// `space_numbers_by_their_marks` (number_gaps.h) settles later.
void insert_spaces(RecognizerContext& context);

// Removes all spaces and decides them anew.
void reinsert_spaces(RecognizerContext& context);

}  // namespace pg::ocr::script
