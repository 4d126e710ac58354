// Not all large text is a headline: emphasised lines, captions and initials belong to a column.

#include <algorithm>
#include <optional>

#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

// A loose region and a section. When their directions differ, both are seen as they lie on the page.
class Placement {
public:
    Placement(Cells& cells, Region& region, Section& section) : cells_(cells), region_(region), section_(section) {}

    // Answers whether the region has joined one of the section's columns.
    bool attach() {
        // With characters of size 20, a region up to 79 wide is narrow, and only a narrow one may
        // join a section that runs the other way.
        const bool narrow = region_.box.width() < 4 * region_.charSize;
        if ((crosswise_ && !narrow) || gap_across(seen(section_), box_) > 4 * section_.charSize() ||
            spans_several_columns())
            return false;
        // Either way the region stays loose, and a later section may still take it. Dissolving
        // resets the section in its place, so the caller's walk over the sections stays valid.
        if (continues_the_headline()) {
            if (!heads_a_neighbour()) dissolve_section();
            return false;
        }

        const auto column =
            std::ranges::find_if(section_.columns, [this](const Column* one) { return belongs_to(*one); });
        if (column == section_.columns.end()) return false;
        // The boxes are united in the section's frame, so a crosswise region changes frame first.
        if (crosswise_) cells_.page.toggleRegionFrame(region_);
        cells_.attachRegion(**column, region_);
        // attachRegion widens only the column. It also puts the region first, so later tests
        // against charSize() use this region's size.
        section_.box = united(section_.box, region_.box);
        return true;
    }

private:
    LayoutRect seen(const LayoutCell& cell) const {
        return crosswise_ && !region_.vertical ? to_page_frame(cell.box, cells_.page.height) : cell.box;
    }

    // True when two columns under the region share rows but lie apart sideways; each is compared
    // only with the first one found.
    bool spans_several_columns() const {
        std::optional<LayoutRect> first;
        for (const Column* column : section_.columns) {
            const LayoutRect box = seen(*column);
            if (!overlapsX(box, box_)) continue;
            if (!first)
                first = box;
            else if (overlapsY(box, *first) && !overlapsX(box, *first))
                return true;
        }
        return false;
    }

    // The section is what a cut left of the headline's own smaller lines.
    bool continues_the_headline() const {
        if (crosswise_ || section_.columns.size() != 1) return false;
        const Column& column = section_.lead();
        const int size = column.charSize();
        const bool cut_from_it = (column.part == Part::Lower && column.box.top < box_.top) ||
                                 (column.part == Part::Upper && column.box.top > box_.top);
        // For a column of size 12 the gap is at most 24 and the region's size from 25 to 119.
        return cut_from_it && gap_across(column.box, box_) <= 2 * size && 2 * size < region_.charSize &&
               region_.charSize < 10 * size;
    }

    bool heads_a_neighbour() const {
        return region_.vertical && std::ranges::any_of(cells_.sections, [this](const Section& other) {
                   return &other != &section_ && !other.empty() && other.vertical() && !other.lead().is_one_line() &&
                          overlapsY(other.box, section_.box) && covers_columns(box_, other.box, 50);
               });
    }

    void dissolve_section() {
        Column& column = section_.lead();
        for (Region* part : column.regions) absorb_region(*part, region_);
        // Detach before the reset, which clears the link to the section and would leave the
        // section holding an empty column.
        Cells::detach(column);
        column = {};
    }

    bool belongs_to(const Column& column) const {
        if (!column.admits(box_)) return false;
        if (coverClass(seen(column), box_, 70, false) == Overlap::Covered) return true;
        // Failing clear cover, a region that runs the same way needs 70 to 100 percent of the
        // column's width: 140 to 200 for 200.
        const int width = column.box.width(), size = column.charSize();
        return !crosswise_ && covers_columns(column.box, box_, 70) && box_.width() <= width &&
               10 * box_.width() >= 7 * width && gap_across(column.box, box_) <= 4 * size &&
               region_.charSize < 10 * size;
    }

    Cells& cells_;
    Region& region_;
    Section& section_;
    // Declaration order matters: box_ is initialised from crosswise_, and both from the references
    // above.
    const bool crosswise_ = section_.vertical() != region_.vertical;
    const LayoutRect box_ = crosswise_ ? cells_.page.on_page(region_) : region_.box;
};

bool attach_to_some_section(Cells& cells, Region& region) {
    if (region.lineGap > region.charSize) return false;
    return std::ranges::any_of(cells.sections, [&](Section& section) {
        // Placement reads the section's first column when constructed, so empty sections are ruled
        // out before.
        return !section.empty() && Placement(cells, region, section).attach();
    });
}

}  // namespace

bool attachLooseRegions(Cells& cells) {
    const std::size_t at_first = cells.page.regions.size();
    for (bool attached = true; attached;) {
        attached = false;
        // Walks a copy, since attaching takes regions out of the page's list. A widened column may
        // reach further regions, hence the repeated passes.
        for (Region* region : Regions(cells.page.regions)) attached |= attach_to_some_section(cells, *region);
    }
    return cells.page.regions.size() < at_first;
}

}  // namespace pg::ocr::layout
