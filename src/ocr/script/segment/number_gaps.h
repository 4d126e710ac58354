#pragma once

#include "ocr/script/classify/recognizer_context.h"

// The spaces between the digits of a number are decided here. `insert_spaces` makes the first guess from the gaps of
// the whole line, where a "1" and a stroke beside a digit part no word (word_gaps.cpp); once the context rules have
// settled which glyphs are digits and marks, `space_numbers_by_their_marks` gives the verdict by the digits' pitch and
// their marks; the late rules that drop superfluous spaces (line_trimming.h) leave a space between digits to
// `is_white_of_a_one`.
namespace pg::ocr::script {

// A comma or a point between digits is followed by a space exactly when the white after it is wider than the white
// before it by a good part of a space: "6,0" and "1,326" are one number, "12, 15" a list. Digits stand on a pitch, and
// a space between two of them widens the step from one to the next: "17 000" against "17000". The gaps of the line as a
// whole, on which `insert_spaces` decides, say little on a line as short as a number. Runs once the context rules
// have settled which glyphs are marks and digits; doubtful gaps stay as they were. A mark that stands wholly under a
// digit beside it, as the piece that wear broke off the foot of a "3", is no mark of the number, and goes.
void space_numbers_by_their_marks(RecognizerContext& context);

// Whether a space `space_width` columns wide between two glyphs of a number is the white a "1" carries in its cell
// rather than a gap: it is narrower than half the digits' `height`, and one side reads "1" with a digit on the other.
// With `across_points`, a point may stand between the "1" and that digit ("1.5" printed "1 .5").
bool is_white_of_a_one(const GlyphNode& left, const GlyphNode& right, int space_width, int height, bool across_points);

}  // namespace pg::ocr::script
