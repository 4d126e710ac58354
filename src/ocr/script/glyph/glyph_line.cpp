/*
 * Keeps the glyphs of one text line in reading order, as a doubly linked list over a pool that
 * freeing does not shrink. Adding, freeing, moving and sorting all come down to link and unlink,
 * which keep the links, both ends, the linked mark and the size in step. words_of reads the
 * finished order and groups it by blanks.
 */
#include "ocr/script/glyph/glyph_line.h"

#include <algorithm>
#include <vector>

namespace pg::ocr::script {
namespace {

template <class Node, class Line>
std::vector<std::vector<Node*>> words_in(Line& line) {
    std::vector<std::vector<Node*>> words(1);
    for (Node& glyph : line) {
        if (glyph.blank) {
            // Blanks in a row, or one at the start, find the last word still empty and open no
            // second one, so a, blank, blank, b gives two words.
            if (!words.back().empty()) words.emplace_back();
            continue;
        }
        words.back().push_back(&glyph);
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

}  // namespace

GlyphNode* GlyphLine::addChar(GlyphNode* prev, const GlyphBox& glyph_box) {
    if (size_ == kCapacity) return nullptr;
    GlyphNode& node = store_.emplace_back();
    node.box = glyph_box;
    link(prev, node);
    return &node;
}

GlyphNode* GlyphLine::add_space_before(GlyphNode& glyph) {
    // With the previous glyph ending at column 20 and this one starting at 31, the space covers 21
    // to 30.
    const int left = glyph.prev ? glyph.prev->box.right + 1 : glyph.box.left;
    GlyphNode* space = addChar(glyph.prev, {left, glyph.box.top, glyph.box.left - 1, glyph.box.bottom});
    if (space) {
        space->blank = true;
        space->code = u' ';
    }
    return space;
}

void GlyphLine::freeChar(GlyphNode* node) {
    if (!node || !is_linked(*node)) return;
    unlink(*node);
    node->bitmap = {};
}

void GlyphLine::move_after(GlyphNode* prev, GlyphNode& node) {
    if (prev == &node) return;
    // A freed node passes through this unchanged and is then linked in again, without the bitmap
    // that freeChar emptied.
    unlink(node);
    link(prev, node);
}

void GlyphLine::sortChildrenByLeftSimple() {
    std::vector<GlyphNode*> order;
    order.reserve(size_);
    for (GlyphNode& glyph : *this) order.push_back(&glyph);
    std::ranges::stable_sort(order, {}, [](const GlyphNode* glyph) { return glyph->box.left; });
    // Each glyph goes to the back in sorted order, so after the last move the whole line has that
    // order. One that is already last stays put.
    for (GlyphNode* glyph : order) move_after(last_, *glyph);
    fit_box();
}

void GlyphLine::fit_box() {
    // An empty line keeps the box it had.
    if (!first_) return;
    box = first_->box;
    for (const GlyphNode& glyph : *this) box = united(box, glyph.box);
}

void GlyphLine::link(GlyphNode* prev, GlyphNode& node) {
    // A freed node still knows its place: what goes after it goes where it stood.
    while (prev && !is_linked(*prev)) prev = prev->prev;
    node.prev = prev;
    node.next = prev ? prev->next : first_;
    (node.prev ? node.prev->next : first_) = &node;
    (node.next ? node.next->prev : last_) = &node;
    static_cast<Slot&>(node).linked = true;
    ++size_;
}

void GlyphLine::unlink(GlyphNode& node) {
    if (!is_linked(node)) return;
    (node.prev ? node.prev->next : first_) = node.next;
    (node.next ? node.next->prev : last_) = node.prev;
    static_cast<Slot&>(node).linked = false;
    --size_;
}

std::vector<std::vector<GlyphNode*>> words_of(GlyphLine& line) {
    return words_in<GlyphNode>(line);
}

std::vector<std::vector<const GlyphNode*>> words_of(const GlyphLine& line) {
    return words_in<const GlyphNode>(line);
}

}  // namespace pg::ocr::script
