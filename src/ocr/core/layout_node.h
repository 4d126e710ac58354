#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "ocr/core/code.h"
#include "ocr/core/layout_rect.h"

namespace pg::ocr {

enum class NodeKind : std::uint8_t {
    None = 0,  // does not widen the parent it is moved under
    Char = 1,  // a character, or a component before recognition
    Space = 2,
    Line = 4,
    Block = 8,
};

// Which recogniser has read a line.
enum class NodeState : std::uint8_t { New = 0, Alphabetic = 64, Cjk = 128 };

// Tags of the blocks that the CJK layout makes.
inline constexpr int kVerticalBlockTag = 1001;
inline constexpr int kHorizontalBlockTag = 1002;

inline constexpr int kMaxCandidates = 10;

// A node of the layout tree: blocks hold lines, lines hold characters. Nodes belong to a NodePool.
struct LayoutNode {
    LayoutRect box;  // in the vertical frame when `vertical`

    LayoutNode* prev = nullptr;
    LayoutNode* next = nullptr;
    LayoutNode* parent = nullptr;  // null at the top level
    LayoutNode* firstChild = nullptr;

    NodeKind kind = NodeKind::None;
    NodeState state = NodeState::New;
    bool vertical = false;    // held in the vertical frame
    bool scriptPass = false;  // produced by an alphabetic recogniser
    bool freed = false;       // given back to the pool
    int charSize = 0;         // lines and blocks: the typical character size in pixels

    // Words whose meaning belongs to the stage at work.
    int param = 0;
    int tag = 0;   // such as a component's pixel count
    int type = 0;  // such as a character's class
    int mark = 0;
    int reject = 0;

    // Recognition candidates, best first. Scores are distances: smaller is better.
    int count = 0;
    std::array<Code, kMaxCandidates> codes{};
    std::array<Code, kMaxCandidates> second_codes{};
    std::array<std::uint16_t, kMaxCandidates> scores{};

    Code code() const { return codes[0]; }
    int score() const { return scores[0]; }
};

// A node and its later siblings, for range-based loops. The link is followed after the loop body has run, so the
// body may free any node, the current one included, but must not move the current one.
template <typename Node>
class Siblings {
public:
    struct iterator {
        using iterator_category = std::forward_iterator_tag;
        using value_type = LayoutNode;
        using difference_type = std::ptrdiff_t;
        using pointer = Node*;
        using reference = Node&;

        Node* node = nullptr;

        Node& operator*() const { return *node; }
        Node* operator->() const { return node; }
        iterator& operator++() {
            // A freed node still points at its old neighbour, which may have been freed after it.
            do node = node->next;
            while (node && node->freed);
            return *this;
        }
        iterator operator++(int) {
            const iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator&, const iterator&) = default;
    };

    explicit Siblings(Node* first) : first_(first) {}
    iterator begin() const { return {first_}; }
    iterator end() const { return {}; }

private:
    Node* first_;
};

inline Siblings<LayoutNode> siblings_from(LayoutNode* first) {
    return Siblings<LayoutNode>(first);
}
inline Siblings<const LayoutNode> siblings_from(const LayoutNode* first) {
    return Siblings<const LayoutNode>(first);
}
inline Siblings<LayoutNode> children(LayoutNode& node) {
    return Siblings<LayoutNode>(node.firstChild);
}
inline Siblings<const LayoutNode> children(const LayoutNode& node) {
    return Siblings<const LayoutNode>(node.firstChild);
}

int childCount(const LayoutNode& node);
LayoutNode* last_child(const LayoutNode& node);

}  // namespace pg::ocr
