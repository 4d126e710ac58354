// The stacked-lines tests of Thai and Devanagari, whose letters may be twice as tall with their marks.

#include <algorithm>

#include "ocr/region/grouping/marks.h"
#include "ocr/region/grouping/stacked_lines.h"

namespace pg::ocr::region {
namespace {

// What the rules of both scripts work with.
struct Rules {
    // Whether the stack's own piece, or the other line's, reaches beyond its neighbours.
    bool sits_low(const Stack& stack, const Piece& one, int unit) const {
        return sitsLow(band, line_of(stack, one), one, unit);
    }
    bool sits_high(const Stack& stack, const Piece& one, int unit) const {
        return sitsHigh(band, line_of(stack, one), one, unit);
    }
    // Compares addresses, so `one` must be a reference to a piece of the stack itself; a copy
    // would be taken for one from the own line.
    const Line& line_of(const Stack& stack, const Piece& one) const {
        return &one == &stack.other ? stack.line : own_line;
    }

    // A small piece that is level with a letter nearby, of fewer than `tallest` tenths of the size, or just above one.
    bool is_mark_beside(const Piece& piece, const Line& line, int left, int reach, int tallest) const {
        // With size 30, only pieces up to 17 high count. A raised mark must also be upright, over
        // 10 high and less than a size away from a neighbour, and may then stand up to five rows
        // above the letter.
        if (10 * piece.height() >= 6 * size) return false;
        const auto is_near = [&](const Piece* other) { return other && gap_x(piece, *other) < size; };
        const bool raised_mark = 10 * piece.width() < 6 * size && piece.height() > 10 &&
                                 7 * piece.width() < 10 * piece.height() &&
                                 (is_near(line.find(left)) || is_near(line.find(left + 1)));
        return any_nearby(piece, line, left, reach, [&](const Piece& other) {
            const int gap = gap_y(piece, other);
            const bool just_above = raised_mark && centre_y(other) < piece.bottom && 10 * gap < 2 * size;
            return 10 * other.height() < tallest * size && (gap < (piece.fits_in(9) ? 6 : 0) || just_above);
        });
    }

    // The order of these fields matters, as enough_pieces_belong fills them by position.
    const Band& band;
    const Line& own_line;
    const int size;
    int count;  // of the pieces that are being judged
};

// Marks can double the height of a Thai letter, so pairs too tall for the compact tests may still
// match as a letter with a mark.
struct ThaiRules : Rules {
    bool match(const Stack& stack) const {
        const int taller = std::max(stack.piece.height(), stack.other.height());
        // In tenths of the size, by the taller piece. With size 30, a taller piece of 14 gives a
        // limit of 36, one of 30 gives 54 and one of 46 gives 48. From twice the size up, the pair
        // can never be compact.
        const int limit = taller >= 2 * size ? 10 : 10 * taller >= 15 * size ? 16 : 2 * taller < size ? 12 : 18;
        if (10 * stack.height < limit * size) return match_compact(stack);
        if (!is_within_reach(band, stack.piece, stack.other, size)) return false;

        const int upper = stack.upper.height(), lower = stack.lower.height();
        // The letter must be over half the size. A mark above may be up to a fifth taller than its
        // letter, but one below at most four fifths of it.
        const bool mark_above = size < 2 * lower && 12 * lower >= 10 * upper,
                   mark_below = size < 2 * upper && 8 * upper >= 10 * lower;
        if (10 * stack.height < 24 * size && (mark_above || mark_below)) return true;

        // A further mark on a run of letters that has marks on its other side.
        const int other = stack.other.height();
        // With size 30, this goes on only for up to three judged pieces, a joint height up to 85,
        // and another piece at least 40 wide and 49 to 71 high.
        if (count > 3 || 100 * stack.height >= 285 * size || 10 * stack.other.width() <= 13 * size ||
            10 * other <= 16 * size || 10 * other >= 24 * size)
            return false;
        // The new mark goes on the side that is still free: above when the lower piece already
        // reaches low, below when the upper one already reaches high.
        return (size < 2 * lower && 9 * size >= 10 * upper && sits_low(stack, stack.lower, band.char_height)) ||
               (size < 2 * upper && 7 * size >= 10 * lower && sits_high(stack, stack.upper, band.char_height));
    }

    bool match_compact(const Stack& stack) const {
        if (stack.gap < 6 || stack.is_dot_by_a_stroke() || (count == 1 && stack.is_two_bars())) return true;
        if (10 * lesser_height(stack.piece, stack.other) <= 8 * size &&
            is_within_reach(band, stack.piece, stack.other, size))
            return true;
        if (const Piece* character = stack.reference(size)) {
            if (stack.is_small_and_within(*character)) return true;
            // Only the outer edge on the piece's own side is compared: the top when it is the
            // upper one, the bottom when it is the lower.
            if (stack.piece_is_upper ? stack.aligns_at_top(*character) : stack.aligns_at_bottom(*character))
                return !stack.is_two_characters(size);
            if (stack.is_enclosed_by(*character, size)) return true;
        }
        // The character around may be up to 2.4 sizes high, since it may carry marks of its own.
        return stack.has_character_around(size, 24);
    }

    bool match_beside(const Piece& piece, const Line& line, int left) const {
        for (const Piece* other : {line.find(left), line.find(left + 1)})
            if (other && 10 * other->height() < 24 * size && gap_y(piece, *other) < 0) return true;
        return is_mark_beside(piece, line, left, 2 * size, 24);
    }
};

// Devanagari pairs go by joint height through three tests, for no mark, one mark and a second
// mark, with two fallbacks that hold at any of those heights.
struct DevaRules : Rules {
    bool match(const Stack& stack) const {
        if (10 * stack.height >= 23 * size) return false;
        // With size 30, up to 47 is compact, up to 62 allows one mark and up to 68 a second one.
        const bool by_shape = 10 * stack.height < 16 * size   ? match_compact(stack)
                              : 10 * stack.height < 21 * size ? match_one_mark(stack)
                                                              : match_second_mark(stack);
        // A negative gap is an overlap: more than half of the lesser height is enough whatever the
        // shapes.
        return by_shape || 2 * -stack.gap > lesser_height(stack.piece, stack.other) || is_lone_dot_above(stack);
    }

    bool match_beside(const Piece& piece, const Line& line, int left) const {
        for (const Piece* other : {line.find(left), line.find(left + 1)}) {
            const bool is_letter = other && 10 * other->height() > 6 * size && 10 * other->height() < 21 * size;
            // More than half of the piece's height must lie in the letter's rows.
            if (is_letter && gap_x(piece, *other) <= 5 * size && piece.height() < 2 * overlap_y(piece, *other))
                return true;
        }
        return is_mark_beside(piece, line, left, 5 * size, 21);
    }

private:
    bool is_mark(const Piece& piece) const { return 10 * piece.height() < 6 * size; }
    // With size 30, a mark is at most 17 high, and a mark of 12 needs a letter of at least 19.
    bool carries(const Piece& letter, const Piece& mark) const {
        return is_mark(mark) && 2 * letter.height() > size && 2 * letter.height() > 3 * mark.height();
    }
    static bool is_round(const Piece& piece) {
        return 10 * std::max(piece.width(), piece.height()) < 15 * std::min(piece.width(), piece.height());
    }

    // What looks like a mark at the band's edge may be all that shows of the next line.
    bool is_near(const Stack& stack) const {
        const auto is_stub = [&](const Piece& stub, const Piece& other) {
            return 2 * stub.height() < size && stack.gap >= 1 && 10 * other.height() > 6 * size;
        };
        // Row 0 is the band's bottom and `height` - 1 its top. A low piece that touches either
        // edge and stands clear of a letter is not taken for its mark.
        return 100 * stack.gap < 25 * size && !(stack.lower.bottom == 0 && is_stub(stack.lower, stack.upper)) &&
               !(stack.upper.top == band.height - 1 && is_stub(stack.upper, stack.lower));
    }

    // Punctuation on the base line, over something of the line below.
    bool is_punctuation_over_next_line(const Stack& stack) const {
        const Line& line = line_of(stack, stack.upper);
        // The index comes from the address, so the upper piece must be an element of that line's
        // own vector. Null when it is the first piece.
        const Piece* before = line.find(static_cast<int>(&stack.upper - line.pieces.data()) - 1);
        return 2 * std::max(stack.upper.width(), stack.upper.height()) < size && before &&
               10 * before->height() > 6 * size && 2 * stack.upper.top < before->top + before->bottom &&
               stack.lower.top < before->bottom;
    }

    // The roles are fixed: the lone piece of the shorter line is the comma and the other line has
    // the dot. At least part of the comma, over a fifth of its height, must share rows with the
    // character beside it.
    bool is_semicolon(const Stack& stack, const Piece& character) const {
        const Piece &comma = stack.piece, &dot = stack.other;
        return count == 1 && 15 * comma.width() < 10 * comma.height() && is_mark(comma) && comma.top < dot.bottom &&
               2 * comma.height() < 10 * overlap_y(comma, character) && dot.top < character.top &&
               10 * dot.height() < 6 * comma.height() && is_round(dot);
    }

    bool match_compact(const Stack& stack) const {
        const bool has_mark = is_mark(stack.piece) || is_mark(stack.other);
        // Punctuation is kept only from these shortcuts; it can still match by the reference
        // character below.
        if (!is_punctuation_over_next_line(stack) &&
            (stack.gap < 6 || stack.is_dot_by_a_stroke() || (has_mark && is_near(stack))))
            return true;
        if (count == 1 && stack.is_two_bars()) return true;
        if (const Piece* character = stack.reference(size)) {
            if (stack.is_small_and_within(*character) || is_semicolon(stack, *character)) return true;
            if (stack.aligns_at_top(*character) || stack.aligns_at_bottom(*character))
                return !stack.is_two_characters(size);
            if (stack.is_enclosed_by(*character, size)) return true;
        }
        return stack.has_character_around(size, 21);
    }

    bool match_one_mark(const Stack& stack) const {
        const Piece &upper = stack.upper, &lower = stack.lower;
        return is_near(stack) &&
               ((carries(upper, lower) && (10 * lower.width() < 8 * size || lower.bottom >= upper.bottom)) ||
                (carries(lower, upper) && upper.width() < size));
    }

    bool match_second_mark(const Stack& stack) const {
        const Piece &upper = stack.upper, &lower = stack.lower;
        // Here the upper piece already reaches beyond its neighbours on both sides, so the lower
        // must all but touch it, within a twentieth of the size.
        if (carries(upper, lower) && 20 * stack.gap < size && sits_high(stack, upper, size) &&
            sits_low(stack, upper, size))
            return true;
        // The head line must be at the very top of the lower piece, so no mark is there yet. With
        // size 30, a piece 50 high needs its head line at 48 or more. Without one the row is 0,
        // and the test fails.
        return 10 * lower.height() > 16 * size && 2 * upper.height() < size && 10 * upper.width() < 8 * size &&
               is_near(stack) && 10 * std::abs(lower.height() - headline_row(band, lower)) < size;
    }

    // For a line of one piece only: a small round dot over a letter that does not yet reach above
    // its neighbours.
    bool is_lone_dot_above(const Stack& stack) const {
        const Piece &dot = stack.piece, &letter = stack.other;
        return 10 * stack.height < 21 * size && count == 1 && letter.top < dot.bottom && 100 * stack.gap < 28 * size &&
               2 * dot.height() < size && 8 * size < 10 * letter.height() && is_round(dot) &&
               2 * dot.height() < 10 * overlap_y(dot, stack.line.box) && !sits_high(stack, letter, size);
    }
};

// ScriptRules is bound at compile time, so a new script needs its own `match` and `match_beside`,
// not virtual ones. The first stack that matches settles the piece.
template <typename ScriptRules>
bool belongs(const ScriptRules& rules, const Piece& piece, const Line& line) {
    const int left = left_neighbour(piece, line);
    int last_stacked = -1;
    for (int i = 0; i <= left; ++i) {
        if (!share_a_column(piece, line.pieces[i])) continue;
        if (rules.match(Stack(piece, line, i))) return true;
        last_stacked = i;
    }
    // A piece that shares a column but fits none of those stacks is not tried against its
    // neighbours, except over a speck.
    if (last_stacked < 0) return rules.match_beside(piece, line, left);
    // A speck does not keep a letter out of its line.
    const bool over_a_speck = line.pieces[last_stacked].fits_in(9) && 10 * piece.height() > 6 * rules.size;
    // One less than the speck's index makes the neighbours tried the piece before the speck and
    // the speck itself.
    return over_a_speck && rules.match_beside(piece, line, last_stacked - 1);
}

// A quarter of the shorter line's pieces is enough, specks counted or not.
template <typename ScriptRules>
bool enough_pieces_belong(const Band& band, const LineStats& x, const LineStats& y, int size) {
    const LineStats &shorter = x.count < y.count ? x : y, &longer = x.count < y.count ? y : x;
    ScriptRules rules{{band, shorter.line, size, shorter.count}};
    int matched = 0, specks = 0, matched_specks = 0;
    for (const Piece& piece : shorter.pieces) {
        // Such wide pieces neither match nor count. The count drops during the walk, so tests for
        // a lone piece see the lower value only for the pieces that come after.
        if (piece.width() > 3 * std::max(x.height, y.height)) {
            --rules.count;
            continue;
        }
        const bool match = belongs(rules, piece, longer.line);
        matched += match;
        specks += piece.fits_in(10);
        matched_specks += match && piece.fits_in(10);
    }
    // Of eight pieces, five of them specks, one matched letter falls short of a quarter at first,
    // but passes among the three that are not specks. The checks for above zero keep out a line
    // with nothing left to count.
    return (matched > 0 && 4 * matched >= rules.count) ||
           (matched > matched_specks && 4 * (matched - matched_specks) >= rules.count - specks);
}

}  // namespace

bool thai_lines_stacked(const Band& band, const LineStats& x, const LineStats& y, int size) {
    return enough_pieces_belong<ThaiRules>(band, x, y, size);
}

bool devanagari_lines_stacked(const Band& band, const LineStats& x, const LineStats& y, int size) {
    return enough_pieces_belong<DevaRules>(band, x, y, size);
}

}  // namespace pg::ocr::region
