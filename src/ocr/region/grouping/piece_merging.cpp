/*
 * Joins pieces that make up one printed character, either where their boxes overlap anywhere in a
 * band or where one stands close over another within a line. Both ways end in absorb_at, which
 * grows one piece by the other and erases the other, so later indexes shift down by one. Rows
 * count upwards, so a piece's top is greater than its bottom.
 */
#include "ocr/region/grouping/piece_merging.h"

#include "ocr/region/grouping/grouping.h"

namespace pg::ocr::region {
namespace {

void absorb_at(Pieces& pieces, std::size_t into, std::size_t from) {
    pieces[into].absorb(pieces[from]);
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(from));
}

bool overlap_enough(const Band& band, const Piece& a, const Piece& b) {
    if (gap_x(a, b) >= 0 || gap_y(a, b) >= 0) return false;
    // Edges are inclusive: a gap of 0 still means one shared row or column, and a gap of -4 means
    // five.
    const int shared = (1 - gap_x(a, b)) * (1 - gap_y(a, b));
    const int smaller = std::min(a.width() * a.height(), b.width() * b.height());
    if (band.is(ScriptClass::Korean) || band.is(ScriptClass::Thai)) return 5 * shared >= smaller;
    if (!band.has_joined_letters()) return true;

    // A mark over the upper part of a word is its own; one lower down may be the next line's.
    const Piece& taller = b.height() < a.height() ? a : b;
    // With rows 0 to 40 in the taller piece, its centre is 20, so the shared part must start above
    // row 17.
    return 10 * shared >= 8 * smaller && centre_y(taller) - 3 < std::max(a.bottom, b.bottom);
}

bool are_stacked(const Piece& a, const Piece& b) {
    const int narrower = std::min(a.width(), b.width());
    return !a.fits_in(4) && !b.fits_in(4) && gap_x(a, b) < 0 && gap_y(a, b) <= 4 &&
           -gap_x(a, b) >= (narrower < 10 ? 0 : narrower / 2);
}

// Widths within a fifth of each other tell nothing, so height decides: 20 and 23 go by height, 20
// and 24 by width.
bool first_is_the_letter(const Piece& first, int first_width, const Piece& second) {
    const auto [narrower, wider] = std::minmax({first_width, second.width()});
    return narrower <= 10 || 5 * wider < 6 * narrower ? first.height() > second.height()
                                                      : first_width >= second.width();
}

bool is_mark_of(const Piece& mark, const Piece& letter) {
    return letter.height() >= 3 * mark.height() && 10 * letter.width() >= mark.width() / 8 &&
           mark.height() < 2 * mark.width();
}

// An upright stroke directly under a round mark, such as an alef under its hamza. It is sought after `after`.
std::size_t find_stem(const Pieces& pieces, const Piece& mark, std::size_t after) {
    // Neither side may reach one and a half times the other.
    const bool round = 2 * mark.height() < 3 * mark.width() && 2 * mark.width() < 3 * mark.height();
    for (std::size_t i = after + 1; round && i < pieces.size() && pieces[i].left <= pieces[after].right; ++i) {
        const Piece& stem = pieces[i];
        if (share_a_column(stem, mark) && stem.top >= mark.bottom - 5 && stem.top <= mark.bottom &&
            stem.height() >= 4 * stem.width())
            return i;
    }
    // 0 can stand for "none" because the search starts at `after` + 1, which is never 0.
    return 0;
}

}  // namespace

void mergeOverlappingComponents(Band& band) {
    for (Line& line : band.lines) {
        Pieces& pieces = line.pieces;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (!overlap_enough(band, pieces[i], pieces[j])) continue;
                absorb_at(pieces, i, j);
                j = i;  // it has grown, and may reach those that were passed over
            }
        }
    }
}

// After a join, j steps back so that the piece that moved into its place is looked at too.
bool premergeStacked(Pieces& pieces) {
    const std::size_t at_first = pieces.size();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size() && pieces[j].left <= pieces[i].right; ++j)
            if (are_stacked(pieces[i], pieces[j])) absorb_at(pieces, i, j--);
    return pieces.size() < at_first;
}

bool premergeStackedArabic(Pieces& pieces) {
    const std::size_t at_first = pieces.size();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Taken before the inner loop, since piece i widens as it absorbs marks and would then
        // pass for the letter too easily.
        const int own_width = pieces[i].width();
        for (std::size_t j = i + 1; j < pieces.size() && pieces[j].left <= pieces[i].right; ++j) {
            if (!are_stacked(pieces[i], pieces[j]) || lesser_height(pieces[i], pieces[j]) >= 15) continue;
            const std::size_t mark = first_is_the_letter(pieces[i], own_width, pieces[j]) ? j : i;
            if (!is_mark_of(pieces[mark], pieces[i + j - mark])) continue;

            // A mark with a stem of its own joins that instead of the letter. The stem's index is
            // above j, so erasing it leaves i and j valid, and j moves on.
            if (const std::size_t stem = find_stem(pieces, pieces[mark], j))
                absorb_at(pieces, mark, stem);
            else
                absorb_at(pieces, i, j--);
        }
    }
    return pieces.size() < at_first;
}

}  // namespace pg::ocr::region
