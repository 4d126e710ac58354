/*
 * Tells whether two lines are one printed line by counting how many pieces of one fit the
 * characters of the other. The band's script class picks the test and the size; the general test
 * takes each piece of the shorter line, pairs it with the pieces that share a column with it, and
 * judges each pair by its joint height against the size. A piece that shares no column is compared
 * with its neighbours instead. Pieces must be sorted by left edge, because the scans stop at the
 * first one out of reach.
 */
#include "ocr/region/grouping/stacked_lines.h"

#include <algorithm>

namespace pg::ocr::region {
namespace {

using enum ScriptClass;

// Match ends the search for a piece, while MatchAndGoOn counts and lets the following pieces in
// its columns count as well.
enum class Verdict {
    Nothing,
    Match,
    MatchAndGoOn,  // the piece may count again with the next one
};

constexpr Verdict match_if(bool condition) {
    return condition ? Verdict::Match : Verdict::Nothing;
}

bool is_narrow(const Piece& piece) {
    return 19 * piece.width() < 10 * piece.height();
}

// Either piece may be the dot, so both ways round are tried. For Arabic, anything taller than the
// dot will do as its stem.
bool is_dot_and_stem(const Stack& stack, ScriptClass rules) {
    if (rules == Japanese) return stack.is_dot_by_a_stroke();
    const auto is_dot_of = [=](const Piece& dot, const Piece& stem) {
        if (rules == Arabic) return dot.height() <= 10 && dot.width() <= 9 && stem.height() > dot.height();
        return dot.fits_in(9) && is_narrow(stem);
    };
    return stack.is_close() && (is_dot_of(stack.piece, stack.other) || is_dot_of(stack.other, stack.piece));
}

// With size 40, a letter of 30, a gap of 12 and a joint height of 47, a small piece below the
// letter passes, but the same piece above it is a stray dot, because the gap is over 10.
bool is_arabic_letter_and_mark(const Stack& stack, int size) {
    const int letter = stack.other.height();
    if (size < 2 * stack.gap) return false;
    if (stack.gap < 7) return true;
    const bool compact = 12 * size >= 10 * stack.height || 2 * size >= 3 * letter;
    const bool stray_dot = stack.gap > 10 && stack.piece.fits_in(14) && stack.other.top < stack.piece.bottom;
    return compact && (2 * letter >= stack.height || size >= 3 * letter) && !stray_dot;
}

// Together they are hardly taller than a character.
Verdict judge_compact(const Stack& stack, int size, ScriptClass rules, bool alone) {
    if (stack.gap < 6 || is_dot_and_stem(stack, rules) || (rules == Japanese && alone && stack.is_two_bars()))
        return Verdict::Match;
    // The reference shows where the rows of the other line run. Once the pair is level with its
    // top or bottom, that branch decides alone and the later tests are not tried.
    if (const Piece* character = stack.reference(size)) {
        if (stack.is_small_and_within(*character)) return Verdict::Match;
        if (stack.aligns_at_top(*character) || stack.aligns_at_bottom(*character))
            return match_if(rules == Arabic ? is_arabic_letter_and_mark(stack, size) : !stack.is_two_characters(size));
        if (stack.is_enclosed_by(*character, size)) return Verdict::Match;
    }
    if (!stack.has_character_around(size, 12)) return Verdict::Nothing;
    return rules == Japanese ? Verdict::Match : Verdict::MatchAndGoOn;
}

// With size 40, a joint height up to 51 is judged as compact. From 52, Japanese allows only a dot
// by a stroke, up to 71, and the others except Arabic only a dot over a narrow stem, up to 55.
Verdict judge(const Stack& stack, int size, ScriptClass rules, bool alone) {
    if (10 * stack.height < 13 * size) return judge_compact(stack, size, rules, alone);
    if (rules == Japanese) return match_if(10 * stack.height < 18 * size && stack.is_dot_by_a_stroke());

    const auto is_dot_over = [](const Piece& dot, const Piece& stem) {
        return dot.fits_in(9) && is_narrow(stem) && 3 * (dot.bottom - stem.top) < stem.height();
    };
    return match_if(rules != Arabic && 10 * stack.height < 14 * size && stack.is_close() &&
                    (is_dot_over(stack.piece, stack.other) || is_dot_over(stack.other, stack.piece)));
}

// For a piece that stands over nothing.
bool is_beside_a_character(const Piece& piece, const Line& line, int size) {
    const auto is_character = [=](const Piece& other) { return 10 * other.height() < 15 * size; };
    // The neighbours on both sides may be missing at the ends of the line, hence the null checks
    // below.
    const int left = left_neighbour(piece, line);
    for (const Piece* neighbour : {line.find(left), line.find(left + 1)})
        if (neighbour && is_character(*neighbour) && gap_y(piece, *neighbour) < 0) return true;
    // Small pieces may look further, up to two sizes away. Specks may also stand up to five rows
    // off the character's rows, while larger pieces must share more than one row with it.
    return 2 * piece.height() < size && any_nearby(piece, line, left, 2 * size, [&](const Piece& other) {
               return is_character(other) && gap_y(piece, other) < (piece.fits_in(9) ? 6 : 0);
           });
}

}  // namespace

// A dot that is not wholly above the stroke must be within six rows of it. One above may be
// further off, up to half the stroke's height and at most 14 rows, but must then be nearly square.
bool Stack::is_dot_by_a_stroke() const {
    const auto is_dot_by = [&](const Piece& dot, const Piece& stroke) {
        if (!dot.fits_in(9) || stroke.height() <= 15) return false;
        if (stroke.top >= dot.bottom) return gap < 7;
        return gap < std::min(stroke.height() / 2, 15) && std::abs(dot.width() - dot.height()) <= 3;
    };
    return is_close() && (is_dot_by(piece, other) || is_dot_by(other, piece));
}

// The order matters: `piece` must be the shorter bar. Bars 30 and 40 wide, 4 and 5 high, pass with
// a joint height of 30, since 360 is less than 400.
bool Stack::is_two_bars() const {
    return 3 * piece.height() < piece.width() && 3 * other.height() < other.width() && piece.width() < other.width() &&
           other.width() < 2 * piece.width() && 12 * height < 10 * joint.width();
}

// Takes the nearest piece over two thirds of the size on each side, within two sizes, and prefers
// the one whose height is closer to the size. With size 30, heights of 24 before and 33 after give
// the one after; a tie gives the one before. Null when neither side has one.
const Piece* Stack::reference(int size) const {
    const Piece *before = nullptr, *after = nullptr;
    const auto is_full = [=](const Piece& one) { return 3 * one.height() > 2 * size; };
    for (int i = index - 1; !before && i >= 0 && line.pieces[i].right >= piece.left - 2 * size; --i)
        if (is_full(line.pieces[i])) before = &line.pieces[i];
    for (int i = index + 1; !after && i < line.count() && line.pieces[i].left <= piece.right + 2 * size; ++i)
        if (is_full(line.pieces[i])) after = &line.pieces[i];
    return after && (!before || std::abs(after->height() - size) < std::abs(before->height() - size)) ? after : before;
}

bool Stack::is_enclosed_by(const Piece& character, int size) const {
    return character.bottom < joint.bottom && joint.top < character.top && height < size &&
           character.height() < size + 3;
}

// The forward scan starts at `index`, so `other` itself may be the character that holds both
// pieces.
bool Stack::has_character_around(int size, int tenths) const {
    return piece.height() < size && any_nearby(piece, line, index - 1, 3 * size, [&](const Piece& character) {
               return 10 * character.height() < tenths * size && lies_within(character);
           });
}

// Pieces that end before this one starts are not left out, so callers going from 0 to this index
// must still check for a shared column.
int left_neighbour(const Piece& piece, const Line& line) {
    int index = -1;
    while (index + 1 < line.count() && line.pieces[index + 1].left <= piece.right) ++index;
    return index;
}

// The answer can exceed the number of pieces, since one piece may score with several. A piece that
// shares a column but matches nothing there is not tried against its neighbours.
int count_stacked_matches(const Pieces& pieces, const Line& line, int size, ScriptClass rules, bool alone) {
    int matches = 0;
    for (const Piece& piece : pieces) {
        bool stacked = false;
        for (int i = 0, last = left_neighbour(piece, line); i <= last; ++i) {
            if (!share_a_column(piece, line.pieces[i])) continue;
            stacked = true;
            const Verdict verdict = judge(Stack(piece, line, i), size, rules, alone);
            matches += verdict != Verdict::Nothing;
            if (verdict == Verdict::Match) break;
        }
        if (!stacked) matches += is_beside_a_character(piece, line, size);
    }
    return matches;
}

// Exactly half is not enough: of four pieces, three matches are needed. When the counts are equal,
// y is taken as the shorter line.
bool most_pieces_stacked(const Band& band, const LineStats& x, const LineStats& y, int size) {
    const LineStats &shorter = x.count < y.count ? x : y, &longer = x.count < y.count ? y : x;
    return shorter.count <
           2 * count_stacked_matches(shorter.pieces, longer.line, size, band.script, shorter.count == 1);
}

// Every script class that reaches this needs a row in the table, because the result of the search
// is used without a check.
bool lines_are_stacked(const Band& band, const LineStats& x, const LineStats& y) {
    struct Rules {
        ScriptClass script;
        bool (*test)(const Band&, const LineStats&, const LineStats&, int size);
        // From this height up, the band's character height, measured over all its lines, is the size in place of the
        // two lines' own; 0 never.
        int measured_size_from = 0;
    };
    // The rules of each script class.
    // clang-format off
    static constexpr Rules kRules[] = {
        {General,    most_pieces_stacked},
        {Japanese,   most_pieces_stacked},
        {Korean,     most_pieces_stacked},
        {Arabic,     arabic_lines_stacked},
        {Thai,       thai_lines_stacked},
        {Devanagari, devanagari_lines_stacked, 26},
    };
    // clang-format on
    const Rules& rules = *std::ranges::find(kRules, band.script, &Rules::script);
    const bool measured = rules.measured_size_from > 0 && band.char_height >= rules.measured_size_from;
    return rules.test(band, x, y, measured ? band.char_height : std::max(x.height, y.height));
}

}  // namespace pg::ocr::region
