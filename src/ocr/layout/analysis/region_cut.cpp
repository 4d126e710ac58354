#include "ocr/layout/analysis/region_cut.h"

#include <algorithm>

namespace pg::ocr::layout {

bool RegionCut::splitLineAt(LayoutNode& line, int position, Axis axis) {
    if (axis == Axis::Rows) {
        moveLineToSide(line.box.top < position ? second : first, line);
        return true;
    }
    if (line.box.right <= position || line.box.left > position) {
        moveLineToSide(line.box.right <= position ? first : second, line);
        return true;
    }

    std::vector<LayoutNode*> beyond;
    for (LayoutNode& character : children(line))
        if (character.box.right > position) beyond.push_back(&character);
    if (beyond.empty() || std::ssize(beyond) == childCount(line)) {
        fitBoxToChildren(line);
        return false;
    }

    LayoutNode* rest = page_.pool.addLine(&whole_, &line, line.next, line.box);
    rest->vertical = line.vertical;
    for (LayoutNode* character : beyond) NodePool::relink(character, rest, nullptr, rest->firstChild);
    fitBoxToChildren(line);
    moveLineToSide(first, line);
    moveLineToSide(second, *rest);
    return true;
}

void RegionCut::moveLineToSide(Region*& side, LayoutNode& line) {
    if (!side) {
        side = &page_.make_region(line.box, line.vertical);
        sides_.insert(sides_.begin(), side);
    }
    if (side == &whole_) return;
    NodePool::relink(&line, side, nullptr, side->firstChild);
    // The side's other lines were fitted to their characters when they came, and its box to them, and nothing has
    // changed them since; so fitting the whole side again, which made a cut of many lines take the square of their
    // number, gives what fitting the new line and widening the side by it gives.
    fitBoxToChildren(line);
    side->box = line.next ? united(side->box, line.box) : line.box;
}

void RegionCut::undo() {
    for (Region* side : {first, second})
        while (side && side != &whole_ && side->firstChild)
            NodePool::relink(side->firstChild, &whole_, nullptr, whole_.firstChild);
    fitTreeBoxes(whole_);
}

std::vector<LayoutNode*> lines_in(Region& region) {
    std::vector<LayoutNode*> lines;
    for (LayoutNode& line : children(region)) lines.push_back(&line);
    return lines;
}

}  // namespace pg::ocr::layout
