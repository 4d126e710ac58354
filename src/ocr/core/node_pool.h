#pragma once

#include <memory>
#include <vector>

#include "ocr/core/layout_node.h"

namespace pg::ocr {

enum class SortOrder { Descending, Ascending };

// Owns the nodes of one layout tree.
//
// The pool grows as needed, so adding never fails, and nodes never move, not even when the pool itself is moved.
// A freed node is only unlinked: it keeps its links and contents until clear(), and passes may still walk on from it.
class NodePool {
public:
    NodePool() = default;
    NodePool(NodePool&&) = default;
    NodePool& operator=(NodePool&&) = default;

    // Forgets every node, and keeps the memory for the next tree.
    void clear();

    // Every node handed out, freed ones included, in new memory and linked as the originals are: the same tree,
    // for another thread to change. Node for node, so a walk of the copy meets what a walk of this pool meets.
    NodePool clone() const;

    LayoutNode* firstBlock() const { return first_block_; }
    void set_first_block(LayoutNode* block) { first_block_ = block; }
    Siblings<LayoutNode> blocks() { return Siblings<LayoutNode>(first_block_); }
    Siblings<const LayoutNode> blocks() const { return Siblings<const LayoutNode>(first_block_); }
    bool isEmpty() const { return first_block_ == nullptr; }

    // Nodes added and not yet freed.
    int block_count() const { return blocks_; }
    int line_count() const { return lines_; }
    int char_count() const { return chars_; }

    // A blank node that is linked nowhere and counted nowhere. Never null.
    LayoutNode* allocNode(const LayoutRect& box, NodeKind kind, int param = 0);

    // A new node between `prev` and `next`; without `prev` it becomes the first. The parent's box is not changed.
    LayoutNode* addChar(LayoutNode* line, LayoutNode* prev, LayoutNode* next, const LayoutRect& box, int param = 0);
    LayoutNode* addLine(LayoutNode* block, LayoutNode* prev, LayoutNode* next, const LayoutRect& box, int param = 0);
    LayoutNode* addBlock(LayoutNode* prev, LayoutNode* next, const LayoutRect& box, int param = 0);

    // Unlink the node and free all that is under it. Null, and a node already freed, are ignored.
    void freeChar(LayoutNode* node);
    void freeLine(LayoutNode* line);
    void freeBlock(LayoutNode* block);
    void free_children(LayoutNode* line);

    // Replaces the box, words and characters of `target` by copies of those of `source`. The copied characters
    // are plain ones: their kind, scriptPass, second codes and reject word start afresh.
    void copyLine(LayoutNode* target, const LayoutNode* source);

    // Frees the empty lines of `block` and fits the others to their characters, setting kinds and parents.
    void normalizeBlock(LayoutNode* block);

    // Takes `node` from its siblings and links it under `parent` between `prev` and `next`. No box changes.
    static void relink(LayoutNode* node, LayoutNode* parent, LayoutNode* prev, LayoutNode* next);

    // Makes `node` the first child of `parent` and widens the parent's box by it (an only child gives its box whole).
    // A left or bottom edge of -1 means "not set" and is not taken; moveUnderPlain takes every edge.
    static void moveUnder(LayoutNode* node, LayoutNode* parent);
    static void moveUnderPlain(LayoutNode* node, LayoutNode* parent);

    // The sorts widen the box of `node` by its children. Children with equal keys keep their order.
    static void sortChildrenByLeft(LayoutNode* node, SortOrder order = SortOrder::Ascending);  // then by right edge
    static void sortChildrenByLeftSimple(LayoutNode* node, SortOrder order = SortOrder::Ascending);
    static void sortChildrenByRight(LayoutNode* node, SortOrder order = SortOrder::Ascending);
    static void sortChildrenByWidth(LayoutNode* node, SortOrder order = SortOrder::Ascending);

    // The union of the children's boxes, and their parent links set. Without children: {32767, 0, 0, 32767}.
    static void fitBoxToChildren(LayoutNode* node);

    struct MeanSize {
        int width = 1;  // each child counts as no wider than the node is high
        int height = 1;
    };
    static MeanSize meanChildSize(const LayoutNode* node);

    // The mean width of the column runs between x0 and x1 that no child covers.
    static int meanChildGap(const LayoutNode* node, int x0, int x1);

private:
    static constexpr std::size_t kChunkSize = 256;

    std::vector<std::unique_ptr<LayoutNode[]>> chunks_;
    std::size_t handed_out_ = 0;
    LayoutNode* first_block_ = nullptr;
    int blocks_ = 0;
    int lines_ = 0;
    int chars_ = 0;
};

}  // namespace pg::ocr
