/*
 * Strips non-text ink from a band by erasing pieces, and in dropSmallLines whole lines, in place.
 * removeNoise and thin_out work on the front line alone, which must exist, while the other passes
 * go over the band's lines. Some long flat pieces are copied to band.dashes before they are
 * erased. Apart from dropCornerPiecesDeva, the passes leave the box of a line as it was, and a
 * line that loses its last piece stays in the band, empty.
 */
#include "ocr/region/band.h"

#include <algorithm>

#include "ocr/core/mean.h"

namespace pg::ocr::region {
namespace {

bool is_flat(const LayoutRect& box) {
    return box.width() >= 6 * box.height();
}

bool is_small_line(const Line& line) {
    return line.box.width() < 10 || line.box.height() < 10;
}

bool runs_through(const Band& band, const Piece& piece) {
    return piece.bottom == 0 && piece.top == band.height - 1;
}

// Thai marks are small, so specks are told by their number.
void remove_thai_specks(Line& line) {
    const auto is_larger_speck = [](const Piece& piece) { return piece.fits_in(5) && !piece.fits_in(2); };
    int side = std::ranges::count_if(line.pieces, is_larger_speck) < 11 ? 2 : 5;
    // The first cut is unconditional; later ones, up to a side of 8, come only while more than 500
    // pieces remain.
    do {
        std::erase_if(line.pieces, [=](const Piece& piece) { return piece.fits_in(side); });
        side += 3;
    } while (side <= 10 && line.count() > 500);
}

bool is_hairline(const Piece& piece) {
    return piece.width() < 2 || piece.height() < 2 || (piece.width() == 2 && piece.height() < 6);
}

// Wide and mostly empty, or a bar through the whole band.
bool is_frame(const Band& band, const Piece& piece) {
    // This test precedes the width limit because such a bar is narrow: 5 wide and 64 high in a
    // band of 64 rows is a frame.
    if (runs_through(band, piece) && piece.height() > 3 * piece.width()) return true;
    if (piece.width() <= 300) return false;
    const int area = piece.width() * piece.height();
    const bool sparse_border =
        piece.width() > 1500 && 10 * piece.pixels < 3 * area && piece.left == 0 && band.touches_top_or_bottom(piece);
    return 10 * piece.pixels < area || sparse_border || piece.width() > 20 * piece.height();
}

// For the scripts whose words are single components. A piece of `outsize` tenths of the usual height is no word.
void remove_blots(Band& band, Line& line, bool several_lines, int outsize) {
    // Only pieces of at least 16 both ways count, so dots and marks do not pull the usual height
    // down.
    Mean big;
    for (const Piece& piece : line.pieces)
        if (piece.width() >= 16 && piece.height() >= 16) big.add(piece.height());
    const int usual = big.value(), half_line = line.box.height() / 2;
    const auto fills_the_band = [&](const LayoutRect& box) {
        return box.width() > std::max(100, band.width / 3) && box.height() > std::max(100, band.height / 3);
    };

    if (several_lines && big.count <= 1 && fills_the_band(line.box)) line.pieces.clear();
    const int tallest = std::max(half_line, std::min(line.box.height() + 1, 3 * usual));
    const int speck = usual / 20;
    std::erase_if(line.pieces, [&](const Piece& piece) {
        const int height = piece.height();
        const bool too_large = height > tallest || (height > half_line && 10 * height >= outsize * usual) ||
                               (fills_the_band(piece) && 2 * piece.width() < 3 * height);
        // With a usual height of zero, any piece above half the line would count as too large.
        // Specks go however many big pieces there are, but only once the usual height reaches 80:
        // then those under 8 high and 4 wide.
        return (big.count <= 5 && usual > 0 && too_large) ||
               (speck >= 4 && height < 2 * speck && piece.width() < speck);
    });
}

bool is_row_of_marks(const Line& line) {
    Mean low, small;  // of their widths
    for (const Piece& piece : line.pieces) {
        if (piece.height() <= 10) low.add(piece.width());
        if (piece.fits_in(12)) small.add(piece.width());
    }
    const auto dominate = [&](const Mean& marks) {
        return 75 * line.count() < 100 * marks.count && 35 * line.box.width() < 100 * marks.sum;
    };
    return line.box.width() > 10 * line.box.height() &&
           ((line.count() > 5 && dominate(low)) || (small.count > 9 && dominate(small)));
}

// Such as an ellipsis between two words.
bool lies_in_a_gap_of(const Line& marks, const Line& line) {
    const LayoutRect &inner = marks.box, &outer = line.box;
    // The strict comparisons also mean that a line does not lie in a gap of itself.
    if (outer.left >= inner.left || outer.right <= inner.right || outer.top <= inner.top ||
        outer.bottom >= inner.bottom)
        return false;
    // This relies on pieces ordered from left to right: the first one beyond the marks and its
    // predecessor are the two sides of the gap.
    const auto after = std::ranges::find_if(line.pieces, [&](const Piece& piece) { return piece.left > inner.right; });
    return after != line.pieces.end() && after != line.pieces.begin() && std::prev(after)->right < inner.left;
}

}  // namespace

void removeNoise(Band& band) {
    Line& line = band.lines.front();
    if (band.is(ScriptClass::Thai)) remove_thai_specks(line);

    Mean width, height;
    for (const Piece& piece : line.pieces) {
        if (piece.width() >= 3) width.add(piece.width());
        if (piece.height() >= 3) height.add(piece.height());
    }
    // The limit is at least twice the band's height, so a piece that lies within the band can
    // exceed it only by its width.
    const int longest = std::max(3 * std::max(width.value(), height.value()), 2 * band.height);

    std::erase_if(line.pieces, [&](const Piece& piece) {
        // The braces select the overload that returns values; the one with two arguments returns
        // references, which could dangle here.
        const auto [shorter, longer] = std::minmax({piece.width(), piece.height()});
        const bool may_be_a_word = band.has_joined_letters() && shorter >= height.value_or(width.value());
        if (longer >= 6 * shorter && longer > longest && !may_be_a_word) {
            if (is_flat(piece) && !band.has_joined_letters() && !band.is(ScriptClass::Thai))
                band.dashes.push_back(piece);
            return true;
        }
        const bool at_the_side = piece.left < band.width / 5 || piece.right > 4 * band.width / 5;
        return piece.fits_in(2) || (runs_through(band, piece) && at_the_side);
    });
}

void thin_out(Band& band, int most) {
    Pieces& pieces = band.lines.front().pieces;
    // The side grows until few enough pieces are left, so `most` must not be negative. Threads and
    // very thick pieces go in the first round, but only if there are too many pieces to begin
    // with.
    for (int side = 2; std::ssize(pieces) > most; side += 2) {
        std::erase_if(pieces, [=](const Piece& piece) {
            const auto [shorter, longer] = std::minmax({piece.width(), piece.height()});
            return longer <= side || longer >= 20 * shorter || shorter > 300;
        });
    }
}

void cleanComponentsGeneral(Band& band) {
    for (Line& line : band.lines) {
        std::erase_if(line.pieces, [&](const Piece& piece) {
            const bool text_sized =
                piece.width() >= 2 && piece.width() <= 300 && piece.height() >= 2 && piece.height() <= 256;
            if (!text_sized && is_flat(piece)) band.dashes.push_back(piece);
            return !text_sized || is_small_line(line);
        });
    }
}

void cleanComponentsDeva(Band& band) {
    // Counted before the small lines go, so a band that had them still passes for one of several
    // lines.
    const bool several_lines = band.lines.size() > 1;
    dropSmallLines(band);
    for (Line& line : band.lines) {
        // Frames have to go first, or their heights would enter the mean by which remove_blots
        // judges the rest.
        std::erase_if(line.pieces, [&](const Piece& piece) { return is_hairline(piece) || is_frame(band, piece); });
        remove_blots(band, line, several_lines, 24);
    }
}

void cleanArabicLines(Band& band) {
    const bool several_lines = band.lines.size() > 1;
    dropSmallLines(band);
    for (Line& line : band.lines) {
        std::erase_if(line.pieces, is_hairline);
        remove_blots(band, line, several_lines, 20);
    }
}

void dropMarkLinesDeva(Band& band) {
    for (Line& marks : band.lines) {
        const auto holds_them = [&](const Line& line) { return lies_in_a_gap_of(marks, line); };
        // Only the pieces are cleared, which keeps the loop over the lines valid. A line emptied
        // earlier has no gap and so cannot save a later one.
        if (is_row_of_marks(marks) && (marks.count() > 9 || std::ranges::none_of(band.lines, holds_them)))
            marks.pieces.clear();
    }
}

void dropCornerPiecesDeva(Band& band) {
    if (band.char_height < 25) return;
    for (Line& line : band.lines) {
        std::erase_if(line.pieces, [&](const Piece& piece) {
            const bool at_a_side = piece.left == 0 || piece.right == band.width - 1;
            return (at_a_side && band.touches_top_or_bottom(piece)) || piece.fits_in(band.char_height / 10);
        });
        line.fit_box();
    }
}

void dropSmallLines(Band& band) {
    std::erase_if(band.lines, is_small_line);
}

}  // namespace pg::ocr::region
