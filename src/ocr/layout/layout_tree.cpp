/*
 * Reorders, merges and measures the sibling lists of layout nodes in place. Merging relies on both
 * lists being in order already, while sorting rebuilds the links and gives a new head that has to
 * be stored in the parent or the pool. Neither refits a box, which takes a separate call.
 */
#include "ocr/layout/layout_tree.h"

#include <limits>

#include "ocr/layout/layout_geometry.h"

namespace pg::ocr::layout {
namespace {

// One pass is enough because both lists are in order: `before` and `after` only move forward. With
// edges 3 and 7 in `into`, a moved 7 stops at the old 7 and goes in ahead of it. The loop relies
// on relink taking the node out of `from`.
void merge_children(LayoutNode& from, LayoutNode& into, int LayoutRect::*edge) {
    LayoutNode* before = nullptr;
    LayoutNode* after = into.firstChild;
    while (LayoutNode* moved = from.firstChild) {
        for (; after && moved->box.*edge > after->box.*edge; after = after->next) before = after;
        NodePool::relink(moved, &into, before, after);
        before = moved;
    }
}

// Sorts a list of siblings by ascending key and answers its new head.
template <typename Key>
LayoutNode* sorted_siblings(LayoutNode* first, Key key) {
    // The nodes are gathered first, as the walk follows the links that are rewritten below.
    std::vector<LayoutNode*> nodes;
    for (LayoutNode& node : siblings_from(first)) nodes.push_back(&node);
    std::ranges::stable_sort(nodes, {}, key);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->prev = i > 0 ? nodes[i - 1] : nullptr;
        nodes[i]->next = i + 1 < nodes.size() ? nodes[i + 1] : nullptr;
    }
    return nodes.empty() ? nullptr : nodes.front();
}

}  // namespace

void fitBoxToChildren(LayoutNode& node) {
    // Starting from the first child lets the box shrink; a union with the old box could only grow.
    if (node.firstChild) node.box = node.firstChild->box;
    widen_box_by_children(node);
}

void widen_box_by_children(LayoutNode& node) {
    for (const LayoutNode& child : children(node)) node.box = united(node.box, child.box);
}

void fitTreeBoxes(LayoutNode& node) {
    for (LayoutNode& child : children(node)) fitBoxToChildren(child);
    fitBoxToChildren(node);
}

void mergeChildrenByLeft(LayoutNode& from, LayoutNode& into) {
    merge_children(from, into, &LayoutRect::left);
}

void mergeChildrenByTop(LayoutNode& from, LayoutNode& into) {
    if (into.firstChild) merge_children(from, into, &LayoutRect::top);
}

void sortChildrenLeftToRight(LayoutNode& node) {
    node.firstChild = sorted_siblings(node.firstChild, [](const LayoutNode* child) { return child->box.left; });
}

void sortLinesTopDown(LayoutNode& node) {
    // Rows grow upwards, so the negated top puts the highest line first.
    node.firstChild = sorted_siblings(node.firstChild, [](const LayoutNode* line) { return -line->box.top; });
}

void sortRegionsTopDown(NodePool& pool, int page_height) {
    pool.set_first_block(sorted_siblings(
        pool.firstBlock(), [&](const LayoutNode* region) { return -page_box(*region, page_height).top; }));
}

int typicalChildHeight(const LayoutNode& node) {
    int count = 0;
    int total = 0;
    int tallest = 0;
    int lowest = node.box.height();
    for (const LayoutNode& child : children(node)) {
        ++count;
        total += child.box.height();
        tallest = std::max(tallest, child.box.height());
        lowest = std::min(lowest, child.box.height());
    }
    if (count == 0) return 0;

    int tall_count = 0;
    int tall_total = 0;
    for (const LayoutNode& child : children(node)) {
        // Heights 10, 30 and 32 give a limit of 21, so the 10 is left out and the answer is 62 / 2
        // = 31.
        if (child.box.height() < (lowest + tallest) >> 1) continue;
        ++tall_count;
        tall_total += child.box.height();
    }
    if (tall_count > 14 || 2 * tall_count >= count) return tall_total / std::max(tall_count, 1);
    const int mean_of_rest = (total - tallest) / std::max(count - 1, 1);
    // With heights 10, 12 and 40 the one tall child is set aside, and the answer is 22 / 2 = 11.
    if (count == 3 && tall_count == 1 && 3 * mean_of_rest <= 2 * tallest) return mean_of_rest;
    // Heights 10, 10, 10 and 40 have a mean of 17, far below the tallest, and the answer is 40.
    // From ten children on, the tallest is left out instead.
    if (3 * (total / count) <= 2 * tallest) return count < 10 ? tallest : mean_of_rest;
    return total / count;
}

bool childrenSparseAndMixed(const LayoutNode& node) {
    if (!node.firstChild) return false;
    std::int64_t smallest = std::numeric_limits<int>::max();
    std::int64_t largest = 0;
    std::int64_t total = 0;
    for (const LayoutNode& child : children(node)) {
        smallest = std::min(smallest, area(child.box));
        largest = std::max(largest, area(child.box));
        total += area(child.box);
    }
    return largest >= 10 * smallest && 10 * total <= 3 * area(node.box);
}

bool hasPictureLikeChildren(const LayoutNode& node, int size) {
    const int half = size >> 1;
    int count = 0;
    int odd = 0;
    for (const LayoutNode& child : children(node)) {
        ++count;
        const int longer = std::max(child.box.span_x(), child.box.span_y());
        const int shorter = std::min(child.box.span_x(), child.box.span_y());
        if (longer >= 30 * half && shorter >= 10 * half) return true;
        if (longer < half || (longer >= 20 * half && shorter >= 8 * half)) ++odd;
    }
    // One odd child in three is enough, as 100 >= 96. Without children this is true, as 0 >= 0.
    return 100 * odd >= 32 * count;
}

void toggleVerticalFrame(LayoutNode& node, int page_height) {
    // Read once beforehand, because the first toggle flips node.vertical; the children follow the
    // node's direction, not their own.
    const bool to_vertical = !node.vertical;
    const auto toggle = [&](LayoutNode& each) {
        each.box = to_vertical ? to_vertical_frame(each.box, page_height) : to_page_frame(each.box, page_height);
        each.vertical = to_vertical;
    };
    toggle(node);
    for (LayoutNode& child : children(node)) toggle(child);
}

}  // namespace pg::ocr::layout
