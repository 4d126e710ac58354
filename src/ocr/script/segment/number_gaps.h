#pragma once

#include "ocr/script/classify/recognizer_context.h"

// Every rule by which the passes of the alphabetic scripts judge the gap between the digits of a number stands here.
// Three passes space a line at three times, and each asks this file with what it knows then; none of them judges a gap
// between digits by a rule of its own.
//
// - `insert_spaces` (word_gaps.h), right after the glyphs are first read (and for Vietnamese once more, as
//   `reinsert_spaces`, after its merges), guesses each word gap from the gaps of the whole line, and asks
//   `is_white_beside_a_stroke` whether a gap that it would take for a word gap is the white that a "1" carries inside a
//   number: then it sets no space there.
// - `space_numbers_by_their_marks`, once the context rules have settled which glyphs are digits and marks, gives the
//   verdict on each gap between digits and around their marks, by the digits' pitch and the white beside the marks: it
//   removes spaces and adds them. This is the one pass that decides a number's spaces on what the number shows.
// - The late passes that drop superfluous spaces (`neighbour_category_rule` and, for Vietnamese,
//   `drop_narrow_spaces_in_numbers`, line_trimming.h) ask `is_white_of_a_one` of a space between digits, and drop
//   only the narrow spaces beside a "1" that the verdict left; no other rule of theirs drops a space between two
//   digits (a space before a point or a comma goes wherever it stands, in a number as in a sentence).
//
// Other passes change the glyphs around a space (they split, join and reread glyphs, or take a narrow hyphen for a
// space) and one removes every space of what it takes for a web address, but none judges a gap between digits. The
// scripts of complex/ space their lines by segmenters of their own and ask none of this; Devanagari's word spacing
// keeps a stroke rule of its kind, by its own measures of a number.
namespace pg::ocr::script {

// The word that a gap would end, as `insert_spaces` has walked it.
struct WordBeforeGap {
    int glyphs = 0;       // leaving out the word's first glyph, except at the start of the line
    int digit_likes = 0;  // of those, the glyphs whose first reading has the shape of a digit

    void add(const GlyphNode& glyph);
};

// What `insert_spaces` knows of a gap that the line's thresholds would take for a word gap.
struct GapOnTheLine {
    int columns = 0;  // of white, past the ink of the word before it
    int lower = 0;    // the line's thresholds: a gap up to `lower` lies inside a word, one beyond `upper` between words
    int upper = 0;
    bool capital_may_follow = false;  // English: a capital across a wide gap starts a word even beside a stroke
};

// Whether that gap between `left` and `right` is the white beside a stroke inside a number instead. A "1" is as wide
// as the other digits with its white, and a stroke ("1", or a "7" or italic "J" as narrow) beside a digit, or beside a
// glyph read poorly in a word that is half digits, stands in a number. Two strokes are no number by themselves where
// the word before them is mostly letters: broken type leaves strokes of "d" and "k" in "and kerosene". Where a capital
// may follow, a capital across a gap wider than the middle of the thresholds is no part of a number, nor is a sign
// read as poorly as the pieces of a broken capital are.
bool is_white_beside_a_stroke(const RecognizerContext& context, const GlyphNode& left, const GlyphNode& right,
                              const GapOnTheLine& gap, const WordBeforeGap& word);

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
