#pragma once

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// A comma or a point between digits is followed by a space exactly when the white after it is wider than the white
// before it by a good part of a space: "6,0" and "1,326" are one number, "12, 15" a list. Digits stand on a pitch, and
// a space between two of them widens the step from one to the next: "17 000" against "17000". The gaps of the line as a
// whole, on which `insert_spaces` decides, say little on a line as short as a number. Runs once the context rules
// have settled which glyphs are marks and digits; doubtful gaps stay as they were. A mark that stands wholly under a
// digit beside it, as the piece that wear broke off the foot of a "3", is no mark of the number, and goes.
void space_numbers_by_their_marks(RecognizerContext& context);

}  // namespace pg::ocr::script
