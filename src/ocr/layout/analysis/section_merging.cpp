#include <algorithm>

#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

bool is_single_column(const Section& section) {
    return section.columns.size() == 1;
}

// The first other section of the same direction that passes the test.
template <typename Test>
Section* find_other(Cells& cells, const Section& section, Test wanted) {
    const auto found = std::ranges::find_if(cells.sections, [&](const Section& other) {
        return &other != &section && !other.empty() && other.vertical() == section.vertical() && wanted(other);
    });
    return found == cells.sections.end() ? nullptr : &*found;
}

// Topmost first, and then from left to right among those on the same rows.
void sortCells(Columns& columns) {
    std::ranges::stable_sort(columns, std::greater(), [](const Column* column) { return column->box.top; });
    for (auto current = columns.begin(); current != columns.end();) {
        auto leftmost = current;
        for (auto other = current + 1; other != columns.end(); ++other)
            if (share_rows_of_either((*current)->box, (*other)->box, 80) && (*other)->box.left < (*leftmost)->box.left)
                leftmost = other;
        if (leftmost == current)
            ++current;
        else
            std::rotate(current, leftmost, leftmost + 1);
    }
}

// The column of text in a section of two whose other one is only a small mark; null for any other section.
const Column* column_beside_a_mark(const Section& section) {
    if (section.columns.size() != 2) return nullptr;
    const bool first_is_smaller = area(section.columns[0]->box) < area(section.columns[1]->box);
    const Column& smaller = *section.columns[first_is_smaller ? 0 : 1];
    const bool is_mark = smaller.is_one_line() && smaller.box.span_x() < 5 * smaller.box.height();
    return is_mark ? section.columns[first_is_smaller ? 1 : 0] : nullptr;
}

// Finds the section directly above or below a section that may go on in the same column.
class Stacking {
public:
    Stacking(Cells& cells, const Section& section) : cells_(cells), section_(section) {}

    Section* find() {
        Section* nearest = find_nearest();
        if (!nearest || !is_single_column(*nearest) || row_reaches_towards(nearest->box) ||
            !admit_each_other(section_, *nearest))
            return nullptr;
        if (narrower_has_a_neighbour(*nearest) || dwarfs(nearest->box) ||
            cells_.separatedByLargeText(section_, *nearest) || vertical_text_lies_between(nearest->box))
            return nullptr;
        return nearest;
    }

private:
    Section* find_nearest() {
        Section* nearest = nullptr;
        int nearest_gap = kNotAligned;
        for (Section& other : cells_.sections) {
            if (&other == &section_ || !other.is_horizontal()) continue;
            if (!overlapsX(other.box, row_) && covers_rows(other.box, row_, 95)) {
                row_ = united(row_, other.box);
            } else if (10 * shared_columns(box_, other.box) >= 7 * std::min(box_.width(), other.box.width()) &&
                       gap_across(box_, other.box) < nearest_gap) {
                nearest = &other;
                nearest_gap = gap_across(box_, other.box);
            }
        }
        return nearest;
    }

    bool row_reaches_towards(const LayoutRect& other) const {
        return !overlapsY(row_, other) &&
               ((other.top < box_.top && row_.bottom < box_.bottom) || (other.top > box_.top && row_.top > box_.top));
    }

    // Then the wider one spans both, and belongs to neither.
    bool narrower_has_a_neighbour(const Section& other) const {
        const bool other_is_narrower = other.box.width() <= box_.width();
        const Section &narrow = other_is_narrower ? other : section_, &wide = other_is_narrower ? section_ : other;
        if (2 * wide.box.width() < 3 * narrow.box.width() ||
            std::ranges::none_of(narrow.lead().regions, &Region::has_several_lines))
            return false;
        return find_other(cells_, section_, [&](const Section& third) {
            return &third != &other && overlapsX(third.box, wide.box) && overlapsY(third.box, narrow.box);
        });
    }

    // Beside a mark, a large column does not take in a wide strip.
    bool dwarfs(const LayoutRect& other) const {
        const Column* text = column_beside_a_mark(section_);
        return text && other.span_x() >= 2 * text->box.width() && area(text->box) > 2 * area(other);
    }

    bool vertical_text_lies_between(const LayoutRect& other) const {
        return std::ranges::any_of(cells_.sections, [&](const Section& third) {
            return !third.empty() && third.vertical() &&
                   covers_rows(gap_band(box_, other), to_page_frame(third.box, cells_.page.height), 100);
        });
    }

    Cells& cells_;
    const Section& section_;
    const LayoutRect& box_ = section_.box;
    LayoutRect row_ = box_;  // with the sections beside it
};

}  // namespace

void joinSideBySideSections(Cells& cells) {
    for (Section& section : cells.sections) {
        if (section.empty()) continue;
        const bool vertical = section.vertical();
        const auto extent_of = [=](const LayoutRect& box) { return vertical ? box.width() : box.height(); };
        const int size = section.charSize(), extent = extent_of(section.box);

        const auto continues_it = [&](const Section& other) {
            const int gap = alignedGap(section.box, other.box, vertical);
            const auto [shorter, longer] = std::minmax({extent, extent_of(other.box)});
            return gap != kNotAligned && gap <= 4 * size &&
                   15 * std::min(size, other.charSize()) >= 10 * std::max(size, other.charSize()) &&
                   10 * overlapLength(section.box, other.box, !vertical) >= 7 * longer && longer <= shorter + 4 * size;
        };
        while (Section* other = find_other(cells, section, continues_it)) {
            if (vertical)
                Cells::absorb(other->lead(), section.lead());
            else
                Cells::mergeSections(*other, section);
        }
    }
}

void orderCells(Cells& cells) {
    cells.page.sort_top_down();
    for (Section& section : cells.sections) sortCells(section.columns);
}

// A section inside another's box joins it, unless a headline stands between them: then the one that holds the other
// takes no more, as text across a headline is read on either side of it in the other passes too.
void absorbContainedSections(Cells& cells) {
    for (Section& section : cells.sections) {
        if (!section.is_horizontal() || !is_single_column(section)) continue;
        const auto lies_inside = [&](const Section& other) {
            return is_single_column(other) && contains(section.box, other.box);
        };
        while (Section* other = find_other(cells, section, lies_inside)) {
            if (cells.separatedByLargeText(section, *other)) break;
            section.box = united(section.box, other->box);
            Cells::absorb(other->lead(), section.lead());
        }
    }
}

void stackSections(Cells& cells) {
    for (Section& section : cells.sections) {
        while (section.is_horizontal() && (is_single_column(section) || column_beside_a_mark(section))) {
            Section* other = Stacking(cells, section).find();
            if (!other) break;
            section.box = united(section.box, other->box);
            Cells::absorb(other->lead(), section.lead());
            if (!is_single_column(section) && overlapsX(section.lead().box, section.columns[1]->box))
                Cells::absorb(*section.columns[1], section.lead());
        }
    }
}

}  // namespace pg::ocr::layout
