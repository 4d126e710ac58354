#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// A comma or a point between digits is followed by a space exactly when the white after it is wider than the white
// before it by a good part of a space: "6,0" and "1,326" are one number, "12, 15" a list. The gaps of the line as a
// whole, on which `insert_spaces` decides, say little on a line as short as a number. Runs after it.
void space_numbers_by_their_marks(RecognizerContext& context);

}  // namespace pg::ocr::script
