#pragma once

#include "ocr/layout/analysis/region.h"

// The second stage of the page analysis puts regions into columns, and columns that stand side by side into sections.
// A region that is in no column is called loose, and stays in the page's list.
namespace pg::ocr::layout {

// The two parts of a cut remember which they are, so that later passes do not join them again.
enum class Part { Whole, Upper, Lower };

struct LayoutCell {
    LayoutRect box;
    Part part = Part::Whole;

    // Nothing that starts above a lower part may join it, nor anything that starts below the top of an upper part.
    bool admits(const LayoutRect& other) const {
        return part == Part::Whole || (part == Part::Lower ? other.top <= box.top : other.top >= box.top);
    }
};

inline bool admit_each_other(const LayoutCell& a, const LayoutCell& b) {
    return a.admits(b.box) && b.admits(a.box);
}

struct Section;

struct Column : LayoutCell {
    Regions regions;             // the first one stands for the column
    Section* section = nullptr;  // null once it has lost its regions

    bool empty() const { return regions.empty(); }
    Region& lead() const { return *regions.front(); }
    bool vertical() const { return lead().vertical; }
    int charSize() const { return lead().charSize; }
    bool is_one_line() const { return regions.size() == 1 && lead().is_one_line(); }

    // Whether the region lies over this column and is hardly wider.
    bool regionInColumn(const Region& region) const;
    void fitColumn();
};

using Columns = std::vector<Column*>;

struct Section : LayoutCell {
    Columns columns;  // the first one stands for the section

    bool empty() const { return columns.empty(); }
    bool is_horizontal() const { return !empty() && !vertical(); }
    Column& lead() const { return *columns.front(); }
    bool vertical() const { return lead().vertical(); }
    int charSize() const { return lead().charSize(); }

    bool regionInColumn(const Region& region) const;
    void fitSection();
};

// The rows between two boxes, across the columns of both.
constexpr LayoutRect gap_band(const LayoutRect& a, const LayoutRect& b) {
    return {std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right), std::min(a.top, b.top)};
}

// All the columns and sections of a page. Cells never move, and an emptied one stays in its table.
class Cells {
public:
    // A table holds no more; a pass that needs more gives up, and leaves everything in some cell.
    static constexpr std::size_t kCapacity = 70;

    explicit Cells(Page& whole_page) : page(whole_page) {}

    // Null when the table is full. A new section follows `after` in the chain, or comes last; a new column follows
    // `after` in its section, or comes first.
    Section* add_section(const Section* after);
    Column* add_column(Section* section, const Column* after = nullptr);
    // A new section with one new column.
    Column* add_section_and_column(const Section* after);
    // Frees the room of the newest columns, as far as they are empty.
    void drop_empty_newest();

    // The next section of the chain that has columns.
    Section* next_in_chain(const Section& section) const;

    // Makes the region the column's first, taking it from the column `from` or else from the loose ones.
    void attachRegion(Column& column, Region& region, Column* from = nullptr);

    // Moves the regions that pass the test, one by one. Answers whether any did.
    template <typename Test>
    bool move_regions(Column& from, Column& to, Test wanted) {
        bool moved = false;
        for (Region* region : Regions(from.regions)) {
            if (!wanted(*region)) continue;
            attachRegion(to, *region, &from);
            moved = true;
        }
        return moved;
    }

    // Appends the regions of one column to another.
    static void absorb(Column& from, Column& into);
    // Makes the column the section's first.
    static void moveColumn(Column& column, Section& section);
    static void mergeSections(Section& from, Section& into);
    // Takes the column out of its section, regions and all.
    static void detach(Column& column);

    // Whether a loose headline lies between the two.
    bool separatedByLargeText(const Column& column, const Region& region) const;
    bool separatedByLargeText(const Column& a, const Column& b) const;
    bool separatedByLargeText(const Section& a, const Section& b) const;

    Page& page;
    std::deque<Section> sections;  // in the order in which they were made, which is the order of reading
    std::deque<Column> columns;

private:
    std::vector<Section*> chain_;  // each section beside the one it was cut from
};

}  // namespace pg::ocr::layout
