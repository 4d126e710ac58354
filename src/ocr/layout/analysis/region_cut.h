#pragma once

#include "ocr/layout/analysis/region.h"

namespace pg::ocr::layout {

// Shares the lines of a region out between two sides: left and right, or above and below.
// A side is made when it gets its first line. It is unmeasured, and in no list until the caller puts it there.
class RegionCut {
public:
    RegionCut(Page& page, Region& whole) : page_(page), whole_(whole) {}

    // Sends the line to one side of the row or column, cutting it between two characters where it crosses a column.
    // False when it crosses the column with all its characters on one side; it then stays where it is.
    bool splitLineAt(LayoutNode& line, int position, Axis axis);

    // The side is left fitted to its lines. A caller that takes a line out of a side fits the side itself.
    void moveLineToSide(Region*& side, LayoutNode& line);

    // Gives all lines back to the whole.
    void undo();

    // The sides, the one made last first.
    const Regions& sides() const { return sides_; }

    Region* first = nullptr;   // left or above; may be set to the whole, which then keeps that part
    Region* second = nullptr;  // right or below

private:
    Page& page_;
    Region& whole_;
    Regions sides_;
};

// The region's lines as they stand now, for a walk that moves them.
std::vector<LayoutNode*> lines_in(Region& region);

}  // namespace pg::ocr::layout
