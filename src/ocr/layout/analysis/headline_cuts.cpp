// A headline in the middle of a section parts what is above it from what is below and from what is beside it.

#include <algorithm>
#include <optional>

#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

// Two blocks side by side, above or below the region.
bool stands_on_two_blocks(const Region& region, const Column& column) {
    std::optional<LayoutRect> first;
    for (const Region* block : column.regions) {
        // The region itself drops out here too, since it shares its own rows. Low blocks do not
        // count: at size 20 a block must be at least 60 high.
        if (overlapsY(region.box, block->box) || !overlapsX(region.box, block->box) ||
            block->box.height() < 3 * region.charSize)
            continue;
        if (!first)
            first = block->box;
        else if (!covers_columns(*first, block->box, 10))
            return true;
    }
    return false;
}

bool is_stacked(const Section& section) {
    return std::ranges::any_of(section.columns, [](const Column* column) {
        return std::ranges::any_of(column->regions,
                                   [&](const Region* region) { return stands_on_two_blocks(*region, *column); });
    });
}

// On which sides of a headline some text lies.
struct Sides {
    bool above = false;
    bool below = false;

    void add(const LayoutRect& text, const LayoutRect& headline) {
        // Rows grow upwards, so top is the larger value. For a headline from 500 to 540, text from
        // 450 to 490 is below and text from 550 to 600 above; text from 450 to 520 shares rows
        // with it and counts as neither.
        below |= text.top < headline.bottom;
        above |= text.bottom > headline.top;
    }
    bool both() const { return above && below; }
};

bool has_text_on_both_sides(const Section& section, const LayoutRect& headline, bool stacked) {
    Columns columns;
    std::ranges::copy_if(section.columns, std::back_inserter(columns),
                         [&](const Column* column) { return overlapsX(column->box, headline); });

    // Counts the columns that have text both above and below the headline. One alone does not part
    // the section; it takes a second, or another column with text on either side.
    int interrupted = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Sides own, later;
        if (intersects(columns[i]->box, headline)) {
            for (const Region* region : columns[i]->regions) {
                // A region at least five sixths as wide as the headline, such as 500 under 600,
                // suggests an ordinary heading of that column, which rules out a cut unless the
                // section is stacked.
                const bool heads_it =
                    covers_columns(region->box, headline, 80) && 5 * headline.width() <= 6 * region->box.width();
                if (heads_it && !stacked) return false;
                own.add(region->box, headline);
            }
            // A column that meets the headline counts only if its regions lie on both sides; text
            // on one side says nothing here.
            if (!own.both()) own = {};
        } else {
            own.add(columns[i]->box, headline);
        }
        // Later columns are taken by their whole boxes, so one that shares rows with the headline
        // adds nothing.
        for (std::size_t j = i + 1; j < columns.size(); ++j) later.add(columns[j]->box, headline);
        interrupted += own.both();
        if ((own.below && later.above) || (own.above && later.below) || interrupted > 1 || later.both()) return true;
    }
    return false;
}

const Region* findSpanningRegion(const Page& page, const Section& section) {
    for (const Region* loose : page.regions) {
        if (loose->vertical != section.vertical() || !covers_columns(section.box, loose->box, 95) ||
            loose->box.width() < 4 * loose->charSize)
            continue;
        const bool stacked = is_stacked(section);
        // A stacked section may be cut even by a region that regionInColumn finds in one of its
        // columns. The first region in the page's order that passes is taken.
        if ((stacked || !section.regionInColumn(*loose)) && has_text_on_both_sides(section, loose->box, stacked))
            return loose;
    }
    return nullptr;
}

// Sorts a section's columns around the headline: what lies above stays in the section, and the
// parts below, left and right get sections of their own, made when the first column moves there.
// Used for a single run.
class HeadlineCut {
public:
    HeadlineCut(Cells& cells, Section& section, const Region& headline)
        : cells_(cells), upper_(section), headline_(headline) {}

    Cutting run() {
        // Walks a copy, since sorting moves columns out of the section.
        for (Column* column : Columns(upper_.columns))
            if (!sort_column(*column)) return Cutting::TableFull;
        upper_.fitSection();
        // With nothing beside the headline, upper and lower parts that still intersect were not
        // really parted by it, so the cut is taken back.
        if (below_ && !left_ && !right_ && !upper_.empty() && intersects(upper_.box, below_->box)) {
            undo();
            return Cutting::Nothing;
        }

        if (below_) {
            upper_.part = Part::Upper;
            below_->part = Part::Lower;
        }
        // Columns that share neither rows nor columns with the headline wait until now, because
        // only after the others are sorted is it known whether there is a left or right part to
        // join. Without one they stay in the upper section.
        for (Column* column : diagonal_) {
            if (left_ && column->box.right <= box_.left)
                Cells::moveColumn(*column, *left_);
            else if (right_ && column->box.left >= box_.right)
                Cells::moveColumn(*column, *right_);
        }
        // Fitted again because the diagonal columns may have left, and the next test reads this
        // box.
        upper_.fitSection();
        if (right_ && below_ && share_a_headline(upper_, *right_)) Cells::mergeSections(*right_, upper_);
        return split_parts();
    }

private:
    // False when there is no room for a new column.
    bool sort_column(Column& column) {
        const bool same_columns = overlapsX(column.box, box_), same_rows = overlapsY(column.box, box_);
        if (same_columns && same_rows) return cut_column(column);
        // The two share no columns here, so a right edge beyond the headline's left edge can only
        // mean that the column stands on the right.
        if (same_rows)
            move_to(column.box.right > box_.left ? right_ : left_, column);
        else if (!same_columns)
            diagonal_.push_back(&column);
        else if (column.box.top < box_.top)
            move_to(below_, column);
        return true;
    }

    bool cut_column(Column& column) {
        // Five units of slack let a region dip slightly past the headline. With its bottom at 500,
        // a region ending at 496 is above and one ending at 495 is not; a region that reaches well
        // past both edges is neither.
        const auto is_above = [&](const Region& region) { return region.box.bottom > box_.bottom - 5; };
        const auto is_below = [&](const Region* region) {
            return !is_above(*region) && region->box.top <= box_.top + 5;
        };
        // Nothing to send below, so the column stays whole in the upper section.
        if (std::ranges::none_of(column.regions, is_below)) return true;

        if (std::ranges::any_of(column.regions, [&](const Region* region) { return is_above(*region); })) {
            // Made before any region moves, so a full table leaves the column as it was.
            Column* top = cells_.add_column(nullptr);
            if (!top) return false;
            top->part = Part::Upper;
            cells_.move_regions(column, *top, is_above);
            Cells::moveColumn(*top, upper_);
            // The piece cut off goes back under a column that starts at least as high and covers
            // its columns, rather than standing as a separate one. The cut column is still in the
            // upper section at this point and has to be passed over.
            const auto over_it = std::ranges::find_if(upper_.columns, [&](const Column* other) {
                return other != &column && other != top && other->box.top >= top->box.top &&
                       covers_columns(top->box, other->box, 80);
            });
            if (over_it != upper_.columns.end()) Cells::absorb(*top, **over_it);
            column.fitColumn();
        }
        move_to(below_, column);
        return true;
    }

    // Without room for the part, the column stays where it is.
    void move_to(Section*& part, Column& column) {
        if (!part) part = cells_.add_section(&upper_);
        if (part) Cells::moveColumn(column, *part);
    }

    void undo() {
        for (Column* column : Columns(below_->columns)) {
            // Columns under the section's first go back into it; the others return as columns of
            // their own.
            if (overlapsX(column->box, upper_.lead().box))
                Cells::absorb(*column, upper_.lead());
            else
                Cells::moveColumn(*column, upper_);
        }
    }

    bool share_a_headline(const Section& a, const Section& b) const {
        return !a.empty() && overlapsY(a.box, b.box) &&
               std::ranges::any_of(cells_.page.regions, [&](const Region* loose) {
                   return loose != &headline_ && covers_columns(loose->box, a.box, 80) &&
                          covers_columns(loose->box, b.box, 80);
               });
    }

    Cutting split_parts() {
        // The headline has already parted the section, so the answer is Cut even if the further
        // splitting finds nothing.
        if (headline_.vertical)
            return splitVerticalTiers(cells_, upper_) == Cutting::TableFull ? Cutting::TableFull : Cutting::Cut;
        for (Section* section = &upper_; section; section = cells_.next_in_chain(*section)) {
            if (splitColumns(cells_, *section) == Cutting::TableFull) return Cutting::TableFull;
            // Tested after the split, so the first section behind the parts is still split before
            // the walk ends.
            if (section != &upper_ && section != below_ && section != left_ && section != right_) break;
        }
        return Cutting::Cut;
    }

    Cells& cells_;
    Section& upper_;
    const Region& headline_;
    // Bound through `headline_`, so it has to be declared after it.
    const LayoutRect& box_ = headline_.box;
    Section* below_ = nullptr;
    Section* left_ = nullptr;
    Section* right_ = nullptr;
    Columns diagonal_;
};

// In the vertical frame, the tiers of a page stand side by side.
Cutting split_tier(Cells& cells, Section& section) {
    Column& column = section.lead();
    const auto in_this_tier = [&](const Region& region) { return overlapsX(region.box, column.box); };
    column.box = column.lead().box;
    Column* rest = nullptr;
    for (Region* region : Regions(column.regions)) {
        // The lambda reads the column's box as it widens, so whether a region belongs can depend
        // on those before it.
        if (in_this_tier(*region)) {
            column.box = united(column.box, region->box);
            continue;
        }
        if (!rest && !(rest = cells.add_section_and_column(&section))) return Cutting::TableFull;
        cells.attachRegion(*rest, *region, &column);
    }
    if (!rest) return Cutting::Nothing;

    // Brings back regions passed over too early. With a first region over columns 100 to 200, one
    // at 240 to 300 is moved out; if one at 190 to 260 then widens the box to 260, the former
    // overlaps it after all.
    cells.move_regions(*rest, column, in_this_tier);
    section.box = column.box;
    if (rest->section) rest->section->box = rest->box;
    cells.drop_empty_newest();
    return Cutting::Cut;
}

}  // namespace

Cutting splitSectionAtHeadline(Cells& cells, Section& section) {
    const Region* headline = findSpanningRegion(cells.page, section);
    return headline ? HeadlineCut(cells, section, *headline).run() : Cutting::Nothing;
}

Cutting splitVerticalTiers(Cells& cells, Section& first) {
    // Noted before any cut adds sections. The walk ends at this one, so a tier split off from it
    // is not walked in its turn.
    const Section* const newest = &cells.sections.back();
    Cutting result = Cutting::Nothing;
    for (Section* section = &first; section; section = section == newest ? nullptr : cells.next_in_chain(*section)) {
        const Cutting one = section->empty() ? Cutting::Nothing : split_tier(cells, *section);
        if (one == Cutting::TableFull) return one;
        if (one == Cutting::Cut) result = one;
    }
    return result;
}

}  // namespace pg::ocr::layout
