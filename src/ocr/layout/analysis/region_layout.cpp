/*
 * Arranges the page's regions into columns and sections and merges each column into a single
 * region. The typical type size decides which regions are headlines and gives the passes their
 * reference size. The passes work on one shared `Cells`, and their order matters, as each starts
 * from what the last one left. If a cutting pass runs out of room, the later passes are skipped,
 * but regions are still made from the cells as they stand.
 */
#include "ocr/layout/analysis/region_layout.h"

#include <algorithm>

#include "ocr/core/language_profile.h"

namespace pg::ocr::layout {
namespace {

// Marks the headlines. Answers the reference size, raised when large type is the rule on this page.
int mark_large_regions(const Regions& regions, int reference_size, Language language) {
    if (regions.size() == 1) return reference_size;
    int more_large = 0;
    std::int64_t more_large_area = 0;
    for (Region* region : regions) {
        // Each region votes by count and by area, and either majority raises the reference. With a
        // reference of 20, sizes above 30 are large; a raise makes it 30, and a headline must then
        // exceed 51, or 36 in square-set languages. Large regions of ten lines or more vote but
        // are not marked.
        const bool large = 10 * region->charSize > 15 * reference_size;
        more_large += large ? 1 : -1;
        more_large_area += (large ? 1 : -1) * (area(region->box) / 8);
        region->large = large && region->line_count() < 10;
    }
    if (more_large <= 0 && more_large_area <= 0) return reference_size;

    reference_size = reference_size * 3 / 2;
    for (Region* region : regions)
        region->large &= 10 * region->charSize > (is_set_in_squares(language) ? 12 : 17) * reference_size;
    return reference_size;
}

// Gives every section to the pass, those that it makes included. False when the pass ran out of room.
template <typename Pass>
bool cut_each_section(Cells& cells, Pass pass) {
    // The size is read anew on each turn, so that sections appended by the pass are reached too.
    for (std::size_t i = 0; i < cells.sections.size(); ++i)
        if (!cells.sections[i].empty() && pass(cells, cells.sections[i]) == Cutting::TableFull) return false;
    return true;
}

bool splitSections(Cells& cells) {
    return cut_each_section(cells, splitSectionAtHeadline) && cut_each_section(cells, [](Cells& all, Section& section) {
               return section.vertical() ? splitVerticalSectionAtGutter(all, section)
                                         : splitColumnAtSideBySide(all, section);
           });
}

void run_passes(Cells& cells, int reference_size, Language language) {
    absorbNeighbourColumns(cells, reference_size, false);
    // The lambda supplies the default `stop`, which a plain pointer to splitColumns would lose.
    if (!cut_each_section(cells, [](Cells& all, Section& section) { return splitColumns(all, section); })) return;
    joinSectionsByColumns(cells);
    if (!splitSections(cells)) return;
    // Columns are joined again only if something was attached, since only then have the cells
    // changed.
    if (attachLooseRegions(cells)) {
        joinSectionsByColumns(cells);
        if (is_set_in_squares(language)) absorbNeighbourColumns(cells, reference_size, true);
    }
    joinSideBySideSections(cells);
    orderCells(cells);
    dropNoise(cells, language);
    joinLooseRegions(cells);
    absorbContainedSections(cells);
    stackSections(cells);
    if (attachLooseToSections(cells)) stackSections(cells);
}

Region& collapseColumn(const Column& column) {
    for (Region* region : column.regions | std::views::drop(1)) absorb_region(*region, column.lead());
    // Also fits a column of one region, which absorbs nothing and so is not fitted by
    // absorb_region.
    fitTreeBoxes(column.lead());
    return column.lead();
}

// Side by side, the columns of a section are read from the left, or from the right in right-to-left script.
void emitRegions(Cells& cells, bool right_to_left) {
    for (const bool vertical : {false, true}) {
        for (const Section& section : cells.sections) {
            if (section.empty() || section.vertical() != vertical) continue;
            // A list of pointers, so that reversing the reading order leaves the section itself as
            // it is.
            std::vector<const Column*> columns(section.columns.begin(), section.columns.end());
            if (right_to_left && !vertical) std::ranges::reverse(columns);
            for (const Column* column : columns) cells.page.regions.push_back(&collapseColumn(*column));
        }
    }
}

}  // namespace

void GetLayout(Page& page, Language language) {
    std::vector<int> sizes;
    for (const Region* region : page.regions) sizes.push_back(region->charSize);
    // Sizes of 20, 20, 20 and 100 have a mean of 40, so those above 60 are left out and the result
    // is 20. It is 0 for an empty page, and also when every size is above 200; the list then stays
    // as it was.
    const int size = typical_size(sizes);
    if (size == 0) return;

    const int reference_size = mark_large_regions(page.regions, size, language);
    page.sort_top_down();
    Cells cells(page);
    buildColumns(cells, language);
    run_passes(cells, reference_size, language);
    emitRegions(cells, is_right_to_left(language));
}

bool is_set_in_squares(Language language) {
    return profile_of(language).vertical_text;
}

}  // namespace pg::ocr::layout
