#pragma once

#include <vector>

#include "ocr/core/node_pool.h"

namespace pg::ocr::layout {

// The lines of a node by the bands of rows they span, so that those near some rows are found without a walk of all of
// them. The lines are counted by their place in the node's list as it was; lines far off the page make one band.
class RowBands {
public:
    // Each line is taken as reaching `widen` rows further up and down than its box does.
    RowBands(LayoutNode& parent, int widen);

    // The places of the lines that may reach any of the rows from `low` to `high` (in either order), each once, and
    // perhaps of a few others.
    const std::vector<int>& near(int low, int high);

    LayoutNode* line(int place) const { return lines_[place]; }
    int size() const { return static_cast<int>(lines_.size()); }

private:
    int band_of(int row) const;

    std::vector<LayoutNode*> lines_;
    int low_;
    int high_;
    std::vector<std::vector<int>> bands_;
    std::vector<int> seen_;
    int query_ = 0;
    std::vector<int> found_;
};

}  // namespace pg::ocr::layout
