#pragma once

#include "ocr/script/complex/arabic/arabic_line.h"

// The passes of the segmenter, in the order in which they run. One that answers false has found the line full.
namespace pg::ocr::script::arabic {

// Tells letters, which are still whole connected groups, from marks.
void mark_small_nodes(ArabicLine& line);
// Also gives each letter the tops and bottoms of its columns.
void measure_stroke_width(ArabicLine& line);
// Gives each column of each letter its baseline, which follows a tilted or bent line.
void trace_baseline(ArabicLine& line);
void measure_stroke_heights(ArabicLine& line);

// Parts groups that touch by a mere thread of ink.
bool cut_thin_joints(ArabicLine& line);
bool insert_gap_nodes(ArabicLine& line);
// Cuts each group into letters where only the joining stroke is left, and drops that stroke.
bool split_letters(ArabicLine& line);
void measure_marks(ArabicLine& line);
// Puts each mark after the last letter that starts to its left.
void order_marks(ArabicLine& line);
void describe_shapes(ArabicLine& line);
void estimate_letter_height(ArabicLine& line);

void attach_marks(ArabicLine& line);
// Letters that are too small or far off the line, and marks that are too far from their letters.
bool drop_stray_glyphs(ArabicLine& line);
// Whether the letter is one that drop_stray_glyphs drops.
bool is_stray_letter(const ArabicLine& line, const GlyphNode& letter);
// Gives a letter the dot that the tail of its neighbour has run into.
bool detach_overlaps(ArabicLine& line);
// Settles the count and the side of each letter's marks.
void regroup_marks(ArabicLine& line);
// Joins again the teeth of seen and sheen, and the tooth and loop of sad and dad.
void merge_seen_teeth(ArabicLine& line);
void merge_quotes_and_pairs(ArabicLine& line);
void cut_glyph_bitmaps(ArabicLine& line);
void drop_marks(ArabicLine& line);

// `first` absorbs the letters after it up to `last`, with their marks.
void merge_letters(ArabicLine& line, GlyphNode& first, GlyphNode& last);

enum class Direction { Rows, Columns };

// The rows or columns of `area` that meet the node's ink twice in runs of two pixels or more, or three times at all.
int count_crossed_lines(const ArabicLine& line, const GlyphNode& node, const GlyphBox& area, Direction direction,
                        int runs);

}  // namespace pg::ocr::script::arabic
