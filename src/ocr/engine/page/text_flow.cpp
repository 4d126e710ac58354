/*
 * Measures a region's lines so that later steps can tell which of them belong to one paragraph.
 * The TextFlow constructor first settles the direction of the text, then goes through the lines
 * once, storing each one's extent and character size and, on the line before it, the gap between
 * the two. The threshold that parts paragraphs comes last, as it needs all the gaps. Columns are
 * turned into lines before they are compared, so one set of rules serves both directions.
 */
#include "ocr/engine/page/text_flow.h"

#include <climits>
#include <optional>

#include "ocr/core/character_classes.h"
#include "ocr/core/mean.h"
#include "ocr/engine/phrase/phrase_text.h"

namespace pg::ocr::joining {
namespace {

// Each line at least twice as long one way as the other has one vote; squarer lines have none, and
// a tie counts as horizontal.
bool is_vertical_text(const std::vector<PageLine>& lines) {
    int balance = 0;
    for (const PageLine& line : lines)
        balance += (line.box.height() >= 2 * line.box.width()) - (line.box.width() >= 2 * line.box.height());
    return balance > 0;
}

// `witnesses` counts the characters behind `size`; at 0 the size rests on the rough mean.
struct CharSize {
    int size = 0;
    int witnesses = 0;
};

// The mean height of the ordinary characters: neither dashes nor much taller or shorter than the rest.
CharSize measure_char_size(const PageLine& line, bool cjk_language) {
    const auto is_compact = [](const CharResult& one) { return one.box.width() < 2 * one.box.height(); };
    Mean all, compact;
    for (const CharResult& one : line.chars) {
        if (one.code() == u' ') continue;
        all.add(one.box.height());
        if (is_compact(one)) compact.add(one.box.height());
    }
    const int rough = compact.value_or(all.value());

    Mean ordinary, ideographs;
    for (const CharResult& one : line.chars) {
        const int height = one.box.height();
        // With a rough mean of 20, heights from 11 to 59 stay.
        if (one.code() == u' ' || !is_compact(one) || height >= 3 * rough || rough >= 2 * height) continue;
        ordinary.add(height);
        if (cjk_language && is_cjk_character(one.code())) ideographs.add(height);
    }
    // The ideographs' mean wins only where it is larger, so that low punctuation beside them does
    // not shrink the size.
    return {std::max(ordinary.value_or(rough), ideographs.value()), ordinary.count};
}

// Measured between characters at a few places, so that a tilt does not close the gap.
int gap_between(const PageLine& upper, const PageLine& lower, bool vertical) {
    const auto seen = [=](const LineBox& box) { return vertical ? column_as_line(box) : box; };
    const LineBox a = seen(upper.box), b = seen(lower.box);
    const int from = std::max(a.left, b.left), shared = std::min(a.right, b.right) - from + 1;
    // No column of pixels is shared, so only whole boxes can be compared; -1 also stands for a
    // lower line that begins above the upper one's end.
    if (shared <= 0) return stand_side_by_side(a, b) ? -1 : std::max(-1, b.top - a.bottom);

    const auto ink_at = [&](const PageLine& line, int x) {
        std::optional<LineBox> ink;
        for (const CharResult& one : line.chars)
            if (const LineBox box = seen(one.box); box.left <= x && x <= box.right)
                ink = united(ink.value_or(box), box);
        return ink;
    };
    // A shared width of 400 gives 3 places, 133 pixels apart. Places where either line has no
    // character are skipped.
    const int places = std::max(1, shared / 128);
    Mean gap;
    for (int place = 0; place < places; ++place) {
        const int x = from + place * (shared / places);
        const auto above = ink_at(upper, x), below = ink_at(lower, x);
        if (above && below) gap.add(below->top - above->bottom);
    }
    // Overlapping ink gives 0, not -1, which would say that the line does not follow.
    return std::max(0, gap.value_or(b.top - a.bottom));
}

// A gap above this parts paragraphs. It lies between the usual gaps and the wider ones, if there are two kinds.
int find_gap_threshold(const std::vector<FlowLine>& lines, std::optional<int> smallest_size) {
    Mean all, small, medium;
    for (const FlowLine& line : lines)
        if (line.gap > 0) all.add(line.gap);
    const int mean = all.value();
    // Gaps above 3.9 times the mean join neither kind, so one wide break cannot raise the
    // threshold.
    for (const FlowLine& line : lines)
        if (line.gap > 0 && 10 * line.gap <= 39 * mean) (10 * line.gap <= 13 * mean ? small : medium).add(line.gap);
    if (small.empty() || medium.empty()) return mean * 15 / 10;

    const int usual = small.value() + 1, middle = (usual + medium.value()) / 2;
    const int estimate = middle > 3 * usual ? 3 * usual : std::max({middle, usual + 3, usual * 15 / 10});
    if (smallest_size && *smallest_size > 2 * estimate) return *smallest_size / 2;
    // Gaps of 10, 10, 10 and 30 have a mean of 15, so 10 is small and 30 medium; usual is 11, the
    // estimate 20, and the clamp lifts it to 22.
    return std::clamp(estimate, 2 * usual, 4 * usual);
}

void note_scripts(FlowLine& line) {
    int capitals = 0;
    for (const CharResult& one : line.source->chars) {
        line.has_cjk |= is_cjk_character(one.code());
        line.has_latin |= is_latin_letter(one.code());
        capitals += is_ascii_upper(one.code());
    }
    line.mostly_capitals = 2 * capitals > line.count();
}

}  // namespace

bool stand_side_by_side(const LineBox& a, const LineBox& b) {
    // Negative when the rows do not meet, which fails the test below.
    const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return b.left > a.right && 2 * shared > std::min(a.bottom - a.top, b.bottom - b.top);
}

TextFlow::TextFlow(std::vector<PageLine>& page_lines, Language text_language)
    : language(text_language), vertical(is_cjk(language) && is_vertical_text(page_lines)) {
    std::optional<int> smallest_size;
    for (PageLine& source : page_lines) {
        const auto [size, witnesses] = measure_char_size(source, is_cjk(language));
        // Lines with fewer than five ordinary characters are too weak a measure to lower the
        // smallest size.
        if (witnesses >= 5) smallest_size = std::min(smallest_size.value_or(INT_MAX), size);
        // Must run before the push, while the back is still the previous line; the last line keeps
        // -1.
        if (!lines.empty()) lines.back().gap = gap_between(*lines.back().source, source, vertical);

        const LineBox box = vertical ? column_as_line(source.box) : source.box;
        lines.push_back({.source = &source, .vertical = vertical, .start = box.left, .end = box.right, .size = size});
        if (is_cjk(language) && !vertical) note_scripts(lines.back());
        furthest_end = std::max(furthest_end, box.right);
    }
    gap_threshold = find_gap_threshold(lines, smallest_size);
}

}  // namespace pg::ocr::joining
