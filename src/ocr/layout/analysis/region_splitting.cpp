#include <algorithm>
#include <optional>
#include <utility>

#include "ocr/layout/analysis/grouping.h"
#include "ocr/layout/analysis/region_cut.h"

namespace pg::ocr::layout {
namespace {

// Far more than any page needs; it ends the walk should two cuts ever undo each other.
constexpr int kMostSplits = 1000;

void list_after(Page& page, const Region& region, const Regions& added) {
    page.regions.insert(std::ranges::find(page.regions, &region) + 1, added.begin(), added.end());
}

// In tenths of a pixel: a gap must exceed the usual one by less, the wider that is.
int gapLimit(int usual, int least) {
    const int gap = std::max(usual, least), two_and_a_half = 5 * least / 2;
    if (gap <= 2 * least) return 17 * gap;
    if (gap <= two_and_a_half) return 16 * gap;
    if (gap <= two_and_a_half + 2 * least) return 14 * gap;
    return gap <= 5 * least ? 13 * gap : 12 * gap;
}

struct Gap {
    Axis axis;
    int position;
    int width;
};

std::optional<Gap> find_wide_gap(const Region& region, int least_gap) {
    const RunStatistics rows = character_runs(region, Axis::Rows);
    if (region.box.span_y() <= rows.mean_gap + 2 * rows.mean_run) return std::nullopt;

    const int half_size = region.charSize / 2;
    const int row_gap = region.lineGap <= half_size && 5 * half_size <= 6 * region.lineGap ? half_size : region.lineGap;
    // In a few lines, word spaces can line up by chance.
    const bool many_lines =
        5 * region.box.height() > 18 * rows.mean_run + 12 * rows.mean_gap && region.line_count() >= 4;
    const int column_gap = region.vertical || many_lines ? region.charGap : 2 * region.charGap;

    const RunStatistics columns = character_runs(region, Axis::Columns);
    const bool between_rows = 10 * rows.largest_gap > gapLimit(row_gap, least_gap);
    const bool between_columns = 10 * columns.largest_gap > gapLimit(column_gap, least_gap);
    if (between_rows && (!between_columns || columns.largest_gap <= rows.largest_gap))
        return Gap{Axis::Rows, rows.largest_gap_middle, rows.largest_gap};
    if (between_columns) return Gap{Axis::Columns, columns.largest_gap_middle, columns.largest_gap};
    return std::nullopt;
}

// Not so when one side is only the numbers of a list, or a line's last word.
bool are_two_columns(const Region& left, const Region& right, int gutter) {
    const int left_lines = left.line_count(), right_lines = right.line_count();
    const auto [fewer, more] = std::minmax(left_lines, right_lines);
    if (fewer == 1 && 2 * gap_along(left.box, right.box) <= gutter) return false;
    if (more < (more <= 5 ? 2 : 3) * fewer) return true;

    const Region& lesser = left_lines > right_lines ? right : left;
    const RunStatistics rows = character_runs(lesser, Axis::Rows);
    return rows.mean_gap == 0 || lesser.box.span_x() >= 3 * (rows.mean_gap + rows.mean_run);
}

std::optional<Gap> wide_gap_of(const Region& region, int least_gap) {
    return region.line_count() >= 3 ? find_wide_gap(region, least_gap) : std::nullopt;
}

// Replaces the region by its two sides at the gap, if it makes two columns or two blocks of it.
bool split_region_at(Page& page, Region& region, const Gap& gap) {
    RegionCut cut(page, region);
    const auto is_close = [](int distance) { return distance != 0 && distance <= 5; };
    for (LayoutNode* line : lines_in(region)) {
        if (cut.splitLineAt(*line, gap.position, gap.axis)) continue;
        if ((cut.first && is_close(gap.position - line->box.right)) ||
            (cut.second && is_close(line->box.left - gap.position)))
            cut.moveLineToSide(cut.second, *line);
    }
    if (!cut.first || !cut.second || region.firstChild ||
        (gap.axis == Axis::Columns && !are_two_columns(*cut.first, *cut.second, gap.width))) {
        cut.undo();
        return false;
    }

    for (Region* side : cut.sides()) {
        finishRegion(*side);
        if (5 * side->charSize > 6 * region.charSize) side->charSize = region.charSize;
    }
    list_after(page, region, cut.sides());
    std::erase(page.regions, &region);
    return true;
}

// Replaces the region by its two sides, if a gap runs through it that is much wider than its usual ones.
bool splitRegionAtGap(Page& page, Region& region, int least_gap) {
    const std::optional<Gap> gap = wide_gap_of(region, least_gap);
    return gap && split_region_at(page, region, *gap);
}

// The middle of the gap between the line and the nearest later line of its row.
std::optional<int> findRowGap(const LayoutNode& line, int least_gap, const LayoutNode*& partner) {
    const LayoutNode* nearest = nullptr;
    int nearest_gap = kNotAligned;
    const int height = line.box.height();
    for (const LayoutNode& other : siblings_from(line.next)) {
        const int gap = gap_along(line.box, other.box);
        if (&other == partner || gap >= nearest_gap || 10 * other.box.height() <= 8 * height ||
            10 * shared_rows(line.box, other.box) <= height / 2)
            continue;
        nearest = &other;
        nearest_gap = gap;
    }
    if (!nearest || 10 * shared_rows(line.box, nearest->box) <= 8 * height || nearest_gap <= least_gap)
        return std::nullopt;
    partner = nearest;
    return (std::min(line.box.right, nearest->box.right) + std::max(line.box.left, nearest->box.left)) / 2;
}

// Two columns that a heading holds together: without the lines that bridge their gutter, they come apart.
bool splitAtBridgingLines(Page& page, Region& region, int least_gap) {
    if (region.line_count() < 5) return false;
    const LayoutNode* partner = nullptr;
    bool reordered = false;
    // The bridges that were tried and failed without cutting a line. The rows of a long page give the same few
    // bridges again and again. Once one has been tried, every line of the region is fitted to its characters, the
    // region's box is that of all its lines, and the lines keep their characters until a cut is undone, which clears
    // the list. Whether the region parts around the bridge, and what gap the rest has, depend only on which lines
    // are in the bridge, not on their order; so the same bridge fails again, and only its lines' move to the end of
    // the region is still done.
    std::vector<std::vector<const LayoutNode*>> failed;
    for (const LayoutNode* line : lines_in(region)) {
        const std::optional<int> gutter = line == partner ? std::nullopt : findRowGap(*line, least_gap, partner);
        if (!gutter) continue;

        RegionCut cut(page, region);
        std::vector<const LayoutNode*> crossing;
        // A line that moves to the bridge leaves the next one where it was, so the walk needs no copy of the list.
        for (LayoutNode *other = region.firstChild, *next = nullptr; other; other = next) {
            next = other->next;
            if (other->box.left <= *gutter && *gutter < other->box.right) {
                cut.moveLineToSide(cut.first, *other);
                crossing.push_back(other);
            }
        }
        if (!cut.first) continue;

        Region& bridge = *cut.first;
        std::ranges::sort(crossing);
        if (!region.firstChild || std::ranges::find(failed, crossing) == failed.end()) {
            fitTreeBoxes(region);
            const std::optional<Gap> gap =
                intersects(region.box, bridge.box) ? std::nullopt : wide_gap_of(region, least_gap);
            if (gap) {
                list_after(page, region, {&bridge});
                if (split_region_at(page, region, *gap)) {
                    finishRegion(bridge);
                    return true;
                }
                std::erase(page.regions, &bridge);
                failed.clear();
            } else if (region.firstChild) {
                failed.push_back(std::move(crossing));
            }
        }
        LayoutNode* last = last_child(region);
        while (LayoutNode* moved = bridge.firstChild)
            NodePool::relink(moved, &region, std::exchange(last, moved), nullptr);
        region.box = united(region.box, bridge.box);
        reordered = true;
    }
    if (reordered) sortLinesTopDown(region);
    return false;
}

// Cuts the lines that cross the column at a gap of at least `least_gap`. Answers the new region of their right parts.
Region* splitLinesAtColumn(Page& page, Region& region, int column, int least_gap) {
    RegionCut cut(page, region);
    cut.first = &region;
    for (LayoutNode* line : lines_in(region)) {
        if (column < line->box.left || column >= line->box.right || !cut.splitLineAt(*line, column, Axis::Columns))
            continue;
        LayoutNode* right_part = cut.second->firstChild;
        if (gapX(right_part->box, line->box) >= least_gap) continue;
        mergeChildrenByLeft(*right_part, *line);
        fitBoxToChildren(*line);
        page.pool.freeLine(right_part);
    }
    if (!cut.second || !cut.second->firstChild) return nullptr;
    fitTreeBoxes(region);
    fitTreeBoxes(*cut.second);
    list_after(page, region, {cut.second});
    return cut.second;
}

// The first two columns, side by side, that the region spans from close above or below.
std::optional<std::pair<LayoutRect, LayoutRect>> find_spanned_columns(const Page& page, const Region& region) {
    const Region* first = nullptr;
    for (const Region* other : page.regions) {
        if (other == &region || other->vertical != region.vertical || other->line_count() < 4 ||
            !covers_columns(region.box, other->box, 95) || gap_across(region.box, other->box) > 3 * region.charSize)
            continue;
        if (!first)
            first = other;
        else if (share_rows_of_either(first->box, other->box, 90))
            return std::pair(first->box, other->box);
    }
    return std::nullopt;
}

// The first or last lines of two columns, which were taken for one wide region.
bool splitBridgingRegion(Page& page, Region& region) {
    const auto columns = region.line_count() <= 2 ? find_spanned_columns(page, region) : std::nullopt;
    if (!columns) return false;
    const auto& [a, b] = *columns;
    const int least_gap = region.charSize / 2, both_widths = a.span_x() + b.span_x();
    if (gap_along(a, b) < least_gap || region.box.span_x() <= both_widths) return false;

    const int gutter = (std::max(a.left, b.left) + std::min(a.right, b.right)) / 2;
    Region* side = splitLinesAtColumn(page, region, gutter, least_gap);

    // What still reaches beyond the two columns is cut at their outer edge too.
    const LayoutRect both = united(a, b);
    const Regions rest =
        side ? Regions{&region, side} : Regions(std::ranges::find(page.regions, &region), page.regions.end());
    for (Region* wide : rest) {
        const LayoutRect& box = wide->box;
        const int middle = (box.left + box.right) / 2;
        if (box.span_x() <= both_widths) continue;
        if (box.right > both.right)
            splitLinesAtColumn(page, *wide, std::max(middle, both.right + 1), least_gap);
        else if (box.left < both.left)
            splitLinesAtColumn(page, *wide, std::min(middle, both.left - 1), least_gap);
    }
    return side != nullptr;
}

}  // namespace

void splitRegions(Page& page, int size) {
    const int least_gap = size / 3;
    int splits = 0;
    // The parts of a split region take its place, and are examined in their turn.
    for (std::size_t i = 0; i < page.regions.size() && splits < kMostSplits;) {
        Region& region = *page.regions[i];
        const bool was_split = region.has_several_lines() &&
                               (splitRegionAtGap(page, region, least_gap) ||
                                splitAtBridgingLines(page, region, least_gap) || splitBridgingRegion(page, region));
        if (was_split)
            ++splits;
        else
            ++i;
    }
}

}  // namespace pg::ocr::layout
