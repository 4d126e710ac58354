// An article of several columns falls into sections, one above the other, wherever its columns are all interrupted.
// These passes sew the columns together again.

#include <algorithm>
#include <climits>

#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

// A lone line beside a paragraph is no column of its own.
void fold_lone_line(Section& section) {
    // The second column goes into the first whichever of them is the lone line. If both are single
    // lines, they stay apart. Beside a charSize of 20, the line's may be up to 24.
    if (section.columns.size() != 2) return;
    Column &first = *section.columns[0], &second = *section.columns[1];
    if (!admit_each_other(first, second) || gap_along(first.box, second.box) > 4 * first.charSize()) return;
    const auto is_lone_line = [](const Column& line, const Column& other) {
        return line.is_one_line() && !other.is_one_line() && 5 * line.charSize() <= 6 * other.charSize();
    };
    if (is_lone_line(first, second) || is_lone_line(second, first)) Cells::absorb(second, first);
}

// Grows one section by taking in columns from smaller sections above and below it, nearest first.
// The barrier, the distance already searched and the size last for one run only; the next round
// starts with a new Stitcher.
class Stitcher {
public:
    // `short_lines` lead the columns that were a single short line before any stitching.
    Stitcher(Cells& cells, Section& section, const Regions& short_lines)
        : cells_(cells), section_(section), short_lines_(short_lines) {}

    // Answers whether any column was added to. Every round either absorbs a column or looks further, so it ends.
    bool run() {
        bool joined = false;
        while (Section* other = nearest_smaller_section()) {
            const int gap = gap_across(section_.box, other->box);
            // Sections come in order of distance, so once one is too far the rest are too. One
            // beyond the barrier also ends the run, even if others remain on the opposite side.
            if (gap > 10 * size_ || is_beyond_barrier(other->box)) break;

            bool absorbed = false;
            // Walks a copy, because absorbing a column takes it out of the section's own list.
            for (Column* column : Columns(other->columns)) absorbed |= stitch(*column, *other, gap);
            if (!absorbed) {
                // Other sections at exactly this gap are passed over as well. The mark is not
                // reset when a later column is absorbed.
                seen_up_to_ = gap;
                continue;
            }
            joined = true;
            // Both boxes must be refitted before the cover test, which then lets the rest of a
            // section that is now 90 percent covered join whole.
            section_.fitSection();
            other->fitSection();
            if (!other->empty() && coverClass(section_.box, other->box, 90, false) == Overlap::Covered) {
                Cells::mergeSections(*other, section_);
                section_.fitSection();
            }
        }
        return joined;
    }

private:
    // Of sections at the same gap the largest wins. Equal area to this section still counts as
    // smaller.
    Section* nearest_smaller_section() const {
        Section* best = nullptr;
        int best_gap = kNotAligned;
        for (Section& other : cells_.sections) {
            if (&other == &section_ || !other.is_horizontal() || area(other.box) > area(section_.box)) continue;
            const int gap = gap_across(section_.box, other.box);
            const bool nearer = gap < best_gap || (best && gap == best_gap && area(other.box) > area(best->box));
            if (gap <= seen_up_to_ || gap > 10 * other.charSize() || !nearer ||
                cells_.separatedByLargeText(section_, other))
                continue;
            best = &other;
            best_gap = gap;
        }
        return best;
    }

    // Before a barrier is raised its left edge is INT_MAX, so the first comparison fails and
    // nothing lies beyond it.
    bool is_beyond_barrier(const LayoutRect& box) const {
        return barrier_.left < barrier_.right && overlapsX(box, barrier_) &&
               (box.top > barrier_.top || box.bottom < barrier_.bottom);
    }

    // A section that is divided differently closes the article on its side.
    void raise_barrier(const LayoutRect& box) {
        barrier_.left = std::min(barrier_.left, box.left);
        barrier_.right = std::max(barrier_.right, box.right);
        // The limit is the far edge of the differing section. If this section's top is 500 and the
        // other's is 700, an overlapping section whose top is above 700 is beyond. The columns
        // covered add up over several calls, while the top or bottom is replaced.
        if (box.top > section_.box.top)
            barrier_.top = box.top;
        else
            barrier_.bottom = box.bottom;
    }

    bool lines_up(const Column& column, const Column& own) const {
        if (!overlapsX(own.box, column.box) || !column.admits(own.box)) return false;
        const auto is_short = [&](const Column& one) { return std::ranges::count(short_lines_, &one.lead()) > 0; };
        const int a = column.box.width(), b = own.box.width();
        // A short line overlaps a column too easily, so widths must then agree within a fifth: 100
        // and 120 pass, 100 and 121 do not.
        return (!is_short(column) && !is_short(own)) || 5 * std::max(a, b) <= 6 * std::min(a, b);
    }

    bool stitch(Column& column, const Section& other, int section_gap) {
        Columns matches;
        std::ranges::copy_if(section_.columns, std::back_inserter(matches),
                             [&](const Column* own) { return lines_up(column, *own); });
        // A column that lines up with several of ours spans them, which closes that side; one that
        // lines up with none is merely left alone.
        if (matches.size() > 1) raise_barrier(other.box);
        if (matches.size() != 1) return false;

        Column& own = *matches.front();
        const int gap = gap_across(own.box, column.box);
        // lines_up asked whether the column admits ours, and this asks the reverse. The section
        // gap is negative only at -1, as smaller values are never searched, and then the columns
        // may be 15 sizes apart instead of 10.
        if (!own.admits(column.box) || gap > (section_gap < 0 ? 15 : 10) * size_ ||
            10 * shared_columns(own.box, column.box) < 7 * std::min(own.box.width(), column.box.width()) ||
            cells_.separatedByLargeText(column, own))
            return false;

        const auto is_rival = [&](const Column* rival) { return rival != &column && overlapsX(rival->box, own.box); };
        // Two columns under one of ours are rivals to each other, so neither is taken.
        if (std::ranges::any_of(other.columns, is_rival)) {
            raise_barrier(other.box);
            return false;
        }
        Cells::absorb(column, own);
        return true;
    }

    Cells& cells_;
    Section& section_;
    const Regions& short_lines_;
    const int size_ = section_.charSize();
    // Lets gaps of -1 and above through; sections that overlap more deeply are not considered.
    int seen_up_to_ = -2;
    LayoutRect barrier_{.left = INT_MAX, .top = INT_MAX};
};

}  // namespace

void joinSectionsByColumns(Cells& cells) {
    // Filled after the folding and before the first stitch, since a column that has grown is no
    // longer one line. Stitcher compares these pointers by address only.
    Regions short_lines;
    for (Section& section : cells.sections) {
        if (!section.is_horizontal()) continue;
        fold_lone_line(section);
        for (const Column* column : section.columns)
            if (column->is_one_line() && column->lead().is_short_line()) short_lines.push_back(&column->lead());
    }
    // A join can bring further sections within reach, so the passes repeat until a whole one joins
    // nothing. Each join uses up a column, so this ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (Section& section : cells.sections)
            if (section.is_horizontal()) joined |= Stitcher(cells, section, short_lines).run();
    }
}

}  // namespace pg::ocr::layout
