// Between two letters the head line runs on alone for a few columns. Words are cut in the middle of those stretches.

#include <limits>
#include <span>

#include "ocr/script/complex/devanagari/segment/passes.h"

namespace pg::ocr::script::devanagari {
namespace {

// A gap set back to zeros counts as used: column 0 is not right of the left edge of a word that
// starts at 0 or later.
struct HeadlineGap {
    int column = 0;
    int row = 0;
};

// `first` and `last` are columns of the line, not indexes into the word. `tops` has an entry for
// each column that looked like the bar alone.
struct BarStretch {
    int first = -1;
    int last = -1;
    int lowest = std::numeric_limits<int>::max();
    std::vector<int> tops;

    // On a tie the lower row wins, so 50, 50, 52, 52 gives 50. There must be at least one top.
    int commonest_top() const {
        return *std::ranges::max_element(tops, {},
                                         [&](int top) { return std::pair(std::ranges::count(tops, top), -top); });
    }
};

// Gaps closer than three quarters of a thickness become one, halfway between them and rounded up.
// With a thickness of 8, a gap at 105 after one at 100 moves that one to 103. The maximum keeps
// the column and the row from falling.
void record_gap(std::vector<HeadlineGap>& gaps, HeadlineGap gap, int thickness) {
    if (gaps.empty() || gap.column > gaps.back().column + 3 * thickness / 4) return gaps.push_back(gap);
    HeadlineGap& last = gaps.back();
    last.column = std::max(last.column, (gap.column + last.column + 1) >> 1);
    last.row = std::max(last.row, (gap.row + last.row + 1) >> 1);
}

void collect_gaps_of_word(const SegmentLine& line, const Segment& word, std::vector<HeadlineGap>& gaps) {
    const int thickness = word.headline_thickness;
    const int end = word.box.width() - thickness;
    // Bar that sticks out before the first letter is no gap, so columns up to two thicknesses tall
    // are passed over first. Bar after the last letter is not recorded either, because a stretch
    // counts only once a tall column follows it.
    int index = 2 * thickness;
    while (index < end && word.columns[index].span() <= 2 * thickness) ++index;

    BarStretch bar;
    for (; index < end; ++index) {
        const ColumnInk& column = word.columns[index];
        // With a thickness of 5, spans of 2 to 8 in the upper half of the word extend the stretch
        // and spans over 15 end it. Those between do neither, so a little roughness does not break
        // a stretch.
        if (std::abs(column.span() - thickness) <= 3 && column.top > word.box.bottom + word.box.height() / 2) {
            bar.last = word.box.left + index;
            if (bar.tops.empty()) bar.first = bar.last;
            bar.lowest = std::min(bar.lowest, column.bottom);
            bar.tops.push_back(column.top);
        } else if (!bar.tops.empty() && column.span() > 3 * thickness) {
            const int top = bar.commonest_top();
            // A stretch needs two columns or more and must run a little above the middle of the
            // line: in a line from row 0 to 64, its top must be over 34.
            if (bar.last > bar.first && top > (line.box.top + line.box.bottom) * 17 / 32)
                record_gap(gaps, {(bar.first + bar.last) >> 1, (bar.lowest + top + 1) >> 1}, thickness);
            bar = {};
        }
    }
}

std::vector<HeadlineGap> collect_headline_gaps(const SegmentLine& line) {
    std::vector<HeadlineGap> gaps;
    for (const Segment& word : line.segments)
        if (word.is(SegmentKind::Headline) && 2 * word.box.width() > word.box.height())
            collect_gaps_of_word(line, word, gaps);

    // A gap more than a thickness above or below both neighbours is not on the head line. With
    // neighbours at 60 and 62 and a thickness of 5, row 68 goes and row 67 stays. The first and
    // the last gap have one neighbour each and are not tested.
    for (std::size_t i = 1; i + 1 < gaps.size(); ++i) {
        const auto [lower, higher] = std::minmax(gaps[i - 1].row, gaps[i + 1].row);
        if (gaps[i].row > higher + line.thickness || gaps[i].row < lower - line.thickness) gaps.erase(gaps.begin() + i);
    }
    return gaps;
}

Segment piece_of(const Segment& word, int left, int right) {
    // The box starts upside down, with top 0 and bottom at the word's top, so that the columns can
    // widen it. `left` and `right` must lie inside the word, or the span of columns would leave
    // it.
    Segment piece{word, {left, 0, right, word.box.top}, word.label};
    const auto columns = std::span(word.columns).subspan(left - word.box.left, right - left + 1);
    piece.columns.assign(columns.begin(), columns.end());
    for (const ColumnInk& column : columns) {
        piece.box.top = std::max(piece.box.top, column.top);
        if (column.top > 0) piece.box.bottom = std::min(piece.box.bottom, column.bottom);
    }
    // Without ink the box would still be upside down. This makes it a single row.
    piece.box.top = std::max(piece.box.top, piece.box.bottom);
    return piece;
}

// The gaps come by value because each one used is blanked, which keeps it from cutting another
// word.
void split_at_gaps(SegmentLine& line, std::vector<HeadlineGap> gaps) {
    for (SegmentAt next = line.segments.begin(); next != line.segments.end();) {
        const SegmentAt word = next++;
        if (!word->is(SegmentKind::Headline)) continue;
        const GlyphBox box = word->box;
        const auto is_inside = [&](const HeadlineGap& gap) {
            return box.left < gap.column && gap.column < box.right && box.bottom < gap.row && gap.row < box.top;
        };
        // The first cut must leave at least a thickness of columns on both sides. Later gaps need
        // only be inside the word.
        auto gap = std::ranges::find_if(gaps, [&](const HeadlineGap& first) {
            return is_inside(first) && std::min(first.column - box.left, box.right - first.column) >= line.thickness;
        });
        if (gap == gaps.end()) continue;

        int left = box.left;
        // The gap's own column goes to the left piece. A word over columns 10 to 90 with gaps at
        // 40 and 60 becomes 10 to 40, 41 to 60 and 61 to 90, the last written over the word
        // itself.
        for (; gap != gaps.end() && is_inside(*gap); ++gap) {
            line.segments.insert(word, piece_of(*word, left, gap->column));
            left = gap->column + 1;
            *gap = {};
        }
        *word = piece_of(*word, left, box.right);
    }
}

}  // namespace

void cut_at_headline_gaps(SegmentLine& line) {
    split_at_gaps(line, collect_headline_gaps(line));
}

}  // namespace pg::ocr::script::devanagari
