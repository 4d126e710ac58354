/*
 * Tells which letter a mark belongs to and moves it to that letter's line. partial_merge settles
 * on a common size, then lets an Adoption for the longer line judge the shorter line's pieces one
 * by one; that in turn asks sitsLow and sitsHigh whether a letter already reaches beyond its
 * neighbours. lineGap stands apart from this and gives a distance by which lines can be compared.
 * Rows are numbered upward, so a top is the larger number.
 */
#include "ocr/region/grouping/marks.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "ocr/core/mean.h"
#include "ocr/region/grouping/stacked_lines.h"

namespace pg::ocr::region {
namespace {

// `overhang` says how far the piece reaches beyond a neighbour. Nothing when no neighbour tells.
template <typename Overhang>
std::optional<bool> overhangs_neighbours(const Band& band, const Line& line, const Piece& piece, int size,
                                         Overhang overhang) {
    // A piece under 1.2 sizes is too low to hold both a letter and a mark, which settles the
    // question.
    if (10 * piece.height() < 12 * size) return false;
    // The piece must be an element of line.pieces, not a copy, because its index comes from its
    // address.
    const int index = static_cast<int>(&piece - line.pieces.data());
    for (const int step : {-1, 1}) {
        for (int i = index + step; line.find(i) && gap_x(piece, line.pieces[i]) <= 2 * size; i += step) {
            const Piece& other = line.pieces[i];
            const bool at_the_end = step < 0 ? 10 * other.right < band.width : band.in_right_fifth(other);
            if (at_the_end && gap_x(other, line.pieces[i - step]) > size / 2) break;
            if (10 * other.height() < 8 * size || 10 * other.height() >= 24 * size) continue;
            // For a size of 40, 12 rows of overhang mean yes. A neighbour 37 to 43 high with at
            // most 3 rows of difference means no; others leave it to the next one.
            if (10 * overhang(other) >= 3 * size) return true;
            if (10 * std::abs(other.height() - size) < size && 10 * std::abs(overhang(other)) < size) return false;
        }
    }
    return std::nullopt;
}

int own_headline(const Band& band, const Piece& piece) {
    return band.is(ScriptClass::Devanagari) ? headline_row(band, piece) : 0;
}

int sideGap(const LineStats& left, const LineStats& right) {
    int overlap = overlap_y(left.pieces.back(), right.pieces.front());
    if (overlap <= 0) {
        // A facing piece less than half the line's height may be a mark; then the letters behind it tell.
        auto last_letter = left.pieces.rbegin();
        if (2 * last_letter->height() < left.height) {
            last_letter = std::find_if(last_letter, left.pieces.rend(),
                                       [&](const Piece& piece) { return 2 * piece.height() > left.height; });
            if (last_letter == left.pieces.rend()) last_letter = left.pieces.rbegin();
        }
        auto first_letter = right.pieces.begin();
        if (2 * first_letter->height() < right.height) {
            first_letter = std::ranges::find_if(right.pieces,
                                                [&](const Piece& piece) { return 2 * piece.height() > right.height; });
            if (first_letter == right.pieces.end()) first_letter = right.pieces.begin();
        }
        // The best overlap counts, over pairs within two line heights of each other. When no pair
        // is that near, the first overlap stays.
        std::optional<int> closest;
        for (auto a = last_letter; a != left.pieces.rend(); ++a)
            for (auto b = right.pieces.begin(); b != first_letter + 1; ++b)
                if (b->left - a->right <= 2 * std::max(left.height, right.height))
                    closest = std::max(closest.value_or(overlap_y(*a, *b)), overlap_y(*a, *b));
        overlap = closest.value_or(overlap);
    }
    // A shared row outweighs four columns of gap: 20 columns and 6 rows give -4, so the lines
    // count as interlocked.
    return right.pieces.front().left - left.pieces.back().right - 4 * overlap;
}

// The line's piece that stands nearest over or under this one.
const Piece* nearest_stacked(const Piece& piece, const Line& line) {
    const Piece* nearest = nullptr;
    for (const Piece& other : line.pieces)
        if (share_a_column(piece, other) && (!nearest || gap_y(piece, other) < gap_y(piece, *nearest)))
            nearest = &other;
    return nearest;
}

int blank_rows_to(const Piece& piece, const Line& line, const Piece* nearest, int size) {
    int gap = nearest ? gap_y(piece, *nearest) : INT_MAX;
    const int left = left_neighbour(piece, line);
    if (!nearest) {
        for (const Piece* beside : {line.find(left), line.find(left + 1)})
            if (beside) gap = std::min(gap, gap_y(piece, *beside));
    } else if (gap > 1 && 8 * lesser_height(piece, *nearest) < 5 * size) {
        // When either piece is low, under 25 for a size of 40, a piece slightly to the side may be
        // the real neighbour.
        for (const Piece& other : line.pieces)
            if (gap_x(piece, other) <= size) gap = std::min(gap, gap_y(piece, other));
    }
    return gap - 1;
}

struct ColumnGap {
    int mean = 0;
    bool doubtful = false;  // it rests on marks, and on a part of the line only
};

ColumnGap meanColumnGap(const Line& from, const Line& to, int size) {
    Mean gap;
    int marks = 0;
    for (const Piece& piece : from.pieces) {
        if (!share_a_column(piece, to.box)) continue;
        const Piece* nearest = nearest_stacked(piece, to);
        gap.add(blank_rows_to(piece, to, nearest, size));
        marks += 2 * (nearest ? lesser_height(piece, *nearest) : piece.height()) < size;
    }
    // Of ten pieces with six measured, three marks are enough to make a positive mean doubtful.
    return {gap.value(), gap.value() > 0 && gap.count < from.count() && 2 * marks >= gap.count};
}

// Decides which pieces of another line belong to `line`.
class Adoption {
public:
    Adoption(const Band& band, const Line& line, int size) : band_(band), line_(line), size_(size) {}

    // The piece must first suit the letter in its columns, by joint height, by distance or as the
    // better letter. In bands of small characters that suffices; in others a letter that already
    // has something below or above it can still refuse.
    bool wants(const Piece& piece) const {
        const Piece* letter = letter_of(piece);
        if (!letter) return is_beside_a_letter(piece);

        // For a size of 40 the two may span 46 rows in Thai and 39 elsewhere.
        const bool fits =
            thai_ ? 10 * (united(piece, *letter).height() + 1) < 12 * size_ : united(piece, *letter).height() < size_;
        if (!fits && !is_within_reach(band_, piece, *letter, size_) && !is_better_letter(piece, *letter)) return false;
        if (100 * unit_ < band_.large_size()) return true;
        if (piece.top < centre_y(*letter) && !may_hang_under(piece, *letter)) return false;
        return thai_ || letter->top >= piece.bottom ||
               (100 * piece.width() <= 85 * unit_ && !sitsHigh(band_, line_, *letter, unit_));
    }

private:
    int tallest() const { return thai_ ? 24 : 21; }  // in tenths of the size

    const Piece* letter_of(const Piece& piece) const {
        const Piece* letter = nullptr;
        for (const Piece& other : line_.pieces) {
            if (!share_a_column(piece, other)) continue;
            // A nearer piece replaces the one held only if it shares more than half as many
            // columns: against 10 columns, 6 are enough and 5 are not.
            if (!letter || (gap_y(piece, other) < gap_y(piece, *letter) &&
                            2 * (1 - gap_x(piece, other)) > 1 - gap_x(piece, *letter)))
                letter = &other;
        }
        return letter;
    }

    bool is_beside_a_letter(const Piece& piece) const {
        return any_nearby(piece, line_, left_neighbour(piece, line_), (thai_ ? 2 : 5) * size_, [&](const Piece& other) {
            return 10 * other.height() < tallest() * size_ && 10 * (gap_y(piece, other) - !thai_) < 3 * size_;
        });
    }

    // The line holds only a mark at this place, and the piece is its letter.
    bool is_better_letter(const Piece& piece, const Piece& held) const {
        if (10 * piece.height() <= 6 * size_ || 10 * piece.height() >= tallest() * size_) return false;
        const int index = static_cast<int>(&held - line_.pieces.data());
        // Neighbours centred on row 100, a held piece on 130 and this one on 104 give 26 for
        // either side. Without neighbours the sum is 0 and the answer is no.
        int advantage = 0;
        for (const Piece* beside : {line_.find(index - 1), line_.find(index + 1)})
            if (beside)
                advantage +=
                    std::abs(centre_y(held) - centre_y(*beside)) - std::abs(centre_y(piece) - centre_y(*beside));
        return advantage > 0;
    }

    bool may_hang_under(const Piece& piece, const Piece& letter) const {
        if (thai_) return !sitsLow(band_, line_, letter, unit_);
        if (8 * unit_ < 10 * piece.width() && piece.bottom < letter.bottom && 8 * unit_ < 10 * letter.height())
            return false;
        if (!sitsLow(band_, line_, letter, unit_)) return true;
        const int joint = united(piece, letter).height();
        // A letter that already reaches low may take one more close piece: for a unit of 40, at a
        // gap of up to 3 and a joint height of up to 83, or 91 if it also reaches high.
        return 10 * gap_y(piece, letter) < unit_ &&
               (10 * joint < 21 * unit_ || (10 * joint < 23 * unit_ && sitsHigh(band_, line_, letter, unit_)));
    }

    const Band& band_;
    const Line& line_;
    const int size_;
    const int unit_ = band_.char_height;
    const bool thai_ = band_.is(ScriptClass::Thai);
};

// The lines' own character height, unless the band's is the more credible.
int merging_size(const Band& band, const Line& a, const Line& b) {
    const int own = std::max(LineStats(band, a).height, LineStats(band, b).height), unit = band.char_height;
    if (3 * own < 2 * unit) return unit;
    if (100 * unit < band.large_size()) return own;
    const bool few = std::min(a.count(), b.count()) < 6;
    // For a unit of 40, an own height of 50 is rejected when one line has fewer than six pieces,
    // as the limit is 48, but kept otherwise, as it is 56. In Devanagari the limit is 32.
    return 10 * own > (band.is(ScriptClass::Devanagari) ? 8 : few ? 12 : 14) * unit ? unit : own;
}

}  // namespace

bool sitsLow(const Band& band, const Line& line, const Piece& piece, int size) {
    const auto told =
        overhangs_neighbours(band, line, piece, size, [&](const Piece& other) { return other.bottom - piece.bottom; });
    // headline_row counts from the piece's bottom, so with a size of 40 a headline 49 rows up
    // shows that something hangs under the letter.
    return told ? *told : 12 * size < 10 * own_headline(band, piece);
}

bool sitsHigh(const Band& band, const Line& line, const Piece& piece, int size) {
    const auto told =
        overhangs_neighbours(band, line, piece, size, [&](const Piece& other) { return piece.top - other.top; });
    if (told) return *told;
    const int headline = own_headline(band, piece);
    return headline > 0 && 2 * size < 10 * std::abs(piece.height() - headline);
}

bool is_within_reach(const Band& band, const Piece& mark, const Piece& letter, int size) {
    const bool speck = mark.fits_in(band.char_height < 50 ? band.char_height / 10 : 4);
    // For a size of 40 the reach is 11 rows, or 13 for a larger mark whose top is no lower than
    // the letter's.
    return 100 * gap_y(mark, letter) < (!speck && mark.top >= letter.top ? 33 : 30) * size;
}

int lineGap(const LineStats& x, const LineStats& y) {
    if (!share_a_column(x.box, y.box)) return y.box.left < x.box.right ? sideGap(y, x) : sideGap(x, y);
    const int size = std::max(x.height, y.height);
    const Line &narrow = x.box.width() < y.box.width() ? x.line : y.line, &wide = &narrow == &x.line ? y.line : x.line;
    const ColumnGap gap = meanColumnGap(narrow, wide, size);
    // A doubtful mean is taken again from the wide line's side, and the smaller one counts.
    return gap.doubtful ? std::min(gap.mean, meanColumnGap(wide, narrow, size).mean) : gap.mean;
}

bool partial_merge(const Band& band, Line& from, Line& into) {
    const bool into_is_shorter = into.count() < from.count();
    Line &shorter = into_is_shorter ? into : from, &longer = into_is_shorter ? from : into;

    const Adoption adoption(band, longer, merging_size(band, from, into));
    Line moved;
    // Pieces are judged against the longer line as it was, since the accepted ones wait in
    // `moved`. erase_if tests each piece once, so none is added twice.
    std::erase_if(shorter.pieces, [&](const Piece& piece) {
        const bool wanted = adoption.wants(piece);
        if (wanted) moved.pieces.push_back(piece);
        return wanted;
    });
    if (moved.gone()) return false;

    longer.take(moved);
    longer.mergeColumnRunsInLine();
    shorter.fit_box();
    // `from` and `into` are the caller's own lines, so their contents are exchanged to give each
    // its promised role.
    if (into_is_shorter) std::swap(from, into);
    return true;
}

}  // namespace pg::ocr::region
