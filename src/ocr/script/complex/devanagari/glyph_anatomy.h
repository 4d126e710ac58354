#pragma once

#include <algorithm>
#include <optional>

#include "ocr/script/glyph/glyph_node.h"

namespace pg::ocr::script::devanagari {

enum class SegmentKind {
    Unmarked,       // has no usable head line
    Headline,       // carries one, and has not been taken apart
    Stem,           // an upright stroke, such as the sign AA
    StemMark,       // the same under a mark
    StemMarkRight,  // under a mark that reaches to the right, as that of the sign I does
    StemMarkWide,   // under a mark that reaches to both sides
    Upper,          // a letter with ink above the head line
    Lower,          // with ink below the body
    UpperLower,
    Plain,
    CutLeft,  // the left piece of two letters that touched
    Joined,   // a letter that took in a low neighbour
};

constexpr bool reaches_above(SegmentKind kind) {
    return kind == SegmentKind::Upper || kind == SegmentKind::UpperLower;
}
constexpr bool reaches_below(SegmentKind kind) {
    return kind == SegmentKind::Lower || kind == SegmentKind::UpperLower;
}
constexpr SegmentKind letter_kind(bool above, bool below) {
    using enum SegmentKind;
    return above ? (below ? UpperLower : Upper) : (below ? Lower : Plain);
}

// Small print binarises a dot to two pixels by three, or three by two: too few pixels for its proportions to show
// whether it is round.
constexpr bool is_small_print_dot(int width, int height) {
    const auto [shorter, longer] = std::minmax(width, height);
    return shorter >= 2 && longer <= 3;
}

// What the segmenter has learnt of a glyph. The boxes are in the line image, like the glyph's own.
struct GlyphAnatomy {
    SegmentKind segment_kind = SegmentKind::Unmarked;
    std::optional<GlyphBox> upper_box;  // the ink above the head line
    std::optional<GlyphBox> body_box;
    std::optional<GlyphBox> lower_box;  // the ink below the body
    int headline_thickness = 0;
    int stem_width = 0;
};

inline GlyphAnatomy& anatomy(GlyphNode& glyph) {
    return glyph.details<GlyphAnatomy>();
}
inline const GlyphAnatomy& anatomy(const GlyphNode& glyph) {
    return glyph.details<GlyphAnatomy>();
}

}  // namespace pg::ocr::script::devanagari
