/*
 * Joins small lines to a larger line whose course they lie on, judged by a straight line fitted to
 * that line's characters. mergeContainedLines needs the lines in top-down order, because its
 * search stops early. chainAlignedLines sorts the same list from left to right, links pieces to
 * neighbours along the row, merges the linked groups and then restores the top-down order. Both
 * repeat until a round merges nothing, since a line that has grown can reach further pieces.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <cmath>
#include <optional>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

// The straight line that best fits the middles of a line's characters.
struct Baseline {
    double slope;
    double intercept;

    double distance_to_centre_of(const LayoutRect& box) const {
        return std::abs(centre_y(box) - (intercept + slope * centre_x(box)));
    }
};

// A least-squares fit around the middle of the line's box, which keeps the sums small; the
// intercept is then moved back to page coordinates. One character has no slope to give and counts
// as level. Null when there are no characters or all share one x.
std::optional<Baseline> fitBaseline(const LayoutNode& line) {
    const double origin_x = centre_x(line.box);
    const double origin_y = centre_y(line.box);
    if (has_one_char(line)) return Baseline{0, origin_y};
    double count = 0;
    double sum_x = 0;
    double sum_y = 0;
    double sum_xx = 0;
    double sum_xy = 0;
    for (const LayoutNode& character : children(line)) {
        const double x = character.box.left - origin_x;
        const double y = centre_y(character.box) - origin_y;
        ++count;
        sum_x += x;
        sum_y += y;
        sum_xx += x * x;
        sum_xy += x * y;
    }
    const double spread = count * sum_xx - sum_x * sum_x;
    if (spread == 0) return std::nullopt;
    const double slope = (count * sum_xy - sum_x * sum_y) / spread;
    return Baseline{slope, origin_y + (sum_y * sum_xx - sum_x * sum_xy) / spread - origin_x * slope};
}

// The smaller a piece is against the page's lines, the larger the characters that it may be part of.
bool could_be_part_of(const LayoutRect& piece, const LayoutNode& line, int typical_height) {
    // A piece at least twice as wide as high counts by its height. With a typical height of 40, a
    // piece of size 20 may belong to characters up to 200 high, one of 60 to characters up to 300.
    const int size = piece.width() < 2 * piece.height() ? longer_side(piece) : piece.height();
    const int times = size <= typical_height / 2 ? 10 : size <= typical_height ? 7 : size <= 2 * typical_height ? 5 : 4;
    return times * size >= meanCharHeight(line);
}

LayoutNode* containing_line(const CjkPage& page, const LayoutNode& piece, int typical_height) {
    const LayoutRect& box = piece.box;
    LayoutNode* best = nullptr;
    double best_distance = 0;
    for (LayoutNode& line : page.lines()) {
        // The lines come topmost first and y grows upwards, so the rest of them lie below the
        // piece too.
        if (line.box.top <= box.bottom) break;
        if (line.box.bottom >= box.top || !overlapsX(line.box, box) || line.vertical != piece.vertical) continue;
        // The strict comparison of widths also keeps a piece from being matched with itself.
        const bool larger = line.box.width() > box.width() && 10 * line.box.height() >= 9 * box.height();
        if (!larger || -2 * gapY(line.box, box) < box.span_y() || !could_be_part_of(box, line, typical_height))
            continue;
        if (10 * area(*intersectRect(line.box, box)) > 8 * std::min(area(line.box), area(box))) return &line;

        const std::optional<Baseline> baseline = fitBaseline(line);
        if (!baseline) continue;
        const double distance = baseline->distance_to_centre_of(box);
        const int size = meanCharHeight(line);
        const bool body_text = std::max(size, meanCharHeight(piece)) <= 80;
        // Larger text must fit more closely: at a character height of 100, a distance of 69 passes
        // and 70 does not, while a height of 80 allows anything below 80.
        if ((!best || distance <= best_distance) && 10 * distance < (body_text ? 10 : 7) * size) {
            best = &line;
            best_distance = distance;
        }
    }
    return best;
}

bool is_chainable(const LayoutNode& line) {
    const bool long_line = !has_one_char(line) && line.box.width() > 2 * line.box.height();
    return !long_line && longer_side(line.box) >= 20;
}

// Whether the middle of `piece` is off the course of `line` by less than `quarters` quarters of a character.
bool alignedNeighbourTest(const LayoutNode& piece, const LayoutNode& line, int typical_height, int quarters) {
    const LayoutRect& box = piece.box;
    if (10 * shared_rows(box, line.box) <= 7 * box.height() || line.vertical != piece.vertical) return false;
    // A flat stroke, such as the numeral one, is as large a character as it is wide.
    const bool stroke = has_one_char(piece) && box.width() > 3 * box.height() && box.width() < 7 * box.height();
    const int size = stroke ? box.width() : box.height();
    const int height = line.box.height();
    // The gap may be twice the height of a line lower than 50, else twice the piece's size, and at
    // most 100: a line of 60 and a piece of 35 allow 70.
    if (height <= size || gapX(box, line.box) > std::min(100, 2 * (height < 50 ? height : size))) return false;
    const bool small_part_of_headline = height < 3 * size && size <= 50 && 2 * height > 3 * typical_height &&
                                        box.width() <= 2 * box.height() && line.box.width() >= 3 * height;
    if (height >= 2 * size && !small_part_of_headline) return false;
    const std::optional<Baseline> baseline = fitBaseline(line);
    return baseline && 4 * baseline->distance_to_centre_of(box) < quarters * meanCharHeight(line);
}

// Relies on the left-to-right order and stops at the first fit each way. In both calls the line
// later in that order is the first argument to link.
void link_aligned(LineLinks& links, const LayoutNode& piece, int typical_height) {
    for (const LayoutNode* line = piece.next; line; line = line->next) {
        if (links.is_linked(*line) || !alignedNeighbourTest(piece, *line, typical_height, 3)) continue;
        links.link(*line, piece);
        break;
    }
    for (const LayoutNode* line = piece.prev; line; line = line->prev) {
        if (links.is_linked(*line) || !alignedNeighbourTest(piece, *line, typical_height, 4)) continue;
        links.link(piece, *line);
        break;
    }
}

}  // namespace

void mergeContainedLines(const CjkPage& page) {
    const int typical_height = typicalLineHeight(page.block);
    for (;;) {
        const int count_before = page.pool.line_count();
        for (LayoutNode& piece : page.lines())
            if (LayoutNode* line = containing_line(page, piece, typical_height)) merge_line(page.pool, piece, *line);
        if (page.pool.line_count() == count_before) return;
        sortLinesTopDown(page.block);
    }
}

bool chainAlignedLines(const CjkPage& page) {
    sortChildrenLeftToRight(page.block);
    const int typical_height = typicalLineHeight(page.block);
    const int count_before = page.pool.line_count();
    for (bool merged = true; merged;) {
        LineLinks links(page);
        for (const LayoutNode& piece : page.lines())
            if (is_chainable(piece)) link_aligned(links, piece, typical_height);
        merged = links.merge_groups(page.pool);
    }
    sortLinesTopDown(page.block);
    return page.pool.line_count() < count_before;
}

}  // namespace pg::ocr::layout
