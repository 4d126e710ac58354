/*
 * Splits a heap of loose characters into lines, and drops or turns single characters that cannot
 * be text as they stand. buildLines sorts the heap from left to right, then lets grow_line move
 * one line after another out of it until it is empty. The left-to-right order is what lets the
 * searches stop early. The other two functions work on the finished lines of a page.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <utility>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

// The character together with the pieces over and under it.
LayoutRect neighbourhoodBox(const LayoutNode& character) {
    LayoutRect box = character.box;
    // Right edges are in no order, so this loop goes back to the start; left edges are sorted, so
    // the next one can stop early.
    for (const LayoutNode* other = character.prev; other; other = other->prev)
        if (other->box.right >= character.box.left) box = united(box, other->box);
    for (const LayoutNode* other = character.next; other && other->box.left <= character.box.right; other = other->next)
        box = united(box, other->box);
    return box;
}

bool suits_height(const LayoutRect& box, int height) {
    return within_ratio(longer_side(box), height, 50);
}

bool continues(const LayoutRect& end, const LayoutRect& box) {
    if (box.top <= end.bottom || box.bottom >= end.top || !suits_height(box, end.height())) return false;
    const int shared = shared_rows(end, box);
    const auto [lower, taller] = std::minmax({end.height(), box.height()});
    const auto [narrower, wider] = std::minmax({end.width(), box.width()});
    // Any one of three is enough. A box 22 high within the rows of one 40 high is not `level`, as
    // 110 < 120, but passes with a similar width or a small gap.
    const bool level = 5 * shared >= 3 * taller;
    const bool as_wide = 5 * shared >= 4 * lower && taller - lower < 50 && 10 * narrower >= 7 * wider;
    const bool close = box.left - end.right <= std::min(narrower, 25) && taller - lower < 30 && 10 * shared > 8 * lower;
    return level || as_wide || close;
}

bool lies_in_rows(const LayoutRect& box, const LayoutRect& rows) {
    return overlapsY(box, rows) && suits_height(box, rows.height()) &&
           5 * shared_rows(box, rows) >= 4 * std::min(rows.height(), box.height());
}

void grow_line(NodePool& pool, LayoutNode& heap) {
    LayoutNode* last = heap.firstChild;
    LayoutNode& line = *pool.addLine(heap.parent, &heap, heap.next, last->box);
    line.vertical = last->vertical;
    NodePool::relink(last, &line, nullptr, nullptr);

    LayoutRect end = last->box;
    for (LayoutNode* candidate = heap.firstChild; candidate;) {
        // The widest gap is 30 after a character 10 high, 80 after 40, and 120 from 60 up. Later
        // candidates start even further right, so the line is complete.
        if (candidate->box.left - end.right > std::clamp(2 * end.height(), 30, 120)) break;
        if (candidate->vertical != line.vertical || !continues(end, candidate->box)) {
            candidate = candidate->next;
            continue;
        }
        // The line takes the candidate, and every piece in the same rows up to its right edge.
        const LayoutRect step = united(end, candidate->box);
        // Kept because the candidate may leave the heap below, while `before` stays. The search
        // then resumes behind it, and pieces passed over are tried again.
        LayoutNode* const before = candidate->prev;
        for (LayoutNode* next = candidate; next && next->box.left <= step.right;) {
            LayoutNode* piece = std::exchange(next, next->next);
            if (piece->vertical != line.vertical || !lies_in_rows(piece->box, step)) continue;
            NodePool::relink(piece, &line, last, nullptr);
            last = piece;
        }
        // Follows only the latest character with what is over and under it, not the whole line, so
        // a slanting line does not widen the rows that are accepted.
        end = neighbourhoodBox(*candidate);
        candidate = candidate->parent == &heap ? candidate->next : before ? before->next : heap.firstChild;
    }
    fitBoxToChildren(line);
    mergeOverlappingNeighbours(pool, line);
}

}  // namespace

void buildLines(const CjkPage& page, LayoutNode& heap) {
    sortChildrenLeftToRight(heap);
    while (heap.firstChild) grow_line(page.pool, heap);
    page.pool.freeLine(&heap);
    sortLinesTopDown(page.block);
}

void dropPageFrameLines(const CjkPage& page) {
    if (!page.is_whole_page()) return;
    // A single character exactly as wide or as high as the page is taken for a border, not text.
    // The page's sides are asked for in the line's own direction.
    for (LayoutNode& line : page.lines())
        if (has_one_char(line) && (line.box.width() == page.frame_width(line.vertical) ||
                                   line.box.height() == page.frame_height(line.vertical)))
            page.pool.freeLine(&line);
}

void flipTallSingles(const CjkPage& page, const CjkSizeEstimate& estimate) {
    for (LayoutNode& line : page.lines()) {
        const LayoutRect& box = line.box;
        // With an estimate of 20, a box 21 wide is turned from a height of 106 on, or when it is
        // as high as the page. Narrower strokes stay.
        if (has_one_char(line) && box.width() > estimate.size() &&
            (box.height() > 5 * box.width() || box.height() >= page.frame_height(line.vertical)))
            toggleVerticalFrame(line, page.height);
    }
}

}  // namespace pg::ocr::layout
