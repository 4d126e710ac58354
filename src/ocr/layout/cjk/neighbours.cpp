/*
 * Finds the nearest sibling on each of a character's four sides by walking the list both ways from
 * it. The order by bottom edges lets each walk stop early, and considerNeighbour() keeps the best
 * candidate for each side.
 */
#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {
namespace {

constexpr int kScanSlack = 100;  // rows

void considerNeighbour(const LayoutRect& box, LayoutNode& candidate, int least_side, Neighbours& found) {
    const LayoutRect& other = candidate.box;
    const bool stacked = overlapsX(box, other);
    // Boxes that overlap in both directions intersect, and those that overlap in neither lie
    // diagonally; both kinds face no side.
    if (stacked == overlapsY(box, other) || longer_side(other) < least_side) return;
    Neighbour& side = stacked ? (other.top < box.bottom ? found.below : found.above)
                              : (other.right < box.left ? found.left : found.right);
    const int gap = stacked ? gapY(box, other) : gapX(box, other);
    const auto faces_more = [&] {
        return !side.node || overlapLength(box, other, !stacked) > overlapLength(box, side.node->box, !stacked);
    };
    // On equal gaps the longer facing edge wins. Siblings further off than kNoGap are never taken.
    if (gap < side.gap || (gap == side.gap && faces_more())) side = {&candidate, gap};
}

}  // namespace

Neighbours findNearestNeighbours(const LayoutNode& character, const CjkSizeEstimate& estimate, Search search) {
    const LayoutRect& box = character.box;
    // More than 2.8 times the typical size: above 56 for a size of 20.
    const bool very_large = 5 * shorter_side(box) > 14 * estimate.size();
    const int least_side = search == Search::Strict && very_large ? (longer_side(box) + 1) / 2 : 0;
    Neighbours found;
    for (LayoutNode* other = character.prev; other; other = other->prev) {
        // A sibling with a lower bottom edge may still rise beside the character, hence the
        // allowance for the tallest.
        if (found.below.node && box.bottom - other->box.bottom > estimate.tallest + kScanSlack) break;
        considerNeighbour(box, *other, least_side, found);
    }
    for (LayoutNode* other = character.next; other; other = other->next) {
        if (found.above.node && other->box.bottom - box.top > kScanSlack) break;
        considerNeighbour(box, *other, least_side, found);
    }
    return found;
}

}  // namespace pg::ocr::layout
