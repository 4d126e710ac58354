#pragma once

#include "ocr/script/complex/devanagari/segment/segment_line.h"

namespace pg::ocr::script::devanagari {

// A stretch of a word between two gaps of its head line, while the parts that hang from it are made into glyphs.
struct WordPiece {
    SegmentLine& line;
    const Segment& piece;  // has a path; the parts have its label
    Segment* predecessor;  // the letter before it, if any
    Segments parts;        // from left to right

    int thickness() const { return piece.headline_thickness; }
    bool holds(int x, int y) const { return line.holds(piece, x, y); }
    Segment new_part(const GlyphBox& box, SegmentKind kind) const;
    // The lowest row of a part that belongs to the body of a letter.
    int body_floor(const GlyphBox& part) const {
        return std::max(part.top + thickness() - line.body_height, part.bottom);
    }
    // The row up to which the head line over these columns has ink.
    int headline_top(int left, int right) const;
};

// The column at which a wide part falls into two letters.
std::optional<int> find_part_cut(const WordPiece& word, const GlyphBox& part);

// Tells stems from letters, finds the body and what hangs below it, and raises the part over the head line.
void analyse_part(WordPiece& word, SegmentAt part);
// Gives each mark above the head line to the part on which it stands.
void attach_upper_marks(WordPiece& word);
// Shares the bare head line out between the parts.
void tile_parts(WordPiece& word);
// Merges parts that overlap, and joins stems to their letters.
void settle_parts(WordPiece& word);

// Whether nearly all the rows of `region` cross one narrow stroke that does not bend.
bool is_straight_stem(const SegmentLine& line, const Segment& node, const GlyphBox& region, int thickness);
// The same, less strictly, for a node without a head line.
bool is_bare_stroke(const SegmentLine& line, const Segment& node);

}  // namespace pg::ocr::script::devanagari
