#include "ocr/layout/alpha/alpha_page.h"

#include <algorithm>
#include <optional>

#include "ocr/core/image_ops.h"

namespace pg::ocr::layout {
namespace {

constexpr int kLargestMarkSize = 22;
constexpr int kLargePrintMarks = 3;  // a mark of large print is at most a third of its line's height
constexpr int kFewestLetters = 5;    // a line of fewer members may be a few marks
constexpr int kLetterShare = 4;      // the smallest letter is taller than a quarter of its line

bool is_text_line(const AlphaLine& line) {
    return line.size() > kLargestMarkSize && line.count() >= 2;
}

void join(AlphaPage& page, AlphaLine& into, AlphaLine& from) {
    mergeLines(page, into, from);
    into.resort();
}

// The empty rows between the mark and the member's ink in the columns that they share, looking down from the mark
// when it stands over the member and up when it hangs under it; none when no ink lies that way.
std::optional<int> ink_gap(const AlphaPage& page, const LineBox& mark, const LineBox& member, bool mark_above) {
    const LineBox between{std::max(mark.left, member.left), mark_above ? mark.bottom + 1 : member.top,
                          std::min(mark.right, member.right), mark_above ? member.bottom : mark.top - 1};
    if (between.top > between.bottom || between.left > between.right) return std::nullopt;
    const LayoutRect area = to_bottom_up(between, page.height());
    for (int rows = 0; rows < between.height(); ++rows)
        if (!row_is_blank(page.ink, area, mark_above ? area.top - rows : area.bottom + rows)) return rows;
    return std::nullopt;
}

// Whether a member of `host` stands just over or under `mark`. The mark may sink up to half its height into the
// member's box: a hamza over a lam-alef sits in the notch between the ligature's two strokes. Deeper in, the box is
// that of a tall letter beside the mark, and the gap is measured to the ink under or over the mark: a vowel mark
// over a letter that joins an alef.
bool nearMember(const AlphaPage& page, const AlphaLine& mark, const AlphaLine& host, int allowance) {
    const int sunk = std::max(3, mark.height() / 2);
    for (const AlphaComponent* member : host.members) {
        if (!overlapsX(member->box, mark.box)) continue;
        if (16 * host.height() < 10 * (host.box.bottom - std::min(mark.box.top, member->box.top) + 1)) continue;
        for (const bool mark_above : {true, false}) {
            const int gap = mark_above ? member->box.top - mark.box.bottom : mark.box.top - member->box.bottom;
            if (gap >= -sunk && gap < allowance) return true;
            if (gap >= -sunk) continue;
            if (const auto to_ink = ink_gap(page, mark.box, member->box, mark_above); to_ink && *to_ink < allowance)
                return true;
        }
    }
    return false;
}

AlphaLine* host_for(const AlphaPage& page, const AlphaLine& line) {
    const int allowance = 2 * std::min(line.height(), line.size());
    // In large print a mark outgrows the size of small print's marks, but stays small beside its line. A line of one
    // mark is measured with room for ascenders and descenders that it lacks, so its own height is what is compared.
    const auto is_mark_beside = [&](const AlphaLine& host) {
        const int extent = std::min(line.height(), line.size());
        return line.count() < kFewestLetters &&
               (line.size() <= kLargestMarkSize || kLargePrintMarks * extent <= host.height());
    };
    const bool is_dash = line.width() > 21 && line.height() < line.width();
    struct Nearest {
        AlphaLine* line;
        int gap;
    } below{nullptr, allowance}, above{nullptr, allowance};

    for (AlphaLine* other = page.lines.first(); other && other->box.top <= line.box.bottom + allowance;
         other = other->next) {
        if (other == &line || !is_text_line(*other)) continue;
        if (contains(other->box, line.box) && area(other->box) > 10 * area(line.box)) return other;
        if (!is_mark_beside(*other) || !overlapsX(other->box, line.box) || gapY(other->box, line.box) >= allowance)
            continue;
        for (const AlphaComponent* member : other->members) {
            if (!overlapsX(member->box, line.box)) continue;
            const int under = member->box.top - line.box.bottom;
            const int over = line.box.top - member->box.bottom;
            if (member->box.bottom >= line.box.bottom && under < below.gap) below = {other, under};
            if (member->box.bottom <= line.box.bottom && over < above.gap) above = {other, over};
        }
    }
    // A dash between two lines may belong to neither. With no line over it, a wide and low line can only be a mark
    // over the line below: a shadda, fatha or tanween above the first row of a tightly cropped line.
    if (is_dash && above.line) below.line = nullptr;
    for (AlphaLine* host : {below.line, above.line})
        if (host && nearMember(page, line, *host, allowance)) return host;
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

void drop_loose_marks(AlphaPage& page) {
    // Marks that no letter took, like those of a line that the crop cut off, are no line: they read as stray letters.
    // A comma or a stop stands beside the end of its line, in the rows of its last word, and stays.
    const auto is_loose_mark = [&](const AlphaLine& line) {
        if (line.count() >= kFewestLetters) return false;
        int tallest = 0;
        for (const AlphaComponent* member : line.members) tallest = std::max(tallest, member->height());
        bool over_or_under = false;
        for (const AlphaLine* text = page.lines.first(); text; text = text->next) {
            if (text == &line || !is_text_line(*text) || kLetterShare * tallest > text->height()) continue;
            if (!overlapsX(text->box, line.box)) {
                const AlphaComponent& end = line.box.right < text->box.left ? text->first() : text->rightmost();
                if (overlapsY(end.box, line.box)) return false;
                continue;
            }
            over_or_under = true;
        }
        return over_or_under;
    };
    for (AlphaLine* line : page.lines.all())
        if (is_loose_mark(*line)) page.lines.remove(*line);
}

}  // namespace pg::ocr::layout
