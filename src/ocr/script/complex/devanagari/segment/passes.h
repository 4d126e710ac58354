#pragma once

#include "ocr/script/complex/devanagari/segment/segment_line.h"

// The segmenter's passes, in the order in which they run.
namespace pg::ocr::script::devanagari {

// Sets aside the components that are too small to carry a head line.
void mark_small_nodes(SegmentLine& line);
// The line's `thickness`. False when it has no head line of at least three pixels.
bool estimate_headline_thickness(SegmentLine& line);
void node_headline_thickness(SegmentLine& line);
void node_stem_width(SegmentLine& line);
// Joins the strokes that have come loose inside a word.
void merge_nested_components(SegmentLine& line);

// Cuts the words where the head line runs on alone.
void cut_at_headline_gaps(SegmentLine& line);

void fit_headline_paths(SegmentLine& line);
void estimate_body_height(SegmentLine& line);
// Drops the paths of segments that are too low or too tall for a letter.
void check_headline_paths(SegmentLine& line);
// Levels a path that is at odds with those of its neighbours.
void align_headline_paths(SegmentLine& line);
void drop_specks(SegmentLine& line);

// Makes a glyph of each letter that hangs from the head line, with its marks and the stem that follows it.
void split_below_headline(SegmentLine& line);

// Undoes the cuts that took a letter's own stem from it.
void recheck_cut_pieces(SegmentLine& line);
// Joins each sign I to the letter after it.
void attach_side_marks(SegmentLine& line);
void join_small_followers(SegmentLine& line);
// Gives every glyph a label of its own.
void relabel_glyphs(SegmentLine& line);
// Joins loose marks to the glyph that they stand over or under.
void merge_fragments(SegmentLine& line);
// Joins the dots of ":", "!" and "?".
void merge_dots(SegmentLine& line);
// Shares out the marks of two syllables that have run together.
void split_upper_marks(SegmentLine& line);

}  // namespace pg::ocr::script::devanagari
