// What is left at the end: noise, and large text that has found no column.

#include <algorithm>
#include <cstdint>

#include "ocr/core/language_profile.h"
#include "ocr/core/mean.h"
#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

constexpr int kNoText = 999;  // as the mean size of a page without columns

bool is_one_character(const Region& region) {
    return region.is_one_line() && childCount(*region.firstChild) == 1;
}

// Specks are no higher than half the page's print and a few pixels more. Where the page's print is itself only a few
// pixels high, those few pixels are most of its letters' height: specks are also lower than three quarters of it,
// lest a page of small print pass for specks and read as nothing.
bool has_only_specks(const Region& region, int speck_size, int mean_size) {
    Mean height;
    for (const LayoutNode& line : children(region))
        for (const LayoutNode& character : children(line))
            if (character.box.span_y() >= speck_size / 2) height.add(character.box.height());
    return !height.empty() && height.sum <= (speck_size + 3) * height.count &&
           4 * height.sum < 3 * mean_size * height.count;
}

// Specks make no long level row: a line of ten pieces or more, ten times as wide as it is high, is a row of print.
// Small print, its small letters eight to fourteen pixels high, is as low as the specks of a page of larger print, and
// so is a page of it on its own, whose columns would pass for specks and be dropped whole: a region with two such rows
// is text. Small Arabic print comes in pieces as low as specks, two or three to a word, and one row tells it.
int rows_of_pieces(const Region& region) {
    constexpr int kRowPieces = 10;
    return static_cast<int>(std::ranges::count_if(children(region), [](const LayoutNode& line) {
        return childCount(line) >= kRowPieces && line.box.width() >= kRowPieces * line.box.height();
    }));
}

constexpr int kLeastRowsOfSmallPrint = 2;

bool is_tiny_section(const Section& section, int mean_size, Language language) {
    if (section.columns.size() == 1 && section.lead().regions.size() == 1)
        return is_one_character(section.lead().lead());
    const int speck_size = std::min(mean_size / 2, 10);
    const bool words_in_pieces = profile_of(language).wide_word_gaps;
    return std::ranges::all_of(section.columns, [=](const Column* column) {
        return std::ranges::all_of(column->regions, [=](const Region* region) {
            const int rows = rows_of_pieces(*region);
            return has_only_specks(*region, speck_size, mean_size) &&
                   rows < (words_in_pieces ? 1 : kLeastRowsOfSmallPrint);
        });
    });
}

// Its height does not fit its number of lines, and no two of those stand over each other.
bool looseRegionInconsistent(const Region& region) {
    const int lines = region.line_count();
    const int excess = region.box.height() - lines * region.charSize - (lines - 1) * region.lineGap;
    if (std::abs(excess) <= 2 * (region.charSize + region.lineGap)) return false;
    for (const LayoutNode& line : children(region))
        for (const LayoutNode& other : siblings_from(line.next))
            if (2 * shared_columns(line.box, other.box) > region.box.span_x()) return false;
    return true;
}

bool is_loose_noise(const Region& region, int mean_size) {
    if (looseRegionInconsistent(region) || is_one_character(region)) return true;
    const int characters = region.is_one_line() ? childCount(*region.firstChild) : 0;
    const int tallest = mean_size == kNoText ? kNoText : 10 * mean_size;
    return characters >= 2 &&
           (region.box.span_y() >= tallest || region.box.height() * characters > 10 * region.box.width());
}

bool runs_like(const Section& section, const Region& region) {
    return !section.empty() && section.vertical() == region.vertical;
}

// The nearest later loose region that goes on with this one, with no section between them.
Region* find_continuation(const Cells& cells, std::size_t index) {
    const Region& region = *cells.page.regions[index];
    Region* nearest = nullptr;
    int nearest_gap = std::min(region.charSize, kNotAligned);
    for (Region* other : cells.page.regions | std::views::drop(index + 1)) {
        const int gap = gap_across(region.box, other->box);
        const auto is_between = [&](const Section& section) {
            return runs_like(section, region) && intersects(gap_band(region.box, other->box), section.box);
        };
        if (other->vertical != region.vertical || gap >= nearest_gap || std::ranges::any_of(cells.sections, is_between))
            continue;
        nearest = other;
        nearest_gap = gap;
    }
    return nearest;
}

template <typename Test>
Section* find_single_column(Cells& cells, const Region& region, Test wanted) {
    const auto found = std::ranges::find_if(cells.sections, [&](const Section& section) {
        return runs_like(section, region) && section.columns.size() == 1 && wanted(section);
    });
    return found == cells.sections.end() ? nullptr : &*found;
}

Section* section_around(Cells& cells, const Region& region) {
    return find_single_column(cells, region, [&](const Section& section) {
        return coverClass(section.box, region.box, 80, false) == Overlap::Covered;
    });
}

// The nearest single column above or below, unless taking the region in would make it overlap another section.
Section* section_under_or_over(Cells& cells, const Region& region) {
    if (region.vertical) return nullptr;
    for (int seen_up_to = 0;;) {
        Section* nearest = nullptr;
        int nearest_gap = kNotAligned;
        for (Section& section : cells.sections) {
            if (!runs_like(section, region) || !covers_columns(section.box, region.box, 80)) continue;
            const int gap = gap_across(region.box, section.box);
            if (gap <= seen_up_to || gap >= nearest_gap) continue;
            nearest = &section;
            nearest_gap = gap;
        }
        if (!nearest) return nullptr;
        seen_up_to = nearest_gap;
        if (nearest->columns.size() > 1) continue;

        const auto is_in_the_way = [&](const Section& other) {
            return &other != nearest && runs_like(other, region) &&
                   intersects(united(region.box, nearest->box), other.box);
        };
        return std::ranges::any_of(cells.sections, is_in_the_way) ? nullptr : nearest;
    }
}

Section* only_section(Cells& cells, const Region& region) {
    if (std::ranges::count_if(cells.sections, [&](const Section& section) { return runs_like(section, region); }) > 1)
        return nullptr;
    return find_single_column(cells, region, [&](const Section& section) {
        const bool close = alignedGap(region.box, section.box, !region.vertical) <= region.charSize;
        return overlapsX(section.box, region.box) && (section.lead().lead().has_several_lines() || close) &&
               region.box.width() <= 2 * section.box.width();
    });
}

// Answers whether any loose region found a section that way.
bool attach_each(Cells& cells, Section* (*find_section)(Cells&, const Region&)) {
    bool attached = false;
    for (Region* region : Regions(cells.page.regions)) {
        Section* section = find_section(cells, *region);
        if (!section) continue;
        section->box = united(section->box, region->box);
        cells.attachRegion(section->lead(), *region);
        attached = true;
    }
    return attached;
}

int character_count(const Column& column) {
    int count = 0;
    for (const Region* region : column.regions)
        for (const LayoutNode& line : children(*region)) count += childCount(line);
    return count;
}

// Specks are measured against the size of the page's print: the mean of its columns' sizes, each weighed by the
// characters it holds. A photograph's grain may string a few columns of large pieces, and counted as one column
// each, they would raise the size so far over small print that the print itself passed for specks, and the page
// read as nothing.
int print_size(const Cells& cells) {
    std::int64_t weighed = 0, characters = 0;
    for (const Section& section : cells.sections)
        for (const Column* column : section.columns) {
            const int count = character_count(*column);
            weighed += std::int64_t{count} * column->charSize();
            characters += count;
        }
    return characters == 0 ? kNoText : static_cast<int>(weighed / characters);
}

// Loose regions are judged by the plain mean of the columns' sizes, which large columns raise, so that a title far
// taller than the print is not taken for noise.
int mean_column_size(const Cells& cells) {
    Mean size;
    for (const Section& section : cells.sections)
        for (const Column* column : section.columns) size.add(column->charSize());
    return size.value_or(kNoText);
}

}  // namespace

void dropNoise(Cells& cells, Language language) {
    const int print = print_size(cells), mean_size = mean_column_size(cells);
    for (Section& section : cells.sections)
        if (!section.empty() && is_tiny_section(section, print, language)) section = {};
    std::erase_if(cells.page.regions, [=](const Region* region) { return is_loose_noise(*region, mean_size); });
}

void joinLooseRegions(Cells& cells) {
    for (std::size_t i = 0; i < cells.page.regions.size(); ++i) {
        while (Region* other = find_continuation(cells, i)) {
            absorb_region(*other, *cells.page.regions[i]);
            cells.page.sweep();
        }
    }
}

bool attachLooseToSections(Cells& cells) {
    const std::size_t at_first = cells.page.regions.size();
    for (bool attached = true; attached;) {
        attached = attach_each(cells, section_around);
        attached |= attach_each(cells, section_under_or_over);
    }
    attach_each(cells, only_section);
    return cells.page.regions.size() < at_first;
}

}  // namespace pg::ocr::layout
