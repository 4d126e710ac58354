/*
 * Finds lines that are really one line of text cut by a gap, and merges them. joinAcrossGaps links
 * pairs that pass facingCharsAlign and then either a test of the pair alone or the evidence of a
 * line above or below; it merges the linked groups and repeats until nothing changes. A charSize
 * of 0 is state shared by these steps: it marks a line as left out, and linking and merging pass
 * over it. Sizes must be fresh and characters sorted before the first round, as the tests walk
 * them from left to right.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <cstdlib>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

// A line of several rows of small things.
bool is_too_high_for_its_characters(const LayoutNode& line) {
    // At a charSize of 20, a height of 64 is still accepted and 65 is too high.
    return 32 * line.charSize < 10 * line.box.height();
}

bool is_whole_character(const LayoutNode& character) {
    return 3 * character.box.height() >= 2 * character.parent->charSize;
}

int size_of(const LayoutNode& character) {
    const LayoutRect& box = character.box;
    // A long thin box, such as a dash, counts by its short side, so that it does not pass for a
    // large character that fills the gap.
    if (!within_ratio(box.width(), box.height(), 35)) return shorter_side(box);
    const bool touching_characters = 2 * box.width() > 3 * std::max(box.height(), character.parent->charSize);
    return touching_characters ? box.height() : longer_side(box);
}

// Whether the characters of `line` fill the columns of the gap.
bool lineBridgesGap(const LayoutNode& line, const Gap& gap) {
    const int middle = (gap.left + gap.right) / 2;
    int largest = 0;
    int covered = 0;
    int spaces = 0;
    bool mark_before_character = false;
    bool one_in_the_middle = false;
    for (const LayoutNode& character : children(line)) {
        const LayoutRect& box = character.box;
        if (box.left >= gap.right || box.right <= gap.left) continue;
        const int size = size_of(character);
        largest = std::max(largest, size);
        covered += gap.part_within(box.left, box.right);
        const LayoutNode* next = character.next;
        if (!next) break;
        if (box.left <= middle && middle <= box.right && next->box.left >= gap.right) one_in_the_middle = true;
        const int next_size = size_of(*next);
        // A hole wider than both characters may be a column gap in this line too, so nothing after
        // it is counted.
        if (next->box.left - box.right > std::max(size, next_size)) break;
        spaces += std::max(0, gap.part_within(box.right, next->box.left));
        // A small mark level with the text it precedes, for instance one of size 8 before a
        // character of 30.
        if (next_size >= 2 * size && next_size <= 5 * size && std::abs(centre_y(box) - centre_y(next->box)) < 5)
            mark_before_character = true;
    }
    // In a gap of 20, 13 covered columns with 7 of space are enough, and so is one character of
    // size 25 that reaches into it. A gap of width 0 counts as bridged whatever the characters,
    // since `largest >= 2 * width` then holds.
    const int width = gap.width();
    return (10 * covered > 6 * width && 5 * spaces < 4 * width) ||
           (2 * spaces < width && (one_in_the_middle || (mark_before_character && spaces > 0))) ||
           largest >= 2 * width || (covered >= 1 && 4 * largest >= 5 * width);
}

int mean_char_size(const CjkPage& page) {
    int sum = 0;
    int count = 0;
    for (const LayoutNode& line : page.lines()) {
        if (line.charSize < 13 || line.charSize > 250) continue;
        sum += line.charSize;
        ++count;
    }
    // Without a line of usable size the mean is 0, and join_at_once then accepts no pair, as it
    // wants sizes under twice the mean.
    return sum / std::max(count, 1);
}

bool join_at_once(const LayoutNode& a, const LayoutNode& b, int mean_size) {
    const auto is_line_shaped = [](const LayoutRect& box) {
        return 3 * box.width() >= 2 * box.height() || box.width() < 20;
    };
    const auto is_tail_of = [&](const LayoutNode& tail, const LayoutNode& line) {
        const bool no_larger = 8 * tail.charSize < 10 * line.charSize && 8 * tail.box.width() < 10 * line.box.width();
        const bool both_large = 3 * mean_size < 2 * tail.charSize && line.charSize <= 2 * tail.charSize;
        // A lone character lower than half the mean is a tail whatever the size of the line it
        // follows.
        return (no_larger && (both_large || 2 * line.charSize < 5 * mean_size)) ||
               (has_one_char(tail) && 2 * tail.box.height() < mean_size);
    };
    const int size = std::max(a.charSize, b.charSize);
    // For charSizes of 28 and 30, the gap may be up to 15 and the mean must be over 15.
    return 2 * gapX(a.box, b.box) <= size && size < 2 * mean_size && is_line_shaped(a.box) && is_line_shaped(b.box) &&
           (is_tail_of(a, b) || is_tail_of(b, a));
}

bool join_by_neighbour(const LayoutNode& a, const LayoutNode& b) {
    const auto [lower, taller] = std::minmax({a.box.height(), b.box.height()});
    const int across = united(a.box, b.box).span_y();
    if (across >= 2 * lower || 2 * across >= 3 * taller || !are_alike_in_row(a, b)) return false;
    const Gap gap = Gap::between(a.box, b.box);
    const auto confirms = [&](const LayoutNode& line) {
        return line.vertical == a.vertical && lineSpansGap(line, gap, a.charSize + b.charSize) &&
               lineBridgesGap(line, gap);
    };
    // `a` must come before `b` in the block: the search goes up from `a` and down from `b`, and
    // does not ask lines between them.
    const int reach = a.box.height();
    // A line more than one height away cannot confirm, but the search goes on to two heights, as a
    // taller line further up may still reach down close enough.
    for (const LayoutNode* line = a.prev; line && line->box.bottom - a.box.top <= 2 * reach; line = line->prev)
        if (line->box.bottom - a.box.top <= reach && confirms(*line)) return true;
    for (const LayoutNode* line = b.next; line && b.box.bottom - line->box.top <= reach; line = line->next)
        if (confirms(*line)) return true;
    return false;
}

// Answers whether a line was merged or left out from now on.
bool merge_group(NodePool& pool, const std::vector<LayoutNode*>& group) {
    bool changed = false;
    for (auto first = group.begin(); first != group.end(); ++first) {
        LayoutNode& line = **first;
        if (line.freed || line.charSize == 0) continue;
        bool grown = false;
        for (LayoutNode* other : std::ranges::subrange(first + 1, group.end())) {
            // The box of `line` grows with each merge, so later members are compared with the
            // grown one.
            if (other->freed || other->charSize == 0 || !overlapsY(line.box, other->box)) continue;
            changed = true;
            if (10 * united(line.box, other->box).span_y() > 17 * std::max(line.box.height(), other->box.height())) {
                other->charSize = 0;
                continue;
            }
            merge_line(pool, *other, line);
            grown = true;
        }
        if (!grown) continue;
        renew_char_size(line);
        sortChildrenLeftToRight(line);
    }
    return changed;
}

}  // namespace

bool facingCharsAlign(const LayoutNode& a, LayoutNode& b) {
    if (!overlapsY(a.box, b.box) || a.vertical != b.vertical || gapX(a.box, b.box) < 0) return false;
    if (is_too_high_for_its_characters(b)) b.charSize = 0;
    const int gap = gapX(a.box, b.box);
    if (b.charSize == 0 || gap > 5 * std::max(a.box.height(), b.box.height()) ||
        gap > std::max(a.box.width(), b.box.width()))
        return false;
    const bool a_is_left = a.box.left < b.box.left;
    // Marks under two thirds of the charSize, such as a full stop, are skipped at the facing ends,
    // because their rows say little about those of the text. A line with no whole character fails.
    const LayoutNode* end = last_child(a_is_left ? a : b);
    while (end && !is_whole_character(*end)) end = end->prev;
    const LayoutNode* start = (a_is_left ? b : a).firstChild;
    while (start && !is_whole_character(*start)) start = start->next;
    return end && start && overlapsY(end->box, start->box);
}

bool are_alike_in_row(const LayoutNode& a, const LayoutNode& b) {
    const auto [smaller, larger] = std::minmax(a.charSize, b.charSize);
    const auto [lower, taller] = std::minmax({a.box.height(), b.box.height()});
    // Sizes of 20 and 27 are alike as they are; 20 and 29 only if the line heights differ by less
    // than a factor of 1.4.
    return 10 * shared_rows(a.box, b.box) > 3 * lower && 10 * larger < 15 * smaller &&
           (10 * larger < 14 * smaller || 10 * taller < 14 * lower);
}

bool lineSpansGap(const LayoutNode& line, const Gap& gap, int size_sum) {
    // For two lines of charSize 30 the sum is 60, and `line` must have a charSize of 21 to 44. One
    // that is left out, at 0, never qualifies.
    return 5 * gap.part_within(line.box.left, line.box.right) >= 4 * gap.width() &&
           2 * line.charSize < 3 * size_sum / 2 && size_sum < 3 * line.charSize;
}

void joinAcrossGaps(const CjkPage& page) {
    renew_char_sizes(page);
    for (LayoutNode& line : page.lines()) sortChildrenLeftToRight(line);
    const int mean_size = mean_char_size(page);
    // This ends because each change frees a line or sets a charSize to 0, so fewer lines take part
    // in the next round.
    for (bool changed = true; changed;) {
        LineLinks links(page);
        for (LayoutNode& line : page.lines()) {
            if (is_too_high_for_its_characters(line)) line.charSize = 0;
            if (line.charSize == 0) continue;
            for (LayoutNode& other : siblings_from(line.next))
                if (facingCharsAlign(line, other) &&
                    (join_at_once(line, other, mean_size) || join_by_neighbour(line, other)))
                    links.link(other, line);
        }
        changed = false;
        for (const auto& group : links.groups()) changed |= merge_group(page.pool, group);
    }
}

}  // namespace pg::ocr::layout
