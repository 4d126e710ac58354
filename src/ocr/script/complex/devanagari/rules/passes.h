#pragma once

#include "ocr/script/classify/recognizer_context.h"

// The passes over a line whose glyphs have been classified, in the order in which they run.
// `letter_height` is that of the SegmentedLine.
namespace pg::ocr::script::devanagari {

// Cuts and joins neighbouring glyphs where the result reads clearly better.
void regroup_poor_glyphs(RecognizerContext& context, int letter_height);

// Joins the halves of letters, and the pieces of question marks, that worn print broke before the word gaps are found,
// and gives a speck that lies within a letter, and reads as a full stop or a dash, back to that letter. False when a
// joined letter cannot be classified.
bool give_pieces_to_letters(RecognizerContext& context, int letter_height);

// Puts a space node into every word gap.
void insert_word_spaces(RecognizerContext& context);

// Joins the pieces of letters that the segmenter took apart, and pairs of dandas or quotes.
// False when a joined glyph cannot be classified.
bool merge_glyph_pairs(RecognizerContext& context, int letter_height);

// Settles strokes, rings and marks by the script and the kind of their neighbours.
void resolve_lookalikes(RecognizerContext& context);

void apply_sequence_alternatives(RecognizerContext& context);
void apply_half_form_alternatives(RecognizerContext& context);

// Checks the dots and the telling strokes of a syllable against its picture.
void apply_sequence_rules(RecognizerContext& context);

// Tries the other readings of doubtful glyphs in words that are not listed.
void word_pass(RecognizerContext& context);

// Tells the visarga from the colon.
void word_correction_pass(RecognizerContext& context);

}  // namespace pg::ocr::script::devanagari
