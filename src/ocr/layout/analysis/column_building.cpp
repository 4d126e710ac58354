/*
 * Sorts a page's regions into columns, merges columns that belong together and cuts those whose
 * regions do not line up. buildColumns starts a column in a section of its own for a region that
 * continues none; absorbNeighbourColumns relies on that pairing of columns and sections, and
 * splitColumns works inside one section. They all change the same Cells tables, where room for
 * another column can run out: buildColumns then stops placing regions, while splitColumns answers
 * TableFull.
 */
#include <algorithm>
#include <array>

#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

// Compares without dividing: with 15 tenths, sizes 20 and 30 pass (300 <= 300), 20 and 31 do not
// (310 > 300). A zero fails against a positive size.
bool sizes_within(int a, int b, int tenths) {
    return 10 * std::max(a, b) <= tenths * std::min(a, b);
}

bool continues_column(const Region& region, const Column& column, Language language) {
    if (column.empty() || !column.admits(region.box) || column.vertical() != region.vertical) return false;
    const int gap = alignedGap(column.box, region.box, region.vertical);
    // One region of a similar size is enough, so a column of mixed sizes can go on from any of
    // them.
    return gap != kNotAligned && gap <= 8 * column.charSize() &&
           std::ranges::any_of(column.regions, [&](const Region* own) {
               return sizes_within(own->charSize, region.charSize, is_set_in_squares(language) ? 15 : 20);
           });
}

bool are_one_column(const Column& small, const Column& large, bool similar_sizes) {
    // With similar sizes, only a short single line is refused: one 20 high must be at least 60
    // wide.
    if (similar_sizes) return !small.is_one_line() || small.box.width() >= 3 * small.box.height();

    // A heading or a note inside the larger one.
    if (!contains(large.box, small.box) || !small.is_one_line() || !large.lead().has_several_lines()) return false;
    // Type larger than the column's passes only as a heading: some region above or below it must
    // share its columns and be at least as wide.
    return small.charSize() <= large.charSize() || std::ranges::any_of(large.regions, [&](const Region* region) {
               return !overlapsY(small.box, region->box) && overlapsX(small.box, region->box) &&
                      region->box.width() >= small.box.width();
           });
}

// Looks at the column's neighbours from the nearest outwards. Answers whether it wanted any of them.
bool absorb_neighbours(Cells& cells, Column& column, int reference_size) {
    // Size and area are taken before any merge, so later neighbours are still judged against the
    // column as it was at the start, while gaps are measured from its present box.
    const bool vertical = column.vertical();
    const int size = column.charSize();
    const std::int64_t own_area = area(column.box);
    std::array<int, 2> seen_up_to{-2, -2};  // the gap, for neighbours that start no lower and for those that do
    const auto side_of = [&](const Column& other) { return column.box.top > other.box.top; };

    for (bool changed = false;;) {
        Column* best = nullptr;
        int best_gap = kNotAligned;
        for (Column& other : cells.columns) {
            if (&other == &column || other.empty() || other.vertical() != vertical || !admit_each_other(column, other))
                continue;
            const int gap = alignedGap(column.box, other.box, vertical);
            // On each side the gap has to rise from one pick to the next, so a refused neighbour
            // is not picked again at the same gap and the loop comes to an end.
            if (gap <= seen_up_to[side_of(other)] || gap >= best_gap) continue;
            best = &other;
            best_gap = gap;
        }
        if (!best) return changed;
        seen_up_to[side_of(*best)] = best_gap;

        const Column& small = own_area < area(best->box) ? column : *best;
        const Column& large = own_area > area(best->box) ? column : *best;
        if (!are_one_column(small, large, sizes_within(size, best->charSize(), 16))) continue;
        changed = true;
        if (cells.separatedByLargeText(column, *best)) continue;
        if (best->charSize() < reference_size) column.lead().charSize = std::max(column.charSize(), best->charSize());
        Cells::absorb(*best, column);
    }
}

// Moves the regions that do not line up with the column's first into a new column behind it.
Cutting split_column(Cells& cells, Column& column) {
    const auto lines_up = [&](const Region& region) {
        return covers_columns(column.box, region.box, 80) || covers_columns(region.box, column.box, 80);
    };
    // The box starts again from the first region and widens with each one that lines up, so the
    // order of the regions matters. The loop walks a copy because attaching a region elsewhere
    // changes the column's own list.
    column.box = column.lead().box;
    Column* rest = nullptr;
    for (Region* region : Regions(column.regions)) {
        if (lines_up(*region)) {
            column.box = united(column.box, region->box);
            continue;
        }
        // The new column is made at the first misfit, so a full table is noticed before any region
        // has moved.
        if (!rest && !(rest = cells.add_column(column.section, &column))) return Cutting::TableFull;
        cells.attachRegion(*rest, *region, &column);
    }
    if (!rest) return Cutting::Nothing;

    // The column has grown since, and may now line up with more.
    while (cells.move_regions(*rest, column, lines_up)) {
    }
    if (rest->empty()) {
        cells.drop_empty_newest();
        return Cutting::Nothing;
    }
    rest->fitColumn();
    column.section->box = united(column.section->box, column.box);
    return Cutting::Cut;
}

}  // namespace

void buildColumns(Cells& cells, Language language) {
    for (Region* region : Regions(cells.page.regions)) {
        if (region->large) continue;
        const auto found = std::ranges::find_if(
            cells.columns, [&](const Column& column) { return continues_column(*region, column, language); });
        // Only the first column found is considered: if large text parts it from the region, the
        // region starts a new column rather than trying the next.
        const bool joins = found != cells.columns.end() && !cells.separatedByLargeText(*found, *region);
        Column* column = joins ? &*found : cells.add_section_and_column(nullptr);
        if (!column) break;
        cells.attachRegion(*column, *region);
    }
    for (Section& section : cells.sections) section.box = section.lead().box;
}

void absorbNeighbourColumns(Cells& cells, int reference_size, bool vertical_only) {
    for (std::size_t i = 0; i < cells.columns.size(); ++i) {
        Column& column = cells.columns[i];
        if (column.empty() || (vertical_only && !column.vertical())) continue;
        // The section is looked up by the column's index, which holds only while columns and
        // sections have been added in pairs.
        if (absorb_neighbours(cells, column, reference_size) && i < cells.sections.size())
            cells.sections[i].fitSection();
    }
}

Cutting splitColumns(Cells& cells, Section& section, const Column* stop) {
    Cutting result = Cutting::Nothing;
    if (!section.is_horizontal()) return result;
    // The size is read anew each time, because a cut puts its new column into this section, where
    // it is then cut in its turn. A null `stop` matches no column, so the whole section is done.
    for (std::size_t i = 0; i < section.columns.size() && section.columns[i] != stop; ++i) {
        const Cutting one = split_column(cells, *section.columns[i]);
        if (one == Cutting::TableFull) return one;
        if (one == Cutting::Cut) result = one;
    }
    return result;
}

}  // namespace pg::ocr::layout
