#pragma once

#include <vector>

#include "ocr/cjk/line/line_image.h"

namespace pg::ocr::cjk {

// Finds the columns at which a box of touching ink may be cut. Columns are counted from the box's left edge; cuts are
// marked first, and then picked from the marks.
class ColumnCutter {
public:
    ColumnCutter(const LineImage& image, const LayoutRect& box);

    int width() const { return box_.width(); }
    int ink_in(int column) const { return columns_[column].ink; }

    // The first column from 1 up to, but not including, `end` that holds more than `quarters` of the box's height.
    int first_column_over(int quarters, int end) const;

    // Each of these two replaces all marks by its own, between two columns.
    void mark_thin_bridges(int first, int last);
    void mark_outline_steps(int first, int last);
    void add_weak_mark(int column);

    std::vector<int> pick_cuts();
    // At most two, and none beyond the first even bridge.
    std::vector<int> pick_left_cuts();

    // The stretches that end at the cuts, each shrunk to its ink; at most ten.
    std::vector<LayoutRect> pieces(const std::vector<int>& cuts) const;

private:
    enum class Mark { None, Weak, Strong };

    // A blank column spans the whole box.
    struct Column {
        int ink = 0;
        int highest = 0;
        int lowest = 0;
        Mark mark = Mark::None;

        int span() const { return highest - lowest + 1; }
    };

    void clear_marks();
    int span_step(int column) const;
    bool strengthen_bridge(int first, int last);
    std::vector<int> pick(bool stop_at_even_bridge);

    const LineImage& image_;
    LayoutRect box_;
    std::vector<Column> columns_;
};

// The fewest blank columns between the ink of two boxes in any row of the right one.
int ink_gap(const LineImage& image, const LayoutRect& left, const LayoutRect& right);

// The highest row in which the boxes' ink touches, provided that the touching ink is part of the left box's stem.
std::optional<int> contact_row(const LineImage& image, const LayoutRect& left, const LayoutRect& right);

}  // namespace pg::ocr::cjk
