// A horizontal column may hold a block of its full width and, above or below that, two blocks side by side.
// It is cut across at the pair, which then becomes two columns.

#include <algorithm>
#include <optional>

#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

// The nearest region that lies across both, above or below them.
const Region* find_spanning(const Column& column, const LayoutRect& a, const LayoutRect& b) {
    const Region* nearest = nullptr;
    int nearest_gap = column.box.height();
    for (const Region* region : column.regions) {
        const LayoutRect& box = region->box;
        if (region->is_short_line() || overlapsY(box, a) || overlapsY(box, b) || !overlapsX(box, a) ||
            !overlapsX(box, b))
            continue;
        if (const int gap = gapY(united(a, b), box); gap < nearest_gap) {
            nearest = region;
            nearest_gap = gap;
        }
    }
    return nearest;
}

// The widest gutter between two blocks, over the rows at which the column is to be cut.
std::optional<LayoutRect> find_gutter(const Column& column) {
    std::optional<LayoutRect> widest;
    int last_size = 0;
    for (const Region* block : column.regions) {
        if (block->line_count() < 3) continue;
        for (const Region* other : column.regions) {
            const LayoutRect &a = block->box, &b = other->box;
            const Region* spanning = overlapsY(a, b) && !overlapsX(a, b) ? find_spanning(column, a, b) : nullptr;
            if (!spanning) continue;
            last_size = spanning->charSize;

            const LayoutRect pair = united(a, b);
            const bool from_above = spanning->box.top > pair.top;
            const LayoutRect gutter{std::min(a.right, b.right), from_above ? spanning->box.bottom - 1 : pair.top,
                                    std::max(a.left, b.left), from_above ? pair.bottom : spanning->box.top + 1};
            const int width = gutter.width();
            if (width >= std::min(5 * last_size, 150) || 10 * width < 8 * last_size ||
                (widest && width <= widest->width()))
                continue;
            const LayoutRect rows = widest && covers_rows(*widest, gutter, 95) ? united(*widest, gutter) : gutter;
            widest = LayoutRect{gutter.left, rows.top, gutter.right, rows.bottom};
        }
    }
    return widest && 10 * widest->width() >= 8 * last_size ? widest : std::nullopt;
}

class ColumnCut {
public:
    ColumnCut(Cells& cells, Column& column) : cells_(cells), column_(column) {}

    Cutting run(const LayoutRect& gutter) {
        Column* pair = &column_;
        if (gutter.top < column_.box.top) {
            pair = splitBelow(column_, gutter.top, &LayoutRect::bottom);
            if (!pair) return outcome(Cutting::Nothing);
            if (!is_clean(*pair)) {
                absorbFollowing();
                pair = &column_;
            }
        }
        if (gutter.bottom > pair->box.bottom) splitBelow(*pair, gutter.bottom, &LayoutRect::top);
        if (following() == stop_ || full_) return outcome(Cutting::Nothing);

        const Cutting result = splitColumns(cells_, section_, stop_);
        if (result == Cutting::Nothing) absorbFollowing();
        return result;
    }

private:
    Cutting outcome(Cutting otherwise) const { return full_ ? Cutting::TableFull : otherwise; }

    Column* following() const {
        const auto next = std::ranges::find(section_.columns, &column_) + 1;
        return next == section_.columns.end() ? nullptr : *next;
    }

    // The new column of the regions whose edge lies below the row; null when those are none or all.
    Column* splitBelow(Column& column, int row, int LayoutRect::*edge) {
        const auto is_below = [&](const Region& region) { return region.box.*edge < row; };
        const auto count =
            std::ranges::count_if(column.regions, [&](const Region* region) { return is_below(*region); });
        if (count == 0 || count == std::ssize(column.regions)) return nullptr;
        Column* lower = cells_.add_column(&section_, &column);
        full_ |= !lower;
        if (!lower) return nullptr;
        lower->part = Part::Lower;
        cells_.move_regions(column, *lower, is_below);
        column.fitColumn();
        return lower;
    }

    // Whether the upper part ends above the lower, after a second cut if need be.
    bool is_clean(const Column& lower) {
        if (!overlapsY(column_.box, lower.box)) return true;
        if (covers_columns(column_.box, lower.box, 95)) return false;
        const Column* middle = splitBelow(column_, lower.box.top, &LayoutRect::bottom);
        return middle && !overlapsY(column_.box, middle->box);
    }

    void absorbFollowing() {
        while (following() != stop_) Cells::absorb(*following(), column_);
        cells_.drop_empty_newest();
    }

    Cells& cells_;
    Column& column_;
    Section& section_ = *column_.section;
    const Column* const stop_ = following();
    bool full_ = false;
};

}  // namespace

Cutting splitColumnAtSideBySide(Cells& cells, Section& section) {
    Cutting result = Cutting::Nothing;
    for (std::size_t i = 0; i < section.columns.size(); ++i) {
        const std::optional<LayoutRect> gutter = find_gutter(*section.columns[i]);
        const Cutting one = gutter ? ColumnCut(cells, *section.columns[i]).run(*gutter) : Cutting::Nothing;
        if (one == Cutting::TableFull) return one;
        if (one == Cutting::Cut) result = one;
    }
    return result;
}

}  // namespace pg::ocr::layout
