#pragma once

#include <algorithm>
#include <list>
#include <vector>

#include "ocr/script/complex/devanagari/glyph_anatomy.h"
#include "ocr/script/segment/components.h"

// The line while it is being cut: components first, then pieces of words, and at last glyphs.
namespace pg::ocr::script::devanagari {

// The distance between a box's outer columns or rows: its size less one.
constexpr int span_x(const GlyphBox& box) {
    return box.right - box.left;
}
constexpr int span_y(const GlyphBox& box) {
    return box.top - box.bottom;
}
constexpr int span_area(const GlyphBox& box) {
    return span_x(box) * span_y(box);
}
constexpr int overlap_x(const GlyphBox& a, const GlyphBox& b) {
    return shared_columns(a, b) - 1;
}

// The highest and the lowest inked row of a column; both 0 when it has no ink.
struct ColumnInk {
    int top = 0;
    int bottom = 0;

    int span() const { return top - bottom; }
    int middle() const { return (top + bottom) >> 1; }
};

// Until `relabel_glyphs`, the pieces of one word share a label, and only their boxes tell them apart.
struct Segment : GlyphAnatomy {
    GlyphBox box;
    int label = 0;
    std::vector<ColumnInk> columns;  // one a column of the box
    std::vector<int> headline_path;  // the row of the head line's centre in each column; empty without one

    bool is(SegmentKind kind) const { return segment_kind == kind; }
    bool has_path() const { return !headline_path.empty(); }
    // `x` is a column of the line; the path goes on level beyond its ends.
    int headline_row(int x) const { return headline_path[std::clamp<int>(x - box.left, 0, headline_path.size() - 1)]; }
    int path_middle() const { return (headline_path.front() + headline_path.back()) >> 1; }
    int path_top() const { return std::max(headline_path.front(), headline_path.back()); }
};

using Segments = std::list<Segment>;
using SegmentAt = Segments::iterator;

struct SegmentLine {
    Segments segments;  // from left to right
    LabelMap labels;
    int last_label = 0;
    GlyphBox box;
    int thickness = 0;    // of the head line
    int body_height = 0;  // from the foot of a letter to the middle of the head line
    int scale = 1;        // 2 where the line was doubled

    bool holds(const Segment& segment, int x, int y) const { return labels.at(x, y) == segment.label; }
    // The box around the segment's ink within `area`.
    std::optional<GlyphBox> ink_within(const Segment& segment, const GlyphBox& area) const;
    bool row_holds(const Segment& segment, int y, int left, int right) const;
    // Whether a dot of these sides is as small as a dot of small print comes out in this line. In a line read at twice
    // its size the dot is doubled, three to six pixels a side, since the binarisation may leave it a pixel thinner: as
    // a dot of the line's print, rounded up, it is two or three pixels a side. The smaller dots that the print's own
    // size leaves still count.
    bool is_small_print_dot(int width, int height) const;
    // Whether `dot` is as small as a nukta of this line's print may come out: two or three pixels a side, or as much
    // wider as the binarisation widens a dot, and, since a nukta is at least a twelfth of the body's height, only in
    // small print, where under larger letters it is dirt.
    bool is_small_nukta(const GlyphBox& dot) const;
    // Whether `dot` is such a nukta that hangs under the foot of a letter over it, in the lower half of the letter's
    // body: it can come out as thin as an anusvara there.
    bool is_small_nukta_under_letter(const GlyphBox& dot) const;
    // Whether the segment's ink stands over `dot` in its columns, a row or more above it and no more than a quarter of
    // a letter's height: the foot of the letter that a small nukta hangs under.
    bool hangs_under(const Segment& segment, const GlyphBox& dot) const;
    // The last of the rows from `from` to `limit` up to which the columns hold ink without a break.
    int climb(const Segment& segment, int left, int right, int from, int limit) const;
    // The box around all the ink within `bounds` that is connected to ink within `seeds`.
    std::optional<GlyphBox> flood_fill_extent(const Segment& segment, const GlyphBox& seeds, const GlyphBox& bounds);

    void measure_columns(Segment& segment) const;
    // Gives `keeper` the box and the ink of `other`, which stays in the list.
    void absorb_component(Segment& keeper, const Segment& other);
    // Takes the segment out of the list and its ink out of the label map.
    SegmentAt wipe(SegmentAt segment);
    // The nearest segment before `segment` that is as large as a letter and shares rows with it.
    Segment* find_big_predecessor(SegmentAt segment);
};

void unite(std::optional<GlyphBox>& box, const std::optional<GlyphBox>& other);
void merge_sub_boxes(Segment& keeper, const Segment& other);
// Makes `other` a part of the letter `keeper`, whose kind follows. Their ink keeps its labels.
void take_part(Segment& keeper, const Segment& other);

struct Peak {
    int index = 0;
    int count = 0;  // 0 when the range is empty
};
// The first of the highest counts from `first` to `last`.
Peak first_maximum(const std::vector<int>& histogram, int first, int last);

}  // namespace pg::ocr::script::devanagari
