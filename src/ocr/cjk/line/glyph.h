#pragma once

#include <algorithm>
#include <cstdlib>

#include "ocr/cjk/classifier/candidates.h"
#include "ocr/cjk/line/code_kinds.h"
#include "ocr/core/layout_rect.h"

namespace pg::ocr::cjk {

// A reading at this distance or more is doubtful.
inline constexpr int kDoubtfulDistance = 2000;
// What a segment's reading pays on top of its distance for a shape that fits it poorly: a lone '+', and, for each
// unit of the ratio of its long side to its short one, a double-byte character that is far from square.
inline constexpr int kMisfitPenalty = 150;

// A box of a line with its readings. The box is in the line's own frame: the text runs along x, also in a vertical
// line, and rows count upwards.
struct Glyph {
    LayoutRect box{};
    CjkCandidates candidates{};

    Code code() const { return candidates.best(); }
    int distance() const { return candidates.best_distance(); }
    bool confident() const { return distance() < kDoubtfulDistance; }
    Code second_code() const { return candidates.count > 1 ? candidates.codes[1] : kNoCode; }

    int left() const { return box.left; }
    int right() const { return box.right; }
    int top() const { return box.top; }
    int bottom() const { return box.bottom; }
    int width() const { return box.width(); }
    int height() const { return box.height(); }
    int middle() const { return (top() + bottom()) / 2; }
};

inline Code code_of(const Glyph* glyph) {
    return glyph ? glyph->code() : kNoCode;
}

// From the right edge of `before` to the left edge of `after`: 1 when they touch, less when they overlap.
inline int step_between(const Glyph& before, const Glyph& after) {
    return after.left() - before.right();
}

// From the left edge of `first` to the right edge of `last`, as high as both.
inline LayoutRect joint_box(const LayoutRect& first, const LayoutRect& last) {
    LayoutRect joint = first;
    joint.right = last.right;
    joint.top = std::max(first.top, last.top);
    joint.bottom = std::min(first.bottom, last.bottom);
    return joint;
}
inline LayoutRect joint_box(const Glyph& first, const Glyph& last) {
    return joint_box(first.box, last.box);
}

inline bool within(int a, int b, int tolerance) {
    return std::abs(a - b) <= tolerance;
}

// Whether `value` lies strictly nearer to `near` than to `far`.
inline bool nearer(int value, int near, int far) {
    return std::abs(value - near) < std::abs(value - far);
}

}  // namespace pg::ocr::cjk
