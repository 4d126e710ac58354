#pragma once

#include <string_view>

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/glyph/class_table.h"
#include "ocr/script/glyph/glyph_node.h"

namespace pg::ocr::script {

// The sets of classes that the context rules of one script go by: its row of traits says them.
const ContextClasses& context_classes(Script script);

// Every Latin letter and digit but the small vowels.
bool is_consonant(Script script, const GlyphNode* node);

enum class NeighbourKind { None, Small, Capital, Caseless, Digit, Sign };

constexpr bool is_letter(NeighbourKind kind) {
    return kind == NeighbourKind::Small || kind == NeighbourKind::Capital || kind == NeighbourKind::Caseless;
}

// What the nearest trustworthy glyphs on either side, within the word, are read as.
struct Neighbours {
    NeighbourKind left = NeighbourKind::None;
    NeighbourKind right = NeighbourKind::None;
    bool left_skipped = false;  // doubtful glyphs were passed over on the left
    bool widened = false;       // there was no trustworthy glyph, so doubtful ones were asked

    bool none() const { return both(NeighbourKind::None); }
    bool on_both_sides() const { return !either(NeighbourKind::None); }
    bool both(NeighbourKind kind) const { return left == kind && right == kind; }
    bool either(NeighbourKind kind) const { return left == kind || right == kind; }
    // At least one is of the kind, and the other is too or is missing.
    bool only(NeighbourKind kind) const { return either(kind) && (left == right || !on_both_sides()); }
    bool only_letters() const { return on_both_sides() ? both_letters() : is_letter(left) || is_letter(right); }
    bool both_letters() const { return is_letter(left) && is_letter(right); }
};

// The search starts from `left` and from the glyph's next node.
Neighbours neighbour_kinds(Script script, const GlyphNode& glyph, const GlyphNode* left);

}  // namespace pg::ocr::script
