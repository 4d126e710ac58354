#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "ocr/script/glyph/glyph_node.h"

namespace pg::ocr::script {

// The glyphs of one text line, linked in reading order, and the pool that holds them.
//
// A node's address stays valid for as long as the line lives, also after freeChar, which leaves the freed node's own
// links as they were. So a loop over the line may free the glyph it stands on, or any other.
class GlyphLine {
public:
    static constexpr int kCapacity = 1022;

    GlyphLine() = default;
    GlyphLine(GlyphLine&&) = default;
    GlyphLine& operator=(GlyphLine&&) = default;

    // The union of the glyph boxes as of the last sort or fit; freeing a glyph does not shrink it.
    GlyphBox box;

    GlyphNode* first() { return first_; }
    const GlyphNode* first() const { return first_; }
    GlyphNode* last() { return last_; }
    const GlyphNode* last() const { return last_; }
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int room() const { return kCapacity - size_; }

    // A fresh node after `prev`, or at the front when that is null. Null, with nothing changed, when the line is full.
    GlyphNode* addChar(GlyphNode* prev, const GlyphBox& glyph_box);
    GlyphNode* append(const GlyphBox& glyph_box) { return addChar(last_, glyph_box); }
    // A space in front of `glyph`, over the gap to the glyph before it and with its rows. Null when the line is full.
    GlyphNode* add_space_before(GlyphNode& glyph);
    // Takes the node out of the line. Freeing it again does nothing.
    void freeChar(GlyphNode* node);
    // Frees every glyph for which `unwanted` holds; each test sees the removals made before it.
    void free_if(auto unwanted) {
        for (GlyphNode& glyph : *this)
            if (unwanted(glyph)) freeChar(&glyph);
    }
    // Relinks the node after `prev`, or at the front when that is null.
    void move_after(GlyphNode* prev, GlyphNode& node);

    // Orders the glyphs by their left edges, equal ones keeping their order, and fits the line's box to them.
    void sortChildrenByLeftSimple();
    void fit_box();

    template <class Node>
    class Iterator {
    public:
        using value_type = GlyphNode;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(Node* node = nullptr) : node_(node) {}
        Node& operator*() const { return *node_; }
        Iterator& operator++() {
            do node_ = node_->next;
            while (node_ && !is_linked(*node_));
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Node* node_;
    };
    Iterator<GlyphNode> begin() { return Iterator<GlyphNode>(first_); }
    Iterator<GlyphNode> end() { return Iterator<GlyphNode>(); }
    Iterator<const GlyphNode> begin() const { return Iterator<const GlyphNode>(first_); }
    Iterator<const GlyphNode> end() const { return Iterator<const GlyphNode>(); }

private:
    struct Slot : GlyphNode {
        bool linked = false;
    };
    static bool is_linked(const GlyphNode& node) { return static_cast<const Slot&>(node).linked; }

    void link(GlyphNode* prev, GlyphNode& node);
    void unlink(GlyphNode& node);

    std::deque<Slot> store_;
    GlyphNode* first_ = nullptr;
    GlyphNode* last_ = nullptr;
    int size_ = 0;
};

// The glyphs of each word of the line, in its order: the runs of glyphs between blanks, the line's ends or its
// spaces. A word holds at least one glyph, and the blanks belong to none.
std::vector<std::vector<GlyphNode*>> words_of(GlyphLine& line);
std::vector<std::vector<const GlyphNode*>> words_of(const GlyphLine& line);

}  // namespace pg::ocr::script
