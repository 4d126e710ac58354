// Vertical text is set in tiers, which stand side by side in the vertical frame. A region that lies across their
// gutter is either two regions that ran together, or text that really spans the tiers and so ends them.

#include <algorithm>
#include <optional>

#include "ocr/layout/analysis/region_cut.h"
#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

// A gutter that was tried and lay under no region across it; the search tries others, up to this many failed ones.
constexpr std::size_t kMostFailedGutters = 5;

struct GutterSearch {
    std::optional<LayoutRect> widest;
    bool contested = false;  // on the first search: there were others
};

// The widest gutter between two blocks of several lines side by side. The first search, with none failed, takes the
// widest that shares columns with every wider one before it, and says whether there were others; a later one takes
// the widest, sharing columns with the one it replaces, that shares none with a failed gutter.
GutterSearch find_gutter(const Column& column, const std::vector<LayoutRect>& failed) {
    GutterSearch search;
    const auto has_failed = [&](const LayoutRect& gutter) {
        return std::ranges::any_of(failed, [&](const LayoutRect& one) { return overlapsX(gutter, one); });
    };
    for (auto first = column.regions.begin(); first != column.regions.end(); ++first) {
        for (auto second = first + 1; second != column.regions.end(); ++second) {
            const LayoutRect &a = (*first)->box, &b = (*second)->box;
            if (!(*first)->has_several_lines() || !(*second)->has_several_lines() || overlapsX(a, b) ||
                !share_rows_of_either(a, b, 80) || gap_along(a, b) >= 4 * (*first)->charSize)
                continue;
            const LayoutRect gutter{std::min(a.right, b.right), std::max(a.top, b.top), std::max(a.left, b.left),
                                    std::min(a.bottom, b.bottom)};
            if (search.widest && (gutter.width() <= search.widest->width() || !overlapsX(gutter, *search.widest)))
                search.contested = failed.empty();
            else if (!has_failed(gutter))
                search.widest = gutter;
        }
    }
    return search;
}

// A region across the gutter, and the two blocks that it lies over.
struct Bridge {
    LayoutRect gutter;
    Region* region;
    LayoutRect one;
    LayoutRect other;
};

std::optional<Bridge> find_bridge(const Section& section, const LayoutRect& gutter) {
    const Regions& regions = section.lead().regions;
    Region* across = nullptr;
    int nearest = section.box.height();
    for (Region* region : regions) {
        if (!covers_columns(region->box, gutter, 80) || gap_across(region->box, gutter) >= nearest) continue;
        across = region;
        nearest = gap_across(region->box, gutter);
    }
    const auto is_under_it = [&](const Region* block) {
        return across && block != across && overlapsX(block->box, across->box);
    };
    for (const Region* one : regions)
        for (const Region* other : regions)
            if (one != other && is_under_it(one) && is_under_it(other) && overlapsY(one->box, other->box))
                return Bridge{gutter, across, one->box, other->box};
    return std::nullopt;
}

// Whether the lines that cross the column all have a gap there, nearly as wide as the gutter.
bool lines_break_at(const Region& region, int column, int gutter) {
    bool any = false;
    for (const LayoutNode& line : children(region)) {
        const auto characters = children(line);
        const auto before = std::ranges::find_if(characters, [=](const LayoutNode& character) {
            return character.next && character.box.right <= column && column < character.next->box.left;
        });
        if (before == characters.end()) continue;
        if (10 * (before->next->box.left - before->box.right) < 9 * gutter) return false;
        any = true;
    }
    return any;
}

Cutting cut_bridge(Cells& cells, Section& section, Region& region, int column) {
    RegionCut cut(cells.page, region);
    for (LayoutNode* line : lines_in(region)) cut.splitLineAt(*line, column, Axis::Columns);
    if (!cut.first || !cut.second || region.firstChild) {
        cut.undo();
        return Cutting::Nothing;
    }
    for (Region* side : cut.sides()) {
        side->large = region.large;
        finishRegion(*side);
    }
    Regions& regions = section.lead().regions;
    regions.insert(regions.erase(std::ranges::find(regions, &region)), cut.sides().begin(), cut.sides().end());
    splitVerticalTiers(cells, section);
    return Cutting::Cut;
}

// Gives the regions that do not line up with the section's first a section of their own. False without room for it.
bool split_off_other_tiers(Cells& cells, Section& section, Part part) {
    Column& column = section.lead();
    const LayoutRect tier = column.lead().box;
    const auto is_elsewhere = [&](const Region& region) { return !overlapsX(region.box, tier); };
    if (std::ranges::none_of(column.regions, [&](const Region* region) { return is_elsewhere(*region); })) return true;

    Column* rest = cells.add_section_and_column(&cells.sections.back());
    if (!rest) return false;
    rest->part = rest->section->part = part;
    cells.move_regions(column, *rest, is_elsewhere);
    rest->section->fitSection();
    return true;
}

Cutting end_tiers_at(Cells& cells, Section& section, const Bridge& bridge) {
    const LayoutRect& gutter = bridge.gutter;
    const bool from_above = bridge.region->box.bottom > gutter.bottom;
    const Part beyond_part = from_above ? Part::Upper : Part::Lower, tier_part = from_above ? Part::Lower : Part::Upper;

    Column* beyond = cells.add_section_and_column(&section);
    if (!beyond) return Cutting::TableFull;
    Column& column = section.lead();
    const auto is_beyond = [&](const Region& region) {
        return from_above ? region.box.bottom > gutter.top : region.box.top < gutter.bottom;
    };
    if (!cells.move_regions(column, *beyond, is_beyond) &&
        !cells.move_regions(column, *beyond, [&](const Region& region) { return region.box.right > gutter.right; })) {
        cells.drop_empty_newest();
        return Cutting::Nothing;
    }

    const std::size_t first_new = cells.sections.size() - 1;
    for (Section* part : {&section, beyond->section})
        if (!part->empty() && !split_off_other_tiers(cells, *part, tier_part)) return Cutting::TableFull;

    const auto finish = [&](Section& part) {
        part.fitSection();
        if (!part.empty()) part.part = part.lead().part = beyond_part;
    };
    finish(section);
    std::for_each(cells.sections.begin() + static_cast<std::ptrdiff_t>(first_new), cells.sections.end(), finish);
    return Cutting::Cut;
}

}  // namespace

Cutting splitVerticalSectionAtGutter(Cells& cells, Section& section) {
    // A gutter under no region across it gives way to the next widest, when the first search saw others.
    std::vector<LayoutRect> failed;
    std::optional<Bridge> bridge;
    for (bool contested = true; !bridge && contested && failed.size() <= kMostFailedGutters;) {
        const GutterSearch search = find_gutter(section.lead(), failed);
        if (!search.widest) return Cutting::Nothing;
        if (failed.empty()) contested = search.contested;
        bridge = find_bridge(section, *search.widest);
        failed.push_back(*search.widest);
    }
    if (!bridge) return Cutting::Nothing;

    const int column = std::min(bridge->one.right, bridge->other.right);
    if (lines_break_at(*bridge->region, column, gap_along(bridge->one, bridge->other)))
        return cut_bridge(cells, section, *bridge->region, column);
    return end_tiers_at(cells, section, *bridge);
}

}  // namespace pg::ocr::layout
