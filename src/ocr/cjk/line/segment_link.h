#pragma once

#include "ocr/cjk/line/glyph.h"

namespace pg::ocr::cjk {

// One guess at how the line is set.
struct PitchGuess {
    float width = 0;
    float height = 0;
    float gap = 0;

    float pitch() const { return std::max(width, height); }

    bool is_wide_gap(int blank) const { return blank >= static_cast<int>(13 * gap + 5) / 10; }
    bool is_narrow_gap(int blank) const { return blank < static_cast<int>(7 * gap + 5) / 10; }
    bool is_full_width(const Glyph& segment) const { return segment.width() >= static_cast<int>(8 * width + 5) / 10; }
};

// What the gaps and shapes say about a segment and the one before it.
struct SegmentLink {
    enum Kind {
        Cut,     // it begins a character
        Leans,   // it belongs with the segment before, but makes no claim on it
        Joined,  // it belongs with the segment before, unless the next segment needs it more
        Bound,   // it belongs with the segment before, whatever follows
    };

    Kind kind = Cut;
    bool opens_fragment = false;  // probably the first part of a character

    bool joins() const { return kind == Joined || kind == Bound; }
};

}  // namespace pg::ocr::cjk
