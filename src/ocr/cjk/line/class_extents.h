#pragma once

// The usual sizes of a line's characters by kind, and the common ground of the Chinese and Japanese rules that
// measure them.

#include <vector>

#include "ocr/cjk/line/glyph.h"

namespace pg::ocr::cjk {

class CjkLineContext;
struct SegHypothesis;

// The usual size of one kind of character in a line; 0 where the line has none.
struct Extent {
    int width = 0;
    int height = 0;
};

struct ClassExtents {
    Extent digit;
    Extent ideograph;
    Extent kana;
    Extent latin;
};

struct ExtentSamples {
    std::vector<int> widths;
    std::vector<int> heights;

    bool empty() const { return widths.empty(); }
    void add(const Glyph& glyph) {
        widths.push_back(glyph.width());
        heights.push_back(glyph.height());
    }
};

struct ClassSamples {
    ExtentSamples digits;
    ExtentSamples tall_letters;
    ExtentSamples short_letters;
    std::vector<const SegHypothesis*> double_byte;
};

// Sorts the entries that are read with confidence, fairly proportioned and at least `least_height` high.
ClassSamples sample_classes(const CjkLineContext& line, int least_height);

// Sets the digit and Latin extents. `letters_lie_across` says along which side short letters lack their ascender.
void measure_alphanumerics(ClassExtents& extents, const ClassSamples& samples, bool letters_lie_across,
                           Extent (*typical)(const ExtentSamples&));

// Ideographs of one piece run narrower than those of several, which are the better measure unless they look fused.
bool joined_ideographs_measure_better(const Extent& single, const Extent& joined);

}  // namespace pg::ocr::cjk
