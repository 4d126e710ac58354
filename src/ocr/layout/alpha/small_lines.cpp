#include "ocr/layout/alpha/alpha_page.h"

#include "ocr/layout/alpha/line_attacher.h"

#include <algorithm>

namespace pg::ocr::layout {
namespace {

bool is_small(const AlphaLine& line, int char_height) {
    if (line.mark == LineMark::Oversized || 10 * line.coreHeight >= 9 * char_height) return false;
    if (line.count() <= 4) return true;
    return line.mark == LineMark::SmallSeed && line.count() <= 9 && 2 * line.coreHeight <= char_height;
}

bool is_within_reach(const LineBox& a, const LineBox& b, int reach) {
    return (overlapsY(a, b) && horizontal_gap(a, b) <= reach) || (overlapsX(a, b) && vertical_gap(a, b) <= reach);
}

// Merging keeps the list by top edge, and a line grows only by what it takes.
LineRows rows_of(const AlphaLines& lines) {
    LineRows rows{.by_top = true};
    for (const AlphaLine* line = lines.first(); line; line = line->next) {
        rows.tallest = std::max(rows.tallest, line->height());
        if (line->next && line->next->box.top < line->box.top) rows.by_top = false;
    }
    return rows;
}

void attach_round(AlphaPage& page, LineAttacher::Round round) {
    LineRows rows = rows_of(page.lines);
    // The last line that found no host: a host that has since grown towards it may take it after all.
    AlphaLine* waiting = nullptr;
    for (AlphaLine* next = page.lines.first(); next;) {
        AlphaLine& line = *next;
        next = line.next;
        if (!is_small(line, page.charHeight)) continue;
        const int size = std::max(page.charHeight, line.height());
        const AlphaLine* host = LineAttacher(page, line, size, round, &rows).attachSmallLine();
        if (host) rows.tallest = std::max(rows.tallest, host->height());
        if (!host) {
            waiting = &line;
        } else if (waiting && is_within_reach(waiting->box, host->box, size)) {
            const AlphaLine* waiting_host = LineAttacher(page, *waiting, size, round, &rows).attachSmallLine();
            if (waiting_host) {
                rows.tallest = std::max(rows.tallest, waiting_host->height());
                waiting = nullptr;
            }
        }
    }
}

bool is_group_of_thai_marks(const AlphaLine& line, const AlphaLine& host) {
    return line.count() <= 6 && 2 * line.coreHeight < host.coreHeight && 10 * line.width() < 35 * host.coreHeight &&
           10 * line.height() < 15 * host.coreHeight;
}

// A row of several pieces that mostly runs on beside the host only touches its corner: it is a line of its own, such
// as the print beside a stamp, not a mark or piece standing on the host's text.
bool runs_beside(const AlphaLine& line, const AlphaLine& host) {
    return line.count() > 2 && 2 * shared_columns(line.box, host.box) < line.width();
}

bool is_stacked_in(const AlphaLine& line, const AlphaLine& host, int char_height, bool allow_thai_marks) {
    if (!intersects(line.box, host.box) || line.mark == LineMark::Oversized || runs_beside(line, host)) return false;
    const bool lesser = 7 * host.coreHeight >= 10 * line.coreHeight && host.width() >= line.width() &&
                        host.height() >= line.height() && 5 * line.height() >= host.height();
    if (!lesser || host.box.bottom < line.box.bottom - line.height() / 3) return false;
    if (3 * line.height() >= host.height()) return true;
    const bool text_inside_picture = contains(host.box, line.box) && 3 * line.height() >= 2 * char_height &&
                                     !(allow_thai_marks && is_group_of_thai_marks(line, host));
    return !text_inside_picture && char_height >= 2 * line.coreHeight;
}

bool absorb_one(AlphaPage& page, AlphaLine& host) {
    const int tallest_host = std::max(200, 10 * std::max(page.charHeight, page.charWidth));
    if (host.mark == LineMark::Oversized || host.height() > tallest_host) return false;
    const int size = 2 * std::max(host.height(), page.charHeight);
    const auto absorbs = [&](AlphaLine& line, bool allow_thai_marks) {
        return is_stacked_in(line, host, page.charHeight, allow_thai_marks) &&
               LineAttacher(page, line, size).attach_to(host);
    };
    for (AlphaLine* line = host.next; line && line->box.top <= host.box.bottom; line = line->next)
        if (absorbs(*line, page.marks_stand_apart())) return true;
    for (AlphaLine* line = host.prev; line && line->box.bottom >= host.box.top; line = line->prev)
        if (absorbs(*line, false)) return true;
    return false;
}

// Worn print, such as a thermal head's dots with rows of them lost, may break every character of a line across, so
// that the line is chained as two: a row of upper halves and a row of lower ones. Such rows span the same columns,
// touch or overlap, and each piece of either that is more than a speck stands over or under a piece of the other. Two
// lines of text never match piece for piece, and their leading keeps them further apart.
constexpr int kMostHalvesGapPart = 8;     // of the shorter row's height: the rows of dots that wear may take
constexpr int kLeastSharedWidthPart = 4;  // quarters of each row's width that the two share
constexpr int kSpeckPart = 4;             // of the taller row's height: a piece no larger is a speck or a point

bool stands_over_a_piece_of(const AlphaComponent& piece, const AlphaLine& other, int speck) {
    if (std::max(piece.width(), piece.height()) <= speck) return true;
    return std::ranges::any_of(other.members, [&](const AlphaComponent* across) {
        return 2 * shared_columns(piece.box, across->box) >= std::min(piece.width(), across->width());
    });
}

bool are_halves_of_one_line(const AlphaLine& upper, const AlphaLine& lower) {
    if (upper.mark == LineMark::Oversized || lower.mark == LineMark::Oversized) return false;
    const int shared = shared_columns(upper.box, lower.box);
    if (kLeastSharedWidthPart * shared < 3 * upper.width() || kLeastSharedWidthPart * shared < 3 * lower.width())
        return false;
    const int gap = lower.box.top - upper.box.bottom - 1;
    if (gap > std::max(1, std::min(upper.height(), lower.height()) / kMostHalvesGapPart)) return false;
    if (lower.box.bottom <= upper.box.bottom || lower.box.top <= upper.box.top) return false;
    const int speck = std::max(upper.height(), lower.height()) / kSpeckPart;
    const auto matched = [&](const AlphaLine& line, const AlphaLine& other) {
        return std::ranges::all_of(
            line.members, [&](const AlphaComponent* piece) { return stands_over_a_piece_of(*piece, other, speck); });
    };
    return matched(upper, lower) && matched(lower, upper);
}

bool join_lower_half(AlphaPage& page, AlphaLine& upper) {
    for (AlphaLine* line = upper.next; line && line->box.top <= upper.box.bottom + upper.height(); line = line->next) {
        if (!are_halves_of_one_line(upper, *line)) continue;
        mergeLines(page, upper, *line);
        return true;
    }
    return false;
}

}  // namespace

void join_halves_of_broken_lines(AlphaPage& page) {
    // Where marks stand in rows of their own over the letters, a row of them matches its letters piece for piece too.
    if (page.marks_stand_apart()) return;
    for (AlphaLine* upper = page.lines.first(); upper;)
        if (!join_lower_half(page, *upper)) upper = upper->next;
}

void attachSmallLines(AlphaPage& page) {
    attach_round(page, LineAttacher::Round::First);
    if (page.marks_stand_apart()) attach_round(page, LineAttacher::Round::SecondThai);
}

void absorbStackedLines(AlphaPage& page) {
    for (AlphaLine* host = page.lines.first(); host;)
        if (!absorb_one(page, *host)) host = host->next;
}

}  // namespace pg::ocr::layout
