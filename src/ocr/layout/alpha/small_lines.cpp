#include "ocr/layout/alpha/alpha_page.h"

#include "ocr/layout/alpha/line_attacher.h"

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

void attach_round(AlphaPage& page, LineAttacher::Round round) {
    // The last line that found no host: a host that has since grown towards it may take it after all.
    AlphaLine* waiting = nullptr;
    for (AlphaLine* next = page.lines.first(); next;) {
        AlphaLine& line = *next;
        next = line.next;
        if (!is_small(line, page.charHeight)) continue;
        const int size = std::max(page.charHeight, line.height());
        const AlphaLine* host = LineAttacher(page, line, size, round).attachSmallLine();
        if (!host)
            waiting = &line;
        else if (waiting && is_within_reach(waiting->box, host->box, size) &&
                 LineAttacher(page, *waiting, size, round).attachSmallLine())
            waiting = nullptr;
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

}  // namespace

void attachSmallLines(AlphaPage& page) {
    attach_round(page, LineAttacher::Round::First);
    if (page.marks_stand_apart()) attach_round(page, LineAttacher::Round::SecondThai);
}

void absorbStackedLines(AlphaPage& page) {
    for (AlphaLine* host = page.lines.first(); host;)
        if (!absorb_one(page, *host)) host = host->next;
}

}  // namespace pg::ocr::layout
