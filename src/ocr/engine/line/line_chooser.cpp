/*
 * Finds the line that a point falls in or near, and the lines between two points. One search
 * serves both kinds of lookup: it turns the point into each line's own frame, with x along the
 * text and y growing upwards in horizontal lines, and ranks lines by their character nearest along
 * x. The two-point lookup searches for both ends, orders them, then filters the layout's lines by
 * the box round both.
 */
#include "ocr/engine/line/line_chooser.h"

#include <algorithm>
#include <cstdlib>

#include "ocr/engine/line/line_recognizer.h"

namespace pg::ocr {
namespace {

enum class Reach { Inside, Near };

bool holds(const LayoutRect& box, int x, int y, int margin = 0) {
    return x >= box.left - margin && x <= box.right + margin && y >= box.bottom - margin && y <= box.top + margin;
}

bool spans(const LayoutRect& box, int x) {
    return x >= box.left && x <= box.right;
}

// How far (x, y) lies above or below the line's character at x; nothing when no character is near x.
std::optional<int> distance_to_line(const LayoutNode& line, int x, int y, Reach reach) {
    // The walk stops at the first character that starts past x, so the characters must be sorted
    // by left edge.
    const LayoutNode* nearest = line.firstChild;
    if (!nearest) return std::nullopt;
    while (nearest->next && nearest->next->box.left <= x) nearest = nearest->next;

    if (const LayoutNode* next = nearest->next; next && !spans(nearest->box, x)) {
        // Near compares the gaps on either side of x, Inside the far edges, which favours a narrow
        // neighbour. With boxes 10 to 20 and 30 to 34 and x at 24, Near keeps the first (6 against
        // 4) and Inside takes the second (10 against 14).
        const bool next_is_nearer = reach == Reach::Near ? next->box.left - x < x - nearest->box.right
                                                         : next->box.right - x < x - nearest->box.left;
        if (next_is_nearer) nearest = next;
    }
    const LayoutRect& box = nearest->box;
    const int aside = spans(box, x) ? 0 : std::min(std::abs(x - box.left), std::abs(x - box.right));
    if (reach == Reach::Near && aside > line.box.span_y()) return std::nullopt;
    // Negative when y is inside the box's rows, so that line beats one y misses: for rows 10 to
    // 30, y 25 gives -15 and y 35 gives 5.
    return y > box.top ? y - box.top : box.bottom - y;
}

const LayoutNode* choose_line(const DibImage& image, const NodePool& layout, Point point, Reach reach) {
    const LayoutNode* best = nullptr;
    int best_distance = 0;
    for (const LayoutNode* line : lines_of(layout)) {
        const int x = line->vertical ? point.y : point.x;
        const int y = line->vertical ? point.x : image.height() - 1 - point.y;
        if (!holds(line->box, x, y, reach == Reach::Near ? line->box.height() : 0)) continue;
        if (std::ranges::any_of(children(*line), [&](const LayoutNode& one) { return holds(one.box, x, y); }))
            return line;

        const std::optional<int> distance = distance_to_line(*line, x, y, reach);
        if (distance && (!best || *distance < best_distance)) {
            best = line;
            best_distance = *distance;
        }
    }
    return best;
}

bool lies_within(const LayoutRect& line, const LayoutRect& span) {
    const int shared_rows = std::min(line.top, span.top) - std::max(line.bottom, span.bottom);
    const int shared_columns = std::min(line.right, span.right) - std::max(line.left, span.left);
    return 3 * shared_rows > 2 * line.height() && 3 * shared_columns > 2 * std::min(line.width(), span.width());
}

}  // namespace

const LayoutNode* line_at_point(const DibImage& image, const NodePool& layout, Point point) {
    return choose_line(image, layout, point, Reach::Inside);
}

const LayoutNode* line_near_point(const DibImage& image, const NodePool& layout, Point point) {
    return choose_line(image, layout, point, Reach::Near);
}

std::vector<const LayoutNode*> lines_between(const DibImage& image, const NodePool& layout, const SpanRequest& request,
                                             Point& first, Point& second) {
    const std::vector<const LayoutNode*> lines = lines_of(layout);
    // A null from the search matches no entry, so a point without a line leads to the empty
    // result.
    auto from = std::ranges::find(lines, line_near_point(image, layout, first));
    auto to = std::ranges::find(lines, line_near_point(image, layout, second));
    if (from == lines.end() || to == lines.end()) return {};

    const bool vertical =
        request.direction == TextDirection::Either ? (*from)->vertical : request.direction == TextDirection::Vertical;
    bool reversed = vertical ? second.y < first.y : second.x < first.x;
    if (is_right_to_left(request.reading.language)) reversed = first.x < second.x;
    // The caller's points are swapped together with the lines, so first stays the point that found
    // from.
    if (to < from || (to == from && reversed)) {
        std::swap(first, second);
        std::swap(from, to);
    }

    const LayoutRect &start = (*from)->box, &end = (*to)->box;
    std::vector<const LayoutNode*> chosen;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        const LayoutRect& box = (*line)->box;
        // Lines outside the from-to range still qualify by position, unless they lie wholly right
        // of the last line or left of the first.
        const bool in_another_column = (line > to && box.left > end.right) || (line < from && box.right < start.left);
        if ((*line)->vertical == (*from)->vertical && lies_within(box, united(start, end)) && !in_another_column)
            chosen.push_back(*line);
    }
    return chosen;
}

}  // namespace pg::ocr
