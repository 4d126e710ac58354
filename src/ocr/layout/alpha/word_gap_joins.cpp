#include "ocr/layout/alpha/alpha_page.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "ocr/core/image_ops.h"

namespace pg::ocr::layout {
namespace {

// Justified print stretches the spaces between words to fill the measure, and some faces leave a wide space after a
// lone alef: at 12-pixel letters such a space is 26 pixels or more, wider than the word before it is high. The line
// finder ends a line at a gap wider than its first piece, and joins a row's pieces only across a gap of the line's
// height, for further than that the loose dots and marks of the rows above and below would join a row too. A row of
// such print is then read as several lines, its left end first. Its pieces are joined here, before the marks look for
// their letters, by what a loose mark lacks: a place on the row's baseline.
constexpr int kWidestWordGap = 3;  // in heights of the taller piece
constexpr int kSameBaseline = 2;   // rows, or an eighth of a letter where that is more
constexpr int kRowHeight = 3;      // in letters, with their marks

// The row with the most ink, which in Arabic is the baseline along which a word's letters join. Only a piece of some
// width shows it: in a lone alef the thickest row, and in a short letter its bowl, may be the most inked.
int baseline_of(const AlphaPage& page, const LineBox& box) {
    const std::vector<int> rows = projection_profile(page.ink, to_bottom_up(box, page.height()), Profile::PerRow);
    return box.bottom - static_cast<int>(std::ranges::max_element(rows) - rows.begin());
}

bool holds_row(const AlphaLine& line, int row) {
    return line.box.top <= row && row <= line.box.bottom;
}

// Lower than half a letter: a dot, a stop or a loose mark, which the marks' own passes place. A word of low letters
// alone, such as one joined of sad, ha and ya, whose dots stand apart, may be as low, but it runs on along its row
// further than any mark: two letters' heights at least.
constexpr int kLowWordWidth = 2;  // in the page's letter heights

bool is_too_low_for_a_piece(const AlphaPage& page, const AlphaLine& piece) {
    return 2 * piece.height() < page.charHeight && piece.width() < kLowWordWidth * page.charHeight;
}

int ink_in(const AlphaPage& page, int left, int top, int right, int bottom) {
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, page.width() - 1), bottom = std::min(bottom, page.last_row());
    if (left > right || top > bottom) return 0;
    return count_ink(page.ink, to_bottom_up(LineBox{left, top, right, bottom}, page.height()));
}

int ink_in(const AlphaPage& page, const LineBox& box) {
    return ink_in(page, box.left, box.top, box.right, box.bottom);
}

// The rows of text between rows `from` and `to` that reach the columns from `left` to `right`: runs of three rows or
// more with ink there.
int rows_of_text_at(const AlphaPage& page, int left, int right, int from, int to) {
    constexpr int kLeastRun = 3;
    int rows = 0;
    int run = 0;
    for (int y = std::max(from, 0); y <= std::min(to, page.last_row()) + 1; ++y) {
        if (y <= std::min(to, page.last_row()) && ink_in(page, left, y, right, y) > 0) {
            ++run;
            continue;
        }
        rows += run >= kLeastRun;
        run = 0;
    }
    return rows;
}

// The row nearest to `from`, stepping by `step` up to `limit`, where the columns from `left` to `right` hold ink; the
// row past `limit` when none does.
int first_inked_row(const AlphaPage& page, int left, int right, int from, int limit, int step) {
    for (int y = from; y != limit + step; y += step)
        if (ink_in(page, left, y, right, y) > 0) return y;
    return limit + step;
}

// A gutter runs on through the rows about the pieces: it is blank there between two columns of text, and one of its
// edges is straight, that of the column set flush against it, while the ends of the other column's rows may reach into
// it. A word gap is crossed there by the letters of other words, and other rows seldom end where the piece does. So
// a gutter is looked for along each of the two pieces' ends, a little way out from them, through the rows within six
// heights of the pieces, three rows of print or more: three of them must end at the piece's end, and none may cross.
// A heading or a rule set across both columns may end the gutter one way, where it is followed only as far as it is
// blank; a strip crossed both ways is no gutter.
// A line standing alone is never cut.
bool is_gutter(const AlphaPage& page, const LineBox& left, const LineBox& right) {
    const int top = std::min(left.top, right.top);
    const int bottom = std::max(left.bottom, right.bottom);
    const int reach = 6 * (bottom - top + 1);
    const int gap = right.left - left.right - 1;
    const int out = gap / 8;
    const int width = std::max(2, gap / 3);
    constexpr int kEdge = 3;  // columns
    constexpr int kGutterRows = 3;
    const auto along = [&](int edge_left, int edge_right, int strip_left, int strip_right, int far_left,
                           int far_right) {
        int rows = 0;
        const int above = first_inked_row(page, strip_left, strip_right, top - 1, top - reach, -1);
        const int below = first_inked_row(page, strip_left, strip_right, bottom + 1, bottom + reach, 1);
        if (above >= top - reach && below <= bottom + reach) return false;
        for (const auto& [from, to] : {std::pair(above + 1, top - 1), std::pair(bottom + 1, below - 1)}) {
            if (from > to) continue;
            if (ink_in(page, far_left, from, far_right, to) > 0)
                rows += rows_of_text_at(page, edge_left, edge_right, from, to);
        }
        return rows >= kGutterRows;
    };
    const int strip_of_left = left.right + 1 + out;
    const int strip_of_right = right.left - 1 - out;
    return along(left.right - kEdge + 1, left.right, strip_of_left, strip_of_left + width - 1, strip_of_left + width,
                 right.left + gap) ||
           along(right.left, right.left + kEdge - 1, strip_of_right - width + 1, strip_of_right, left.right - gap,
                 strip_of_right - width);
}

// Joins the pieces of the page's rows, keeping each line's baseline until the line changes.
class WordGapJoiner {
public:
    explicit WordGapJoiner(AlphaPage& page) : page_(page) {}

    void join() {
        for (bool joined = true; joined;) {
            joined = false;
            tallest_ = 0;
            for (const AlphaLine* line = page_.lines.first(); line; line = line->next)
                tallest_ = std::max(tallest_, line->height());
            for (AlphaLine* line : page_.lines.all()) {
                if (line->members.empty()) continue;  // joined to another on this round
                while (AlphaLine* piece = piece_within(*line)) merge(*line, *piece);
                AlphaLine* left = left_neighbour(*line);
                if (!left || !stand_in_one_row(*left, *line)) continue;
                merge(*line, *left);
                joined = true;
            }
        }
    }

private:
    int baseline(const AlphaLine& line) {
        const auto [place, added] = baselines_.try_emplace(&line, 0);
        if (added) place->second = baseline_of(page_, line.box);
        return place->second;
    }

    int ink(const AlphaLine& line) {
        const auto [place, added] = inks_.try_emplace(&line, 0);
        if (added) place->second = ink_in(page_, line.box);
        return place->second;
    }

    void merge(AlphaLine& into, AlphaLine& from) {
        baselines_.erase(&into);
        baselines_.erase(&from);
        inks_.erase(&into);
        inks_.erase(&from);
        mergeLines(page_, into, from);
        tallest_ = std::max(tallest_, into.height());
    }

    // Calls `visit` on the other lines whose rows may come within `margin` of those of `line`, which is listed; the
    // list is in the order of the lines' tops.
    template <typename Visit>
    void visit_lines_near(const AlphaLine& line, int margin, Visit visit) const {
        for (AlphaLine* other = line.prev; other && other->box.top >= line.box.top - margin - tallest_;
             other = other->prev)
            visit(*other);
        for (AlphaLine* other = line.next; other && other->box.top <= line.box.bottom + margin; other = other->next)
            visit(*other);
    }

    // A mark stands just over or under a letter taller than itself, of a line other than `partner`: dots, a hamza or
    // a vowel sign that has not yet found its letter. Two of them side by side may stand level, but make no row. At a
    // tight pitch a word of the row comes as near to a tall letter of the row over it, but unlike a mark it has more
    // ink than that letter, and its most inked row is its partner's baseline. Pieces taller than a row may hold rows
    // run together, whose baselines say nothing.
    bool is_mark_of_another_line(const AlphaLine& piece, const AlphaLine& partner) {
        const int near = std::max(2, piece.height() / 2);
        std::optional<bool> on_partners_baseline;
        const auto is_word_of_the_row = [&](const AlphaComponent& letter) {
            const int one_row = kRowHeight * page_.charHeight;
            if (piece.height() >= one_row || partner.height() >= one_row || ink(piece) <= ink_in(page_, letter.box))
                return false;
            if (!on_partners_baseline) {
                const int tolerance = std::max(kSameBaseline, page_.charHeight / 8);
                on_partners_baseline = std::abs(baseline(piece) - baseline(partner)) <= tolerance;
            }
            return *on_partners_baseline;
        };
        bool mark = false;
        visit_lines_near(piece, near, [&](const AlphaLine& other) {
            if (mark || &other == &partner || other.box.bottom < piece.box.top - near) return;
            mark = std::ranges::any_of(other.members, [&](const AlphaComponent* member) {
                return overlapsX(member->box, piece.box) && member->height() > piece.height() &&
                       gapY(member->box, piece.box) <= near && !is_word_of_the_row(*member);
            });
        });
        return mark;
    }

    // Whether `left` and `right`, which stand side by side, are pieces of one row. The baseline is the wider one's;
    // the other stands on it when it holds that row and shares most of its own rows with the wider one. A low piece
    // may join, such as a word of low letters, but not a short piece lower than half a letter: a dot, a stop or a
    // loose mark.
    bool stand_in_one_row(const AlphaLine& left, const AlphaLine& right) {
        const auto [low, high] = std::minmax({left.height(), right.height()});
        if (gapX(left.box, right.box) > kWidestWordGap * high || is_too_low_for_a_piece(page_, left) ||
            is_too_low_for_a_piece(page_, right))
            return false;
        const AlphaLine& wide = left.width() >= right.width() ? left : right;
        const AlphaLine& other = &wide == &left ? right : left;
        if (!holds_row(other, baseline(wide)) || 2 * shared_rows(wide.box, other.box) < low) return false;
        if (is_mark_of_another_line(left, right) || is_mark_of_another_line(right, left)) return false;
        return gapX(left.box, right.box) <= 1 || !is_gutter(page_, left.box, right.box);
    }

    // The nearest line that starts on the left of `line` and ends before it does, and whose box holds its baseline:
    // a piece of its row, or whatever stands between it and the next piece. Lines that share only some of its rows,
    // such as the marks over it, are passed over, and so are stops and the colon between two pieces.
    AlphaLine* left_neighbour(const AlphaLine& line) {
        const int row = baseline(line);
        AlphaLine* nearest = nullptr;
        visit_lines_near(line, 0, [&](AlphaLine& other) {
            if (other.box.left >= line.box.left || other.box.right >= line.box.right || !holds_row(other, row) ||
                is_too_low_for_a_piece(page_, other))
                return;
            if (!nearest || other.box.right > nearest->box.right) nearest = &other;
        });
        return nearest;
    }

    // A piece that a row's box has come to surround, as the foot of a word whose alef went to the row first.
    AlphaLine* piece_within(const AlphaLine& line) {
        AlphaLine* piece = nullptr;
        visit_lines_near(line, 0, [&](AlphaLine& other) {
            const bool within = other.box.left >= line.box.left && other.box.right <= line.box.right;
            if (!piece && within && overlapsY(other.box, line.box) && !is_too_low_for_a_piece(page_, other) &&
                stand_in_one_row(other, line))
                piece = &other;
        });
        return piece;
    }

    AlphaPage& page_;
    std::unordered_map<const AlphaLine*, int> baselines_;
    std::unordered_map<const AlphaLine*, int> inks_;
    int tallest_ = 0;  // of the listed lines
};

}  // namespace

void join_across_word_gaps(AlphaPage& page) {
    WordGapJoiner(page).join();
}

}  // namespace pg::ocr::layout
