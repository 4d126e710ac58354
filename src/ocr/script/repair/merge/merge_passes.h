#pragma once

#include "ocr/script/classify/recognizer_context.h"

// The passes that put together what the components left apart. They run while the readings are still classes, and
// leave alone the words that the word list accepts. A trial that cannot be classified ends its pass.
namespace pg::ocr::script {

// Joins two or three neighbours that read better as one: the strokes of a broken "w", a stem and its dot, the ticks of
// a double quote.
void lexicon_merge_split(RecognizerContext& context);

// Joins two neighbours where that makes the word a known one.
void join_pairs_into_known_words(RecognizerContext& context);

// Joins the pieces of the letters of a word that fell apart in several places, where the word list then knows the
// word.
void join_pieces_into_known_words(RecognizerContext& context);

// Joins the pieces of the digits of a number that fell apart, where the number then reads as runs of digits parted
// by single points or commas. A letter read well stays as it is; digits, signs and pieces read poorly may change.
void join_pieces_into_numbers(RecognizerContext& context);

// English: joins bare strokes into the "n", "m" or "h" that they were.
void join_strokes_into_letters(RecognizerContext& context);

// Takes a speck off a poorly read glyph that was given it as a dot or an accent.
void retest_poor_glyphs(RecognizerContext& context);

// Vietnamese: joins a tone mark that was read as an apostrophe or a comma to the circumflex vowel beside it.
void join_tone_marks_to_circumflexes(RecognizerContext& context);

// Vietnamese: turns an "o" into the "a" with the same marks when its body is not symmetric.
void reread_lopsided_o_as_a(RecognizerContext& context);

}  // namespace pg::ocr::script
