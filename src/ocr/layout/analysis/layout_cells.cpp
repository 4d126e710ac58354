/*
 * Keeps the tables of columns and sections, moves regions and columns between them, and tells
 * whether a loose headline parts two cells. Cells refer to each other by pointer, so an emptied
 * one is reset where it stands, and detach() is the step by which a column leaves its section.
 * Moves do not shrink the box of a cell that keeps some content; fitColumn() and fitSection()
 * recompute it.
 */
#include "ocr/layout/analysis/layout_cells.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace pg::ocr::layout {
namespace {

// `is_own` says that a headline belongs to one of the two sides.
template <typename Test>
bool headline_between(const Page& page, const LayoutRect& a, const LayoutRect& b, bool vertical, Test is_own) {
    return !intersects(a, b) && std::ranges::any_of(page.regions, [&](const Region* loose) {
        // For boxes at heights 100 to 150 and 20 to 60, the headline must touch the band from 60
        // to 100 and share columns with both.
        return loose->large && loose->vertical == vertical && !is_own(*loose) &&
               intersects(loose->box, gap_band(a, b)) && overlapsX(loose->box, a) && overlapsX(loose->box, b);
    });
}

template <typename Cell>
bool headline_between(const Page& page, const Cell& a, const Cell& b) {
    if (a.empty() || b.empty()) return false;
    return headline_between(page, a.box, b.box, a.vertical(),
                            [&](const Region& loose) { return a.regionInColumn(loose) || b.regionInColumn(loose); });
}

}  // namespace

bool Column::regionInColumn(const Region& region) const {
    return covers_columns(box, region.box, 80) && 5 * region.box.width() <= 6 * box.width();
}

void Column::fitColumn() {
    if (empty()) return;
    box = lead().box;
    for (const Region* region : regions) box = united(box, region->box);
}

bool Section::regionInColumn(const Region& region) const {
    return std::ranges::any_of(columns, [&](const Column* column) { return column->regionInColumn(region); });
}

void Section::fitSection() {
    for (Column* column : columns) {
        column->fitColumn();
        box = column == columns.front() ? column->box : united(box, column->box);
    }
}

Section* Cells::add_section(const Section* after) {
    if (sections.size() >= kCapacity) return nullptr;
    Section* section = &sections.emplace_back();
    // `after` must be in the chain, as stepping on from a failed search would overrun its end.
    chain_.insert(after ? std::ranges::find(chain_, after) + 1 : chain_.end(), section);
    return section;
}

Column* Cells::add_column(Section* section, const Column* after) {
    if (columns.size() >= kCapacity) return nullptr;
    Column* column = &columns.emplace_back();
    column->section = section;
    if (section)
        section->columns.insert(after ? std::ranges::find(section->columns, after) + 1 : section->columns.begin(),
                                column);
    return column;
}

Column* Cells::add_section_and_column(const Section* after) {
    // Room for the column is checked first, so that a full table leaves no new section without
    // columns.
    Section* section = columns.size() < kCapacity ? add_section(after) : nullptr;
    return section ? add_column(section) : nullptr;
}

void Cells::drop_empty_newest() {
    // Stops at the first column with regions: if the third and fifth of five are empty, only the
    // fifth goes. Detaching first keeps its section from holding a dangling pointer.
    for (; !columns.empty() && columns.back().empty(); columns.pop_back()) detach(columns.back());
}

Section* Cells::next_in_chain(const Section& section) const {
    const auto next =
        std::find_if_not(std::ranges::find(chain_, &section) + 1, chain_.end(), std::mem_fn(&Section::empty));
    return next == chain_.end() ? nullptr : *next;
}

void Cells::attachRegion(Column& column, Region& region, Column* from) {
    std::erase(from ? from->regions : page.regions, &region);
    if (from && from->empty()) {
        detach(*from);
        from->box = {};
    }
    // The box is set before the insertion, while empty() still tells whether the old one counts.
    // The section's box is left to the caller.
    column.box = column.empty() ? region.box : united(column.box, region.box);
    column.regions.insert(column.regions.begin(), &region);
}

void Cells::absorb(Column& from, Column& into) {
    detach(from);
    into.regions.insert(into.regions.end(), from.regions.begin(), from.regions.end());
    into.box = unionRect(into.box, from.box);
    from = {};
}

void Cells::moveColumn(Column& column, Section& section) {
    detach(column);
    section.box = section.empty() ? column.box : united(section.box, column.box);
    section.columns.insert(section.columns.begin(), &column);
    column.section = &section;
}

// Each column goes to the front, which reverses their order: A, B moved into C gives B, A, C. The
// sections must differ, or the loop would not end.
void Cells::mergeSections(Section& from, Section& into) {
    while (!from.empty()) moveColumn(from.lead(), into);
}

void Cells::detach(Column& column) {
    if (Section* section = std::exchange(column.section, nullptr)) {
        std::erase(section->columns, &column);
        if (section->empty()) *section = {};
    }
}

bool Cells::separatedByLargeText(const Column& column, const Region& region) const {
    // The column must hold a region, since its direction is read from the first one.
    return headline_between(page, column.box, region.box, column.vertical(),
                            [&](const Region& loose) { return column.regionInColumn(loose); });
}

bool Cells::separatedByLargeText(const Column& a, const Column& b) const {
    return headline_between(page, a, b);
}

bool Cells::separatedByLargeText(const Section& a, const Section& b) const {
    return headline_between(page, a, b);
}

}  // namespace pg::ocr::layout
