/*
 * Walks and extends the node list of a line: letters are found by passing over marks and blank
 * nodes, and gaps are put in as blank nodes.
 */
#include "ocr/script/complex/arabic/arabic_line.h"

namespace pg::ocr::script::arabic {

GlyphNode* next_letter(const GlyphNode& node) {
    GlyphNode* next = node.next;
    while (next && !is_letter(*next)) next = next->next;
    return next;
}

GlyphNode* previous_letter(const GlyphNode& node) {
    GlyphNode* previous = node.prev;
    while (previous && !is_letter(*previous)) previous = previous->prev;
    return previous;
}

std::vector<GlyphNode*> ArabicLine::letters() {
    std::vector<GlyphNode*> found;
    for (GlyphNode& node : glyphs)
        if (is_letter(node)) found.push_back(&node);
    return found;
}

// The columns may come in either order, and so may the rows; the larger row becomes the top.
bool ArabicLine::insert_gap_before(GlyphNode& node, int a, int b, int top, int bottom) {
    GlyphNode* gap =
        glyphs.addChar(node.prev, {std::min(a, b), std::max(top, bottom), std::max(a, b), std::min(top, bottom)});
    if (gap) gap->blank = true;
    return gap != nullptr;
}

}  // namespace pg::ocr::script::arabic
