#pragma once

#include "ocr/core/node_pool.h"

// Edits and measures of the layout tree that the line layout and the page analysis share.
namespace pg::ocr::layout {

// The box becomes the union of the children's. A node without children is left alone.
void fitBoxToChildren(LayoutNode& node);
// The same, but the box only grows.
void widen_box_by_children(LayoutNode& node);
// Fits each child to its own children, and then the node to them.
void fitTreeBoxes(LayoutNode& node);

// Moves every child of `from` into `into`, both being ordered by ascending left (or top) edge; on a tie the moved child
// comes first. No box changes. mergeChildrenByTop does nothing when `into` has no children.
void mergeChildrenByLeft(LayoutNode& from, LayoutNode& into);
void mergeChildrenByTop(LayoutNode& from, LayoutNode& into);

// Stable sorts that change no box.
void sortChildrenLeftToRight(LayoutNode& node);
void sortLinesTopDown(LayoutNode& node);
void sortRegionsTopDown(NodePool& pool, int page_height);  // by their boxes on the page

// The height of the node's characters, unmoved by punctuation or by one outsize component; 0 without children.
int typicalChildHeight(const LayoutNode& node);

// Children of very different sizes that fill little of the node.
bool childrenSparseAndMixed(const LayoutNode& node);

// Whether a child is far too large, or a third of them too large or too small, for characters of `size`.
bool hasPictureLikeChildren(const LayoutNode& node, int size);

// Takes the node and its children, but not theirs, into the vertical frame or back.
void toggleVerticalFrame(LayoutNode& node, int page_height);

}  // namespace pg::ocr::layout
