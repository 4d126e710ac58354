// An Arabic line is still in many parts after the pairs have been merged: lone dots, and words at other heights.

#include <algorithm>

#include "ocr/region/grouping/grouping.h"
#include "ocr/region/grouping/line_profile.h"
#include "ocr/region/grouping/measures.h"

namespace pg::ocr::region {
namespace {

// The letter that shares the most columns with the mark decides, and its verdict replaces earlier
// ones. A letter that shares no more than the widest so far can only add a yes, if the mark covers
// it almost wholly.
bool sitsAgainst(const Piece& mark, const LineStats& line, int reach) {
    const auto touches = [&](const Piece& letter, int distance) {
        // Rows count upwards, so these are the gaps with the mark over the letter and under it. A
        // slight overlap still touches: a mark with its bottom at 38 over a letter with its top at
        // 40 gives -2.
        const int above = mark.bottom - letter.top, below = letter.bottom - mark.top;
        return (above < distance && above >= -3) || (below < distance && below >= -3);
    };
    bool against = false;
    int widest = 0;
    for (const Piece& letter : line.pieces) {
        const int shared = 1 - gap_x(mark, letter);
        const int joint = std::max(mark.top, letter.top) - std::min(mark.bottom, line.box.bottom) + 1;
        if (shared <= 0 || 10 * joint > 16 * line.box.height()) continue;
        if (shared > widest)
            against = touches(letter, std::min(reach, 2 * line.height / 3));
        else if (shared >= letter.width() - 2 || 10 * shared >= 9 * letter.width())
            against |= touches(letter, 6);
        widest = std::max(widest, shared);
    }
    return against;
}

// The line of letters that comes nearest to the mark from below, or from above.
Line* nearest_letters(Band& band, const Piece& mark, int reach, bool below) {
    Line* nearest = nullptr;
    for (Line& line : band.lines) {
        if (line.count() < 2 || (below ? line.box.top >= mark.bottom : line.box.bottom <= mark.top)) continue;
        for (const Piece& letter : line.pieces) {
            if (!share_a_column(mark, letter) || gap_y(mark, letter) >= reach ||
                LineStats(band, line).height <= mark.height())
                continue;
            nearest = &line;
            // Each hit narrows the reach, so a later letter has to be strictly closer, and a tie
            // stays with the line found first.
            reach = gap_y(mark, letter);
        }
    }
    return nearest;
}

bool at_top_or_bottom(const Band& band, const LayoutRect& box) {
    return box.top >= band.height - 10 || box.bottom <= 10;
}

// The tips of a neighbouring line, which the band's edge has cut off.
bool isRaggedLine(const Band& band, const Line& line) {
    if (!at_top_or_bottom(band, line.box)) return false;
    int full = 0, from_bottom = 0, from_top = 0;
    for (const Piece& piece : line.pieces) {
        full += piece.height() > 9 * line.box.height() / 10;
        from_bottom += piece.bottom - line.box.bottom;
        from_top += line.box.top - piece.top;
    }
    // With a mode of 30, the pieces must stray from one edge by more than 20 rows on average, and
    // at most one may span nearly the whole line.
    return full <= 1 && std::max(from_bottom, from_top) > line.count() * (2 * LineProfile(band, line).mode / 3);
}

// The lines must share over seven tenths of the lower one's rows, so at least 29 for a height of
// 40. If they share columns too, neither may lie wholly within the other, nor may they overlap
// much while standing at different heights. If they do not, a line on the right may be any
// distance away, but one on the left at most 84, which is 2.1 times the height.
bool continues(const Line& seed, int height, const Line& other) {
    const int rows = overlap_y(seed.box, other.box) + 1, columns = 1 - gap_x(seed.box, other.box);
    const int lower = std::min(height, other.box.height());
    if (2 * height < other.box.height() || 7 * lower >= 10 * rows) return false;
    if (columns > 0) {
        const bool nested = rows == lower && columns == std::min(seed.box.width(), other.box.width());
        const bool stacked = 10 * rows < 9 * lower && std::min(seed.box.width(), 9 * other.box.width()) < 10 * columns;
        return !nested && !stacked;
    }
    return seed.box.right < other.box.left || 21 * height >= 10 * gap_x(seed.box, other.box);
}

// A line that was a seed cannot seed again but can still be taken by a later one. A refused line
// can do neither.
enum class Standing { Open, WasSeed, Refused };

void grow_seed(Band& band, Line& seed, std::vector<Standing>& standings) {
    // Measured before the seed takes anything, so that these limits stay put while its box grows.
    const int height = seed.box.height();
    const bool ragged = isRaggedLine(band, seed);
    for (std::size_t i = 0; i < band.lines.size(); ++i) {
        Line& other = band.lines[i];
        if (&other == &seed || other.gone() || standings[i] == Standing::Refused || !continues(seed, height, other))
            continue;
        const bool is_post = other.count() == 1 && other.box.top >= band.height - 10 && other.box.bottom <= 10 &&
                             6 * height < 5 * other.box.height();
        if (is_post) continue;

        if (at_top_or_bottom(band, other.box) &&
            (ragged || (other.box.left < seed.box.right && isRaggedLine(band, other)))) {
            standings[i] = Standing::Refused;
        } else {
            seed.take(other);
            seed.mergeColumnRunsInLine();
        }
    }
}

}  // namespace

bool attachSmallLines(Band& band) {
    bool attached = false;
    for (Line& line : band.lines) {
        if (line.count() != 1 || line.pieces.front().height() >= 20) continue;
        const Piece mark = line.pieces.front();
        const int reach = 2 * mark.height();
        // A mark at least 20 wide and wider than high is tried only under letters. Any other goes
        // first to the line beneath it.
        const bool may_sit_on_top = mark.width() < 20 || mark.height() >= mark.width();
        for (const bool below : {true, false}) {
            Line* letters = below && !may_sit_on_top ? nullptr : nearest_letters(band, mark, reach, below);
            if (!letters || !sitsAgainst(mark, LineStats(band, *letters), reach)) continue;
            letters->take(line);
            letters->mergeColumnRunsInLine();
            attached = true;
            break;
        }
    }
    return attached;
}

void mergeIntoWidestLine(Band& band) {
    // Runs parallel to band.lines, so lines that were taken must stay in place until the caller
    // sweeps.
    std::vector<Standing> standings(band.lines.size(), Standing::Open);
    for (int previous_width = 0;;) {
        Line* seed = nullptr;
        for (std::size_t i = 0; i < band.lines.size(); ++i) {
            Line& line = band.lines[i];
            const bool eligible = standings[i] == Standing::Open && line.count() >= 2 &&
                                  4 * line.box.height() >= band.height &&
                                  (previous_width == 0 || line.box.width() <= previous_width);
            if (eligible && (!seed || line.box.width() > seed->box.width())) seed = &line;
        }
        // Seeds come by falling width, measured before they grow. After one 600 wide, another of
        // 200 still gets its turn, while 199 ends the loop.
        if (!seed || 3 * seed->box.width() < previous_width) return;
        standings[seed - band.lines.data()] = Standing::WasSeed;
        previous_width = seed->box.width();
        grow_seed(band, *seed, standings);
    }
}

}  // namespace pg::ocr::region
