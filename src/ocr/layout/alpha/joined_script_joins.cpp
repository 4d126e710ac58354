#include "ocr/layout/alpha/joined_script_joins.h"

#include <algorithm>

#include "ocr/layout/alpha/line_measure.h"
#include "ocr/layout/alpha/piece_pair.h"

namespace pg::ocr::layout {
namespace {

constexpr int kLargestMarkSize = 22;
constexpr int kLargePrintMarks = 3;  // a mark of large print is at most a third of its line's height

void join(AlphaPage& page, AlphaLine& into, AlphaLine& from) {
    mergeLines(page, into, from);
    into.resort();
}

// Whether a member of `host` stands just over or under `mark`. The mark may sink up to half its height into the
// member's box: a hamza over a lam-alef sits in the notch between the ligature's two strokes.
bool nearMember(const AlphaLine& mark, const AlphaLine& host, int allowance) {
    const int sunk = std::max(3, mark.height() / 2);
    for (const AlphaComponent* member : host.members) {
        if (!overlapsX(member->box, mark.box)) continue;
        if (16 * host.height() < 10 * (host.box.bottom - std::min(mark.box.top, member->box.top) + 1)) continue;
        for (const int gap : {member->box.top - mark.box.bottom, mark.box.top - member->box.bottom})
            if (gap >= -sunk && gap < allowance) return true;
    }
    return false;
}

AlphaLine* host_for(const AlphaPage& page, const AlphaLine& line) {
    const int allowance = 2 * std::min(line.height(), line.size());
    // In large print a mark outgrows the size of small print's marks, but stays small beside its line.
    const auto is_mark_beside = [&](const AlphaLine& host) {
        return line.count() < 5 && (line.size() <= kLargestMarkSize || kLargePrintMarks * line.size() <= host.height());
    };
    const bool is_dash = line.width() > 21 && line.height() < line.width();
    struct Nearest {
        AlphaLine* line;
        int gap;
    } below{nullptr, allowance}, above{nullptr, allowance};

    for (AlphaLine* other = page.lines.first(); other && other->box.top <= line.box.bottom + allowance;
         other = other->next) {
        if (other == &line || other->size() <= kLargestMarkSize || other->count() < 2) continue;
        if (contains(other->box, line.box) && area(other->box) > 10 * area(line.box)) return other;
        if (!is_mark_beside(*other) || !overlapsX(other->box, line.box) || gapY(other->box, line.box) >= allowance)
            continue;
        for (const AlphaComponent* member : other->members) {
            if (!overlapsX(member->box, line.box)) continue;
            const int under = member->box.top - line.box.bottom;
            const int over = line.box.top - member->box.bottom;
            if (!is_dash && member->box.bottom >= line.box.bottom && under < below.gap) below = {other, under};
            if (member->box.bottom <= line.box.bottom && over < above.gap) above = {other, over};
        }
    }
    for (AlphaLine* host : {below.line, above.line})
        if (host && nearMember(line, *host, allowance)) return host;
    return nullptr;
}

}  // namespace

void joinRtlPieces(AlphaPage& page) {
    for (int count_before = 0; page.lines.count() != count_before;) {
        count_before = page.lines.count();
        for (AlphaLine* line = page.lines.first(); line; line = line->next) {
            for (AlphaLine* next = line->next; next && next->box.top <= line->box.bottom;) {
                AlphaLine& other = *next;
                next = other.next;
                if (overlapsY(line->box, other.box) && are_pieces_of_one_line(*line, other, page.charHeight))
                    join(page, *line, other);
            }
        }
    }
}

void joinRtlLines(AlphaPage& page) {
    for (int count_before = 0; page.lines.count() != count_before;) {
        count_before = page.lines.count();
        for (AlphaLine* line : page.lines.all())
            if (AlphaLine* host = host_for(page, *line)) join(page, *host, *line);
    }
}

}  // namespace pg::ocr::layout
