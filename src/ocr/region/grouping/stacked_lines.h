#pragma once

#include <optional>

#include "ocr/region/grouping/measures.h"

// Whether two lines are parts of one printed line: most pieces of the one stand directly over, under or beside the
// other's characters.
namespace pg::ocr::region {

// The band's script class picks the rules, and the size they measure against: the larger of the two lines' character
// heights, or for Devanagari the band's own once it is measured to be large enough to go by.
bool lines_are_stacked(const Band& band, const LineStats& x, const LineStats& y);

// The rules of the script classes, with `size` the character height. For the classes of square or Latin characters:
// more than half of the pieces of the line with fewer stand over, under or beside the other's characters.
bool most_pieces_stacked(const Band& band, const LineStats& x, const LineStats& y, int size);
// Arabic words sit at different heights, so the lines' boxes are compared first.
bool arabic_lines_stacked(const Band& band, const LineStats& x, const LineStats& y, int size);
// Thai and Devanagari letters may be twice as tall with their marks: a quarter of the pieces is enough.
bool thai_lines_stacked(const Band& band, const LineStats& x, const LineStats& y, int size);
bool devanagari_lines_stacked(const Band& band, const LineStats& x, const LineStats& y, int size);

// How many matches the pieces find in the line by the general rules, as that script class varies them.
// `size` is the character height, and `alone` says that the shorter line is a single piece.
int count_stacked_matches(const Pieces& pieces, const Line& line, int size, ScriptClass rules, bool alone);

// A piece of one line, and the piece of another line that shares a column with it.
struct Stack {
    Stack(const Piece& own, const Line& other_line, int other_index)
        : piece(own), line(other_line), index(other_index), other(other_line.pieces[other_index]) {}

    bool is_close() const { return 10 * gap < 3 * height; }
    // One of the two is a dot, close to a stroke: a voicing mark, or a tone mark.
    bool is_dot_by_a_stroke() const;
    // Two level strokes, as in 二.
    bool is_two_bars() const;

    // The other line's nearby character that tells where its rows are.
    const Piece* reference(int size) const;
    bool lies_within(const Piece& character) const {
        return joint.top < character.top + 5 && character.bottom - 5 < joint.bottom;
    }
    bool is_small_and_within(const Piece& character) const {
        return piece.fits_in(14) && other.fits_in(14) && lies_within(character);
    }
    bool aligns_at_top(const Piece& character) const { return std::abs(joint.top - character.top) < 8; }
    bool aligns_at_bottom(const Piece& character) const { return std::abs(joint.bottom - character.bottom) < 8; }
    bool is_enclosed_by(const Piece& character, int size) const;
    // Too far apart to be one character, since the other is a whole one by itself.
    bool is_two_characters(int size) const {
        return 10 * height > 12 * size && gap > 10 && 2 * size < 3 * other.height();
    }
    // Whether both lie within the rows of some character nearby, of fewer than `tenths` of the size.
    bool has_character_around(int size, int tenths) const;

    const Piece& piece;
    const Line& line;
    const int index;
    const Piece& other;
    const LayoutRect joint = united(piece, other);
    const int height = joint.height();
    const int gap = gap_y(piece, other);
    const bool piece_is_upper = piece.top >= other.top;
    const Piece& upper = piece_is_upper ? piece : other;
    const Piece& lower = piece_is_upper ? other : piece;
};

// The index of the line's last piece that starts no later than this one ends; -1 when there is none.
int left_neighbour(const Piece& piece, const Line& line);

// Whether a piece of the line passes the test, from index `left` backwards and from the next one forwards, as far as
// they lie within `reach` of `piece`.
template <typename Test>
bool any_nearby(const Piece& piece, const Line& line, int left, int reach, Test wanted) {
    for (int i = left; i >= 0 && line.pieces[i].right >= piece.left - reach; --i)
        if (wanted(line.pieces[i])) return true;
    for (int i = left + 1; i < line.count() && line.pieces[i].left <= piece.right + reach; ++i)
        if (wanted(line.pieces[i])) return true;
    return false;
}

}  // namespace pg::ocr::region
