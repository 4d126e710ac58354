#include "ocr/script/complex/devanagari/segment/segment_line.h"

namespace pg::ocr::script::devanagari {

std::optional<GlyphBox> SegmentLine::ink_within(const Segment& segment, const GlyphBox& area) const {
    // On the map a row's labels are read directly; off it the map answers paper, as `holds` does.
    const bool on_map = labels.holds(area);
    std::optional<GlyphBox> ink;
    const auto scan_row = [&](int y, const auto& has_ink) {
        int left = area.left;
        int right = area.right;
        while (left <= right && !has_ink(left)) ++left;
        while (left < right && !has_ink(right)) --right;
        if (left <= right) unite(ink, GlyphBox{left, y, right, y});
    };
    for (int y = area.bottom; y <= area.top; ++y) {
        if (on_map)
            scan_row(y, [row = labels.row(y), label = segment.label](int x) { return row[x] == label; });
        else
            scan_row(y, [&](int x) { return holds(segment, x, y); });
    }
    return ink;
}

bool SegmentLine::row_holds(const Segment& segment, int y, int left, int right) const {
    for (int x = left; x <= right; ++x)
        if (holds(segment, x, y)) return true;
    return false;
}

bool SegmentLine::is_small_print_dot(int width, int height) const {
    const auto at_print_size = [&](int side) { return (side + scale - 1) / scale; };
    return devanagari::is_small_print_dot(width, height) ||
           devanagari::is_small_print_dot(at_print_size(width), at_print_size(height));
}

bool SegmentLine::is_small_nukta(const GlyphBox& dot) const {
    constexpr int kBodyPerSmallestNukta = 12;
    const auto is_small = [&](int width) {
        return is_small_print_dot(width, dot.height()) &&
               kBodyPerSmallestNukta * std::max(width, dot.height()) >= body_height;
    };
    // The binarisation widens a small dot sideways, by about a pixel on each side for every 30 pixels of the body; the
    // dot is measured without that.
    const int widening = 2 * std::max(body_height / 30, 1);
    return is_small(dot.width()) || (dot.width() > dot.height() && is_small(dot.width() - widening));
}

bool SegmentLine::is_small_nukta_under_letter(const GlyphBox& dot) const {
    if (!is_small_nukta(dot)) return false;
    const int centre = (dot.left + dot.right) >> 1;
    for (const Segment& letter : segments) {
        if (letter.box == dot || !letter.has_path() || centre < letter.box.left || centre > letter.box.right) continue;
        if (2 * (letter.headline_row(centre) - dot.top) >= body_height && hangs_under(letter, dot)) return true;
    }
    return false;
}

bool SegmentLine::hangs_under(const Segment& segment, const GlyphBox& dot) const {
    const int most_gap = std::max(1, body_height / 4);
    for (int y = dot.top + 2; y <= dot.top + 1 + most_gap; ++y)
        if (row_holds(segment, y, dot.left, dot.right)) return true;
    return false;
}

int SegmentLine::climb(const Segment& segment, int left, int right, int from, int limit) const {
    for (int y = from; y <= limit; ++y)
        if (!row_holds(segment, y, left, right)) return y - 1;
    return limit;
}

std::optional<GlyphBox> SegmentLine::flood_fill_extent(const Segment& segment, const GlyphBox& seeds,
                                                       const GlyphBox& bounds) {
    constexpr int kReached = -1;
    // Beyond its edges the map answers 0, the label of paper, which no segment has: the fill keeps to the map.
    const int left = std::max(bounds.left, 0);
    const int right = std::min(bounds.right, labels.width() - 1);
    const int bottom = std::max(bounds.bottom, 0);
    const int top = std::min(bounds.top, labels.height() - 1);
    if (left > right || bottom > top) return std::nullopt;

    // The ink is reached a stretch of a row at a time. A pixel is 8-connected to a stretch of the row above or below
    // when it lies under it or one column beyond either end, so the same pixels are reached as one at a time.
    struct Stretch {
        int y = 0;
        int left = 0;
        int right = 0;
    };
    std::vector<Stretch> reached;
    const int label = segment.label;
    // Reaches the columns from `from` to `to` of row y, each stretch of the segment's ink whole, and passes over the
    // rest of a stretch once it is reached: its pixels are then marked, and would reach nothing more.
    const auto reach = [&](int y, int from, int to) {
        int* row = labels.row(y);
        for (int x = from; x <= to; ++x) {
            if (row[x] != label) continue;
            int first = x;
            int last = x;
            while (first > left && row[first - 1] == label) --first;
            while (last < right && row[last + 1] == label) ++last;
            std::fill(row + first, row + last + 1, kReached);
            reached.push_back({y, first, last});
            x = last + 1;
        }
    };
    for (int y = std::max(seeds.bottom, bottom); y <= std::min(seeds.top, top); ++y)
        reach(y, std::max(seeds.left, left), std::min(seeds.right, right));
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const Stretch stretch = reached[next];
        for (const int y : {stretch.y - 1, stretch.y + 1})
            if (y >= bottom && y <= top) reach(y, std::max(stretch.left - 1, left), std::min(stretch.right + 1, right));
    }
    if (reached.empty()) return std::nullopt;

    GlyphBox extent{reached.front().left, reached.front().y, reached.front().right, reached.front().y};
    for (const Stretch& stretch : reached) {
        int* row = labels.row(stretch.y);
        std::fill(row + stretch.left, row + stretch.right + 1, label);
        extent = {std::min(extent.left, stretch.left), std::max(extent.top, stretch.y),
                  std::max(extent.right, stretch.right), std::min(extent.bottom, stretch.y)};
    }
    return extent;
}

void SegmentLine::measure_columns(Segment& segment) const {
    const bool on_map = labels.holds(segment.box);
    const auto has_ink = [&](int x, int y) {
        return on_map ? labels.row(y)[x] == segment.label : holds(segment, x, y);
    };
    segment.columns.clear();
    for (int x = segment.box.left; x <= segment.box.right; ++x) {
        ColumnInk ink{segment.box.top, segment.box.bottom};
        while (ink.span() >= 0 && !has_ink(x, ink.top)) --ink.top;
        while (ink.span() > 0 && !has_ink(x, ink.bottom)) ++ink.bottom;
        segment.columns.push_back(ink.span() >= 0 ? ink : ColumnInk{});
    }
}

void SegmentLine::absorb_component(Segment& keeper, const Segment& other) {
    keeper.box = united(keeper.box, other.box);
    labels.relabel(other.box, other.label, keeper.label);
}

SegmentAt SegmentLine::wipe(SegmentAt segment) {
    labels.relabel(segment->box, segment->label, 0);
    return segments.erase(segment);
}

Segment* SegmentLine::find_big_predecessor(SegmentAt segment) {
    for (SegmentAt earlier = segment; earlier != segments.begin();) {
        --earlier;
        if (span_area(earlier->box) > body_height * body_height / 5 && segment->box.bottom < earlier->box.top &&
            earlier->box.bottom < segment->box.top)
            return &*earlier;
    }
    return nullptr;
}

void unite(std::optional<GlyphBox>& box, const std::optional<GlyphBox>& other) {
    if (other) box = box ? united(*box, *other) : *other;
}

void merge_sub_boxes(Segment& keeper, const Segment& other) {
    if (other.body_box && !keeper.body_box) keeper.body_box = keeper.box;
    unite(keeper.upper_box, other.upper_box);
    unite(keeper.body_box, other.body_box);
    unite(keeper.lower_box, other.lower_box);
}

void take_part(Segment& keeper, const Segment& other) {
    using enum SegmentKind;
    keeper.box = united(keeper.box, other.box);
    merge_sub_boxes(keeper, other);
    if (keeper.is(Upper) || keeper.is(Lower) || keeper.is(Plain) || keeper.is(CutLeft))
        keeper.segment_kind = letter_kind(keeper.is(Upper) || other.upper_box, keeper.is(Lower) || other.lower_box);
}

Peak first_maximum(const std::vector<int>& histogram, int first, int last) {
    Peak peak;
    for (int index = std::max(first, 0); index <= std::min<int>(last, histogram.size() - 1); ++index)
        if (histogram[index] > peak.count) peak = {index, histogram[index]};
    return peak;
}

}  // namespace pg::ocr::script::devanagari
