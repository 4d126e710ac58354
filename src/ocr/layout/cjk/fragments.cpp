/*
 * Merges lines that hold only a mark or a part of a character into the lines they belong to, or
 * with each other. Each pass picks pairs by the geometry of their boxes, merges them through the
 * page's pool, and tells from the pool's line count whether anything happened. joinFragments,
 * pairShortLines and absorbSmallLines repeat until a round merges nothing, while stackStrokeLines
 * goes through the page once. Coordinates grow upwards, so a top is greater than its bottom.
 * Merges can upset the order from top to bottom, which absorbSmallLines and stackStrokeLines
 * depend on, so the passes sort the lines afterwards.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <limits>
#include <optional>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

// Judged as it stands on the page: narrow and upright.
bool is_fragment(const LayoutNode& line) {
    const int width = line.vertical ? line.box.height() : line.box.width();
    const int height = line.vertical ? line.box.width() : line.box.height();
    // The sides of a vertical line were swapped above, as its box is kept turned. A single
    // character 10 wide passes with a height of 9 to 25, or of 4 and less; a line of several
    // characters that wide must be 20 to 40 high.
    if (width > 24) return false;
    if (has_one_char(line)) return (height <= 4 || 10 * height >= 9 * width) && 5 * width >= 2 * height;
    return height >= 2 * width && height <= 4 * width;
}

bool lies_in_a_margin_of(const LayoutRect& mark, const LayoutRect& line) {
    const bool at_top = mark.bottom > centre_y(line) && 3 * (mark.bottom - line.top) <= line.height();
    const bool at_bottom = mark.top < centre_y(line) && 3 * (line.bottom - mark.top) <= line.height();
    return longer_side(mark) < 20 && (at_top || at_bottom);
}

// How far the mark is over or under the character that it belongs to; nothing when it is too far.
std::optional<int> distance_to_character(const LayoutRect& mark, const LayoutNode& line) {
    // The walk needs the characters from left to right. It stops at the first one that is not
    // wholly left of the mark, and either neighbour is null at an end of the line.
    const LayoutNode* before = nullptr;
    const LayoutNode* after = line.firstChild;
    for (; after && after->box.right < mark.left; after = after->next) before = after;
    if (after && overlapsX(after->box, mark)) {
        const int distance = gapY(after->box, mark);
        // A character 30 high accepts a mark up to 10 away. A character in the mark's own columns
        // decides alone: if it is too far, those beside it are not asked.
        return after->box.height() >= 3 * distance ? std::optional(distance) : std::nullopt;
    }
    // The left neighbour is asked first and wins even when the right one is closer.
    for (const LayoutNode* beside : {before, after})
        if (beside && gapX(beside->box, mark) <= 2 * line.box.height() && gapY(beside->box, mark) < 6)
            return gapY(beside->box, mark);
    return std::nullopt;
}

bool is_near(int gap, int line_height) {
    if (line_height < 50) return 2 * gap < 3 * line_height;
    if (line_height < 70) return gap < line_height;
    return 10 * gap < (line_height < 100 ? 7 : 5) * line_height;
}

// Needs rows in common but no columns. A lone character 10 high goes with a line of 21 to 99, a
// fragment of several characters with one of 11 to 29.
bool lies_beside(const LayoutNode& fragment, const LayoutRect& line) {
    const LayoutRect& box = fragment.box;
    if (box.bottom >= line.top || line.bottom >= box.top || overlapsX(box, line) ||
        !is_near(gapX(box, line), line.height()))
        return false;
    if (has_one_char(fragment)) return line.height() > 2 * box.height() && line.height() < 10 * box.height();
    return line.height() > box.height() && line.height() < 3 * box.height();
}

// With longer sides of 12 and 200, the two together must be less than 120 high.
bool make_one_line(const LayoutRect& a, const LayoutRect& b) {
    const auto [smaller, larger] = std::minmax({longer_side(a), longer_side(b)});
    const int across = united(a, b).span_y();
    return across <= larger && across < 10 * smaller;
}

bool has_wide_character(const LayoutNode& line) {
    return std::ranges::any_of(children(line),
                               [](const LayoutNode& c) { return 10 * c.box.width() > 13 * c.box.height(); });
}

// Boxes with common columns are united from left to right and carried on to the next index, so a
// height is tested only when its run is complete. Two pieces 20 wide that are 30 high together
// give 300 > 260: too tall for one character.
bool would_have_tall_character(const LayoutNode& a, const LayoutNode& b) {
    std::vector<LayoutRect> boxes;
    for (const LayoutNode* line : {&a, &b})
        for (const LayoutNode& character : children(*line)) boxes.push_back(character.box);
    std::ranges::stable_sort(boxes, {}, &LayoutRect::left);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i + 1 < boxes.size() && boxes[i + 1].left < boxes[i].right)
            boxes[i + 1] = united(boxes[i], boxes[i + 1]);
        else if (10 * boxes[i].height() > 13 * boxes[i].width())
            return true;
    }
    return false;
}

// Either sign of a cut character is enough: one line under a third as high as the other, or a
// character much wider than high. The stacked result must still have the proportions of single
// characters, which two rows of square ones would not.
bool are_halves(const LayoutNode& a, const LayoutNode& b) {
    if (gapY(a.box, b.box) > 5 || a.vertical != b.vertical) return false;
    const auto [lower, taller] = std::minmax({a.box.height(), b.box.height()});
    return 10 * shared_columns(a.box, b.box) > 9 * std::min(a.box.width(), b.box.width()) &&
           (3 * lower < taller || has_wide_character(a) || has_wide_character(b)) && !would_have_tall_character(a, b);
}

bool is_small_line_in(const LayoutNode& piece, const LayoutNode& line, int typical_height) {
    const LayoutRect& box = piece.box;
    const bool inside = line.box.left < box.left && box.right < line.box.right && line.box.bottom < box.bottom &&
                        box.top < line.box.top;
    if (!inside || line.vertical != piece.vertical || has_one_char(line)) return false;
    const int size = longer_side(box);
    // A piece at least twice as wide as high may be two characters side by side, so its height is
    // compared instead of its longer side.
    if (size <= 4 || (box.width() < 2 * box.height() ? size : box.height()) >= line.charSize) return false;
    // The smaller the piece, the more the line's characters may exceed it. With a typical height
    // of 40, a piece of 20 goes with a mean of up to 240, and one of 50 with up to 400.
    const int times = size <= typical_height / 2   ? 12
                      : size <= typical_height     ? 10
                      : size <= 2 * typical_height ? 8
                                                   : 6;
    const int characters = meanCharHeight(line);
    // Admits thin strokes that the factor refuses: 5 by 1 among characters of 70 gives 12 * 5 =
    // 60, too little, but 70 >= 20 * 1.
    const bool hairline =
        has_one_char(piece) && shorter_side(box) <= typical_height / 2 && characters >= 20 * shorter_side(box);
    return times * size >= characters || hairline;
}

bool is_stroke(const LayoutRect& box) {
    return box.width() >= 15 && box.width() < 150 && box.width() >= 4 * box.height();
}

// The first character of a line of one or two, if it is a stroke that lies not far under `top`.
const LayoutRect* stroke_under(const LayoutRect& top, const LayoutNode& line) {
    const bool under = line.box.top < top.bottom && top.bottom - line.box.top < top.width();
    return under && has_at_most(line, 2) && is_stroke(line.firstChild->box) ? &line.firstChild->box : nullptr;
}

bool covers_columns(const LayoutRect& stroke, const LayoutRect& other) {
    return stroke.left <= other.left && stroke.right >= other.right;
}

bool fits_a_character(const LayoutRect& strokes) {
    return 12 * strokes.width() >= 10 * strokes.height();
}

// The lines that make a two or a three with the stroke that is all of `line`.
std::vector<LayoutNode*> strokes_under(const LayoutNode& line) {
    // Both lower strokes are measured from `top`. The third is sought before a pair is accepted,
    // as a wide middle stroke would otherwise end a three as a two.
    const LayoutRect& top = line.box;
    for (LayoutNode& second : siblings_from(line.next)) {
        const LayoutRect* middle = stroke_under(top, second);
        // Under a top stroke 45 wide, the middle one must be wider than 30. gapX is negative for
        // common columns, which have to exceed 80% of the narrower stroke.
        if (!middle || 2 * top.width() >= 3 * middle->width() || !fits_a_character(united(top, *middle)) ||
            -10 * gapX(top, *middle) <= 8 * std::min(top.width(), middle->width()))
            continue;
        for (LayoutNode& third : siblings_from(second.next)) {
            const LayoutRect* bottom = stroke_under(top, third);
            if (bottom && bottom->width() > top.width() && 10 * shared_columns(top, *bottom) >= 9 * top.width() &&
                (has_one_char(third) || covers_columns(*bottom, top)) &&
                fits_a_character(united(united(top, *middle), *bottom)))
                return {&second, &third};
        }
        if (covers_columns(*middle, top) && middle->width() > top.width()) return {&second};
    }
    return {};
}

}  // namespace

LayoutNode* findFragmentPartner(const LayoutNode& fragment, const std::vector<LayoutNode*>& lines) {
    if (!is_fragment(fragment)) return nullptr;
    const LayoutRect& box = fragment.box;
    LayoutNode* partner = nullptr;
    int nearest = std::numeric_limits<int>::max();
    for (LayoutNode* line : lines) {
        if (line == &fragment || line->vertical != fragment.vertical) continue;
        if (!covers_columns(line->box, box) || line->box.height() <= 3 * box.height()) {
            // The last line beside the fragment wins, and also replaces a partner found by margin;
            // `nearest` ranks only the latter.
            if (lies_beside(fragment, line->box)) partner = line;
        } else if (lies_in_a_margin_of(box, line->box)) {
            const std::optional<int> distance = distance_to_character(fragment.firstChild->box, *line);
            if (!distance || *distance >= nearest) continue;
            nearest = *distance;
            partner = line;
        }
    }
    return partner;
}

bool joinFragments(const CjkPage& page) {
    const int count_at_start = page.pool.line_count();
    std::vector<LayoutNode*> in_play = child_list(page.block);
    for (int count_before = 0; page.pool.line_count() != count_before;) {
        count_before = page.pool.line_count();
        LineLinks links(in_play);
        // All partners are found before the first merge, so each line is judged by the box it had
        // when the round began.
        for (const LayoutNode* line : in_play)
            if (const LayoutNode* partner = findFragmentPartner(*line, in_play)) links.link_together({line, partner});
        for (const auto& group : links.groups()) {
            for (std::size_t i = 1; i < group.size(); ++i) {
                if (make_one_line(group.front()->box, group[i]->box)) merge_line(page.pool, *group[i], *group.front());
                // The tag is the line's index in `in_play`. Only the front of a group stays in
                // play: a merged line is gone, and one that make_one_line refused stays on the
                // page but is not tried again.
                in_play[group[i]->tag] = nullptr;
            }
        }
        std::erase(in_play, nullptr);
    }
    if (page.pool.line_count() == count_at_start) return false;
    sortLinesTopDown(page.block);
    return true;
}

bool pairShortLines(const CjkPage& page) {
    const int count_before = page.pool.line_count();
    for (bool merged = true; merged;) {
        // Listed anew each round, since merged lines are freed and grown ones may no longer count
        // as short.
        std::vector<LayoutNode*> lines = child_list(page.block);
        std::erase_if(lines,
                      [](const LayoutNode* line) { return !has_at_most(*line, 3) || line->box.height() >= 200; });
        LineLinks links(lines);
        for (const LayoutNode* line : lines) {
            const auto partner = std::find_if(lines.rbegin(), lines.rend(), [&](const LayoutNode* other) {
                return other != line && are_halves(*line, *other);
            });
            if (partner != lines.rend()) links.link_together({line, *partner});
        }
        merged = links.merge_groups(page.pool);
    }
    sortLinesTopDown(page.block);
    return page.pool.line_count() < count_before;
}

void absorbSmallLines(const CjkPage& page) {
    // Taken once, so that the merges do not shift the limits between rounds.
    const int typical_height = typicalLineHeight(page.block);
    for (;;) {
        const int count_before = page.pool.line_count();
        for (LayoutNode& piece : page.lines()) {
            if (!has_at_most(piece, 2)) continue;
            for (LayoutNode& line : page.lines()) {
                // Lines run from top to bottom, so the first one wholly under the piece ends the
                // search. So does a merge, which frees the piece.
                if (piece.freed || line.box.top <= piece.box.bottom) break;
                if (is_small_line_in(piece, line, typical_height)) merge_line(page.pool, piece, line);
            }
        }
        if (page.pool.line_count() == count_before) return;
        sortLinesTopDown(page.block);
    }
}

bool stackStrokeLines(const CjkPage& page) {
    if (page.block.tag != kHorizontalBlockTag || page.pool.char_count() > 10) return false;
    const int count_before = page.pool.line_count();
    for (LayoutNode& line : page.lines()) {
        if (!has_one_char(line) || !is_stroke(line.box) || line.box.width() == 4 * line.box.height()) continue;
        // The strokes are all chosen before the first merge changes the box that they are measured
        // from.
        for (LayoutNode* stroke : strokes_under(line))
            if (stroke->vertical == line.vertical) merge_line(page.pool, *stroke, line);
    }
    if (page.pool.line_count() == count_before) return false;
    sortLinesTopDown(page.block);
    return true;
}

}  // namespace pg::ocr::layout
