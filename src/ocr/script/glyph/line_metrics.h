#pragma once

namespace pg::ocr::script {

// The width and height of a typical glyph of a line: the yardstick of nearly every threshold.
struct GlyphSize {
    int width = 0;
    int height = 0;
};

// The four rows on which a line is written, counted upward like glyph boxes. Where the glyphs show only one
// upper (or lower) row, both rows of that pair are equal.
struct LineMetrics {
    int ascenderRow = 0;   // tops of capitals and ascenders
    int meanRow = 0;       // tops of small letters
    int baseRow = 0;       // the baseline
    int descenderRow = 0;  // bottoms of descenders

    constexpr int upper_zone() const { return ascenderRow - meanRow; }
    constexpr int x_height() const { return meanRow - baseRow; }
    constexpr int lower_zone() const { return baseRow - descenderRow; }

    friend constexpr bool operator==(const LineMetrics&, const LineMetrics&) = default;
};

}  // namespace pg::ocr::script
