/*
 * Finds what kind of glyph stands on either side of a given one, as evidence for the context
 * rules. A first search walks outwards past doubtful glyphs to one that can be trusted. Only if
 * both sides yield nothing does a second search accept ambiguous glyphs as evidence. The direction
 * is a pointer to the prev or next member, so the same walk serves both sides.
 */
#include "ocr/script/word/context/neighbours.h"

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/word/characters.h"

namespace pg::ocr::script {
namespace {

using Link = GlyphNode* GlyphNode::*;

NeighbourKind kind_of(const GlyphNode& glyph) {
    if (glyph.is_small()) return NeighbourKind::Small;
    if (glyph.is_capital()) return NeighbourKind::Capital;
    // Only the Devanagari range counts as Caseless; a letter without case outside it falls through
    // to the last line.
    if (glyph.is_letter() && glyph.character() >= u'अ' && glyph.character() <= u'॥') return NeighbourKind::Caseless;
    return glyph.is_digit() ? NeighbourKind::Digit : NeighbourKind::Sign;
}

bool is_doubtful(const ContextClasses& sets, const GlyphNode& glyph) {
    // Both conditions are needed: a best reading at 2000 is in doubt with a runner-up at 2300, but
    // not at 2400.
    const bool has_close_rival = glyph.distance() > 1700 && 12 * glyph.distance() > 10 * glyph.candidates[1].distance;
    return glyph.reads_any(sets.ambiguous) || (has_close_rival && glyph.positionFlags.has(position::Tall)) ||
           glyph.flagSource == FlagSource::ReadingKept;
}

bool counts_as_neighbour(const ContextClasses& sets, const GlyphNode* node) {
    return is_glyph(node) && !node->reads_any(sets.symbols);
}

NeighbourKind trusted_kind(const ContextClasses& sets, const GlyphNode* node, Link onward) {
    // A gap or symbol right beside the glyph ends the search at once, and nothing beyond it is
    // consulted.
    if (!counts_as_neighbour(sets, node)) return NeighbourKind::None;
    while (is_glyph(node) && is_doubtful(sets, *node)) node = node->*onward;
    return counts_as_neighbour(sets, node) ? kind_of(*node) : NeighbourKind::None;
}

NeighbourKind likely_kind(const ContextClasses& sets, const GlyphNode* node, Link onward) {
    // The nearest ambiguous glyph that is no sign is only a fallback: whatever ends the run takes
    // precedence if it counts as a neighbour.
    NeighbourKind first_met = NeighbourKind::None;
    for (; reads(node, sets.ambiguous); node = node->*onward)
        if (first_met == NeighbourKind::None && !node->is_sign()) first_met = kind_of(*node);
    return counts_as_neighbour(sets, node) ? kind_of(*node) : first_met;
}

}  // namespace

const ContextClasses& context_classes(Script script) {
    return script_traits(script).context;
}

bool is_consonant(Script script, const GlyphNode* node) {
    const char16_t character = character_of(node);
    if (is_ascii_letter(character) || is_ascii_digit(character)) return !is_one_of(character, u"aeiou");
    return reads(node, context_classes(script).extra_consonants);
}

Neighbours neighbour_kinds(Script script, const GlyphNode& glyph, const GlyphNode* left) {
    const ContextClasses& sets = context_classes(script);
    Neighbours found{.left = trusted_kind(sets, left, &GlyphNode::prev),
                     .right = trusted_kind(sets, glyph.next, &GlyphNode::next),
                     .left_skipped = counts_as_neighbour(sets, left) && is_doubtful(sets, *left)};
    // One trusted side is enough to skip the second search, which starts from glyph.prev and not
    // from `left`.
    if (!found.none()) return found;
    found.widened = true;
    found.left = likely_kind(sets, glyph.prev, &GlyphNode::prev);
    found.right = likely_kind(sets, glyph.next, &GlyphNode::next);
    return found;
}

}  // namespace pg::ocr::script
