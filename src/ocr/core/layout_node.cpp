/*
 * Both helpers walk the sibling chain from `firstChild`, so cost grows with its length; a
 * childless node gives zero or null.
 */
#include "ocr/core/layout_node.h"

namespace pg::ocr {

int childCount(const LayoutNode& node) {
    int count = 0;
    for (const LayoutNode* child = node.firstChild; child; child = child->next) ++count;
    return count;
}

LayoutNode* last_child(const LayoutNode& node) {
    LayoutNode* child = node.firstChild;
    while (child && child->next) child = child->next;
    return child;
}

}  // namespace pg::ocr
