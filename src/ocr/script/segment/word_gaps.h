#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// Puts a space node into every word gap, telling those from letter gaps by thresholds that it derives from the gaps
// of the line itself; on a line of type set on a fixed pitch, never between letters in neighbouring cells. The lower
// threshold stays in the context as `typicalWordGap`. Between digits it asks number_gaps.h, whose
// `space_numbers_by_their_marks` settles its guess later.
void insert_spaces(RecognizerContext& context);

// Removes all spaces and decides them anew.
void reinsert_spaces(RecognizerContext& context);

}  // namespace pg::ocr::script
