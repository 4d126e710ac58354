/*
 * Keeps the layout tree's nodes in fixed-size chunks that do not move, so node pointers stay good
 * as the pool grows. Nodes are handed out in sequence; freeing one only marks it, unlinks it and
 * lowers a count, and its storage is not reused until `clear`. Tree edits go through `link` and
 * `unlink`, which handle sibling links and the head of a list, while callers set `parent`. Sorting
 * is built on moving nodes to the front.
 */
#include "ocr/core/node_pool.h"

#include <algorithm>
#include <functional>
#include <ranges>
#include <utility>

namespace pg::ocr {
namespace {

constexpr int kEdgeNotSet = -1;

// `first` is the head of the list that the node joins.
void link(LayoutNode* node, LayoutNode*& first, LayoutNode* prev, LayoutNode* next) {
    // `prev` and `next` must be neighbours in the target list. With a null `prev` the node becomes
    // the head, so the old head has to be passed as `next` or it drops out.
    node->prev = prev;
    node->next = next;
    (prev ? prev->next : first) = node;
    if (next) next->prev = node;
}

// Leaves the node's own links as they are.
void unlink(LayoutNode* node) {
    // The node's kept `next` lets a loop over siblings go on after the node is freed. A list head
    // is updated only through `parent`, so top-level blocks need their head adjusted by the
    // caller.
    if (node->next) node->next->prev = node->prev;
    if (node->prev)
        node->prev->next = node->next;
    else if (node->parent && node->parent->firstChild == node)
        node->parent->firstChild = node->next;
}

void move_to_front(LayoutNode* node, LayoutNode* parent, const LayoutRect& widening) {
    unlink(node);
    // Asked after unlinking, so a node that was already this parent's sole child counts as the
    // only one. The parent's old box is then replaced; with other children present it can only
    // grow.
    const bool only_child = parent->firstChild == nullptr;
    node->parent = parent;
    link(node, parent->firstChild, nullptr, parent->firstChild);
    if (node->kind != NodeKind::None) parent->box = only_child ? node->box : united(parent->box, widening);
}

template <typename Key>
void sort_children(LayoutNode* node, SortOrder order, void (*move)(LayoutNode*, LayoutNode*), Key key) {
    std::vector<LayoutNode*> sorted;
    for (LayoutNode& child : children(*node)) {
        // `unlink` finds the list head through `parent`, so a stale parent must be corrected
        // before the moves.
        child.parent = node;
        sorted.push_back(&child);
    }
    std::ranges::stable_sort(sorted, [&](const LayoutNode* a, const LayoutNode* b) {
        return order == SortOrder::Ascending ? key(a->box) < key(b->box) : key(b->box) < key(a->box);
    });
    // Each move puts a child in front, so the last in order goes first: for A, B, C the moves are
    // C, B, A. Equal keys keep their earlier order in both directions, thanks to the stable sort.
    for (LayoutNode* child : sorted | std::views::reverse) move(child, node);
}

// Links, `kind` and `freed` are not touched, so the target keeps its place in the tree.
void copy_words(LayoutNode& target, const LayoutNode& source) {
    target.box = source.box;
    target.param = source.param;
    target.mark = source.mark;
    target.state = source.state;
    target.tag = source.tag;
    target.type = source.type;
    target.charSize = source.charSize;
    target.vertical = source.vertical;
}

}  // namespace

// The chunks stay for reuse, and later allocations overwrite their nodes, so pointers held from
// before must be dropped.
void NodePool::clear() {
    handed_out_ = 0;
    first_block_ = nullptr;
    blocks_ = lines_ = chars_ = 0;
}

NodePool NodePool::clone() const {
    NodePool copy;
    copy.handed_out_ = handed_out_;
    copy.blocks_ = blocks_;
    copy.lines_ = lines_;
    copy.chars_ = chars_;
    // Rounds up: one node more than a full chunk needs two chunks.
    const std::size_t used_chunks = (handed_out_ + kChunkSize - 1) / kChunkSize;
    for (std::size_t c = 0; c < used_chunks; ++c) {
        copy.chunks_.push_back(std::make_unique<LayoutNode[]>(kChunkSize));
        std::copy_n(chunks_[c].get(), kChunkSize, copy.chunks_[c].get());
    }

    // The chunks by address, for finding the one that holds a node.
    std::vector<std::pair<const LayoutNode*, std::size_t>> starts;
    for (std::size_t c = 0; c < used_chunks; ++c) starts.emplace_back(chunks_[c].get(), c);
    std::ranges::sort(starts);
    // Copied nodes still point into the source pool. This finds the last chunk starting at or
    // before the node, checks that the node lies within it, and returns the node at the same
    // offset in the copied chunk. `std::less` gives an order even for pointers into separate
    // arrays.
    const auto counterpart = [&](LayoutNode* node) -> LayoutNode* {
        if (node == nullptr) return nullptr;
        const auto after = std::ranges::upper_bound(starts, node, std::less{}, [](const auto& s) { return s.first; });
        if (after == starts.begin()) return node;  // a link out of the pool is kept as it is
        const auto& [start, chunk] = *std::prev(after);
        if (std::less{}(start + kChunkSize - 1, node)) return node;
        return copy.chunks_[chunk].get() + (node - start);
    };
    // Freed nodes are remapped as well, since they still carry links.
    for (std::size_t i = 0; i < handed_out_; ++i) {
        LayoutNode& node = copy.chunks_[i / kChunkSize][i % kChunkSize];
        node.prev = counterpart(node.prev);
        node.next = counterpart(node.next);
        node.parent = counterpart(node.parent);
        node.firstChild = counterpart(node.firstChild);
    }
    copy.first_block_ = counterpart(first_block_);
    return copy;
}

LayoutNode* NodePool::allocNode(const LayoutRect& box, NodeKind kind, int param) {
    // With exactly one full chunk handed out, the index is 1 and equals the chunk count, so a
    // second chunk is added.
    if (handed_out_ / kChunkSize >= chunks_.size()) chunks_.push_back(std::make_unique<LayoutNode[]>(kChunkSize));
    LayoutNode& node = chunks_[handed_out_ / kChunkSize][handed_out_ % kChunkSize];
    ++handed_out_;
    // Assigning a whole node resets each field not named here, which matters when storage is
    // reused after `clear`.
    node = {.box = box, .kind = kind, .param = param};
    return &node;
}

// The line's box is not widened; `fitBoxToChildren` can do that once the characters are in place.
LayoutNode* NodePool::addChar(LayoutNode* line, LayoutNode* prev, LayoutNode* next, const LayoutRect& box, int param) {
    LayoutNode* node = allocNode(box, NodeKind::Char, param);
    node->parent = line;
    link(node, line->firstChild, prev, next);
    ++chars_;
    return node;
}

LayoutNode* NodePool::addLine(LayoutNode* block, LayoutNode* prev, LayoutNode* next, const LayoutRect& box, int param) {
    LayoutNode* node = allocNode(box, NodeKind::Line, param);
    node->parent = block;
    link(node, block->firstChild, prev, next);
    ++lines_;
    return node;
}

LayoutNode* NodePool::addBlock(LayoutNode* prev, LayoutNode* next, const LayoutRect& box, int param) {
    LayoutNode* node = allocNode(box, NodeKind::Block, param);
    // A block has no parent, so the pool's own head takes the place of `firstChild`.
    link(node, first_block_, prev, next);
    ++blocks_;
    return node;
}

void NodePool::freeChar(LayoutNode* node) {
    // Setting the mark while testing it makes a second call harmless: the count drops once and the
    // links are not patched again.
    if (!node || std::exchange(node->freed, true)) return;
    unlink(node);
    --chars_;
}

void NodePool::free_children(LayoutNode* line) {
    for (LayoutNode& child : children(*line)) freeChar(&child);
    // Cleared outright, because `unlink` moves the head only for a child whose `parent` is this
    // line.
    line->firstChild = nullptr;
}

void NodePool::freeLine(LayoutNode* line) {
    if (!line || std::exchange(line->freed, true)) return;
    unlink(line);
    free_children(line);
    --lines_;
}

void NodePool::freeBlock(LayoutNode* block) {
    if (!block || std::exchange(block->freed, true)) return;
    // `unlink` cannot do this, as blocks have no parent to hold their head.
    if (first_block_ == block) first_block_ = block->next;
    unlink(block);
    for (LayoutNode& line : children(*block)) freeLine(&line);
    --blocks_;
}

void NodePool::copyLine(LayoutNode* target, const LayoutNode* source) {
    // Freeing the target's children would otherwise empty the source before it is read.
    if (target == source) return;
    free_children(target);
    copy_words(*target, *source);
    LayoutNode* copy = nullptr;
    for (const LayoutNode& child : children(*source)) {
        // Passing the previous copy as `prev` appends each character, keeping the source order.
        copy = addChar(target, copy, nullptr, child.box);
        copy_words(*copy, child);
        copy->count = child.count;
        copy->codes = child.codes;
        copy->scores = child.scores;
    }
}

void NodePool::normalizeBlock(LayoutNode* block) {
    for (LayoutNode& line : children(*block)) {
        if (!line.firstChild) {
            // An empty line has nothing to fit a box to. Freeing it inside the loop is allowed,
            // because the iterator follows the link it keeps.
            freeLine(&line);
            continue;
        }
        fitBoxToChildren(&line);
        line.kind = NodeKind::Line;
        for (LayoutNode& child : children(line)) child.kind = NodeKind::Char;
    }
}

void NodePool::relink(LayoutNode* node, LayoutNode* parent, LayoutNode* prev, LayoutNode* next) {
    // The caller may have named the node itself as a neighbour of its new place.
    if (prev == node) prev = node->prev;
    if (next == node) next = node->next;
    unlink(node);
    node->parent = parent;
    link(node, parent->firstChild, prev, next);
}

void NodePool::moveUnder(LayoutNode* node, LayoutNode* parent) {
    LayoutRect widening = node->box;
    // An unset edge must not drag the parent's box to -1. Only left and bottom need this, since
    // `united` takes their minimum; for right and top it takes the maximum.
    if (widening.left == kEdgeNotSet) widening.left = parent->box.left;
    if (widening.bottom == kEdgeNotSet) widening.bottom = parent->box.bottom;
    move_to_front(node, parent, widening);
}

void NodePool::moveUnderPlain(LayoutNode* node, LayoutNode* parent) {
    move_to_front(node, parent, node->box);
}

void NodePool::sortChildrenByLeft(LayoutNode* node, SortOrder order) {
    // Children with the same left edge are ordered by their right edge, and descending order
    // reverses both.
    sort_children(node, order, moveUnder, [](const LayoutRect& box) { return std::pair(box.left, box.right); });
}

void NodePool::sortChildrenByLeftSimple(LayoutNode* node, SortOrder order) {
    sort_children(node, order, moveUnderPlain, [](const LayoutRect& box) { return box.left; });
}

void NodePool::sortChildrenByRight(LayoutNode* node, SortOrder order) {
    sort_children(node, order, moveUnder, [](const LayoutRect& box) { return box.right; });
}

void NodePool::sortChildrenByWidth(LayoutNode* node, SortOrder order) {
    sort_children(node, order, moveUnderPlain, [](const LayoutRect& box) { return box.width(); });
}

void NodePool::fitBoxToChildren(LayoutNode* node) {
    // An inverted box, so the first union yields the child's own box for coordinates from 0 to
    // 32767. A childless node is left with this inverted box.
    node->box = {32767, 0, 0, 32767};
    for (LayoutNode& child : children(*node)) {
        child.parent = node;
        node->box = united(node->box, child.box);
    }
}

NodePool::MeanSize NodePool::meanChildSize(const LayoutNode* node) {
    int count = 0;
    MeanSize sum{0, 0};
    for (const LayoutNode& child : children(*node)) {
        // The width is capped at the parent's height, so one long joined piece does not swell the
        // mean: with height 30, widths of 20 and 90 average to 25.
        sum.width += std::min(node->box.height(), child.box.width());
        sum.height += child.box.height();
        ++count;
    }
    return count == 0 ? MeanSize{} : MeanSize{sum.width / count, sum.height / count};
}

int NodePool::meanChildGap(const LayoutNode* node, int x0, int x1) {
    if (x1 < x0) return 0;
    std::vector<bool> covered(x1 - x0 + 1);
    for (const LayoutNode& child : children(*node)) {
        // Children reaching outside the range are skipped whole, which also keeps the indexes
        // below within `covered`.
        if (child.kind == NodeKind::Space || child.box.left < x0 || child.box.right > x1) continue;
        for (int x = child.box.left; x < child.box.right; ++x) covered[x - x0] = true;
    }
    int uncovered = 0;
    int gaps = 0;
    // Each pass skips a covered run and counts the uncovered run after it. Column `x1` is never
    // covered, so every pass ends in a gap and `gaps` is at least 1. For the range 0 to 9 with
    // children at 0 to 3 and 6 to 9, columns 3, 4, 5 and 9 are uncovered: 4 / 2 = 2.
    for (std::size_t i = 0; i < covered.size(); ++gaps) {
        while (i < covered.size() && covered[i]) ++i;
        for (; i < covered.size() && !covered[i]; ++i) ++uncovered;
    }
    return uncovered / gaps;
}

}  // namespace pg::ocr
