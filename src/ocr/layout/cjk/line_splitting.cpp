/*
 * Cuts lines at wide spaces where other lines show a gap between columns. splitAcrossColumnGaps()
 * takes the gap between two lines of one row and carries it up and down through the lines around
 * them; splitAtGutters() counts the columns that lines near the sides of the picture leave empty.
 * Both end in splitLineAtGap(), which picks the space, moves the characters behind it to a new
 * line and renews the boxes and sizes of both. The choices rest on charSize, so the sizes are
 * renewed before the search starts.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

constexpr int kSideMargin = 20;  // a line that comes this close to the side of the picture reaches it

// Specks do not close a space: the first character after them, unless one speck is a mark at the start of a line.
LayoutNode& first_after_specks(LayoutNode& character, int char_size) {
    // At a character size of 30 a speck is shorter than 10 on its longer side; from 45 on the
    // limit stays at 15.
    const auto is_speck = [&](const LayoutNode* node) { return longer_side(node->box) < std::min(char_size / 3, 15); };
    LayoutNode* first = &character;
    while (first && is_speck(first)) first = first->next;
    // With nothing but specks up to the end of the line, the character itself is kept as the start
    // of the right-hand part.
    if (!first) return character;
    const int space = first->box.left - character.prev->box.right;
    // At a size of 40, a lone speck of 10 to 12 pixels is kept as a mark if the space around it is
    // 40 to 80 wide. From a size of 60 on both limits are 15 and no speck qualifies.
    const bool opening_mark = first == character.next && longer_side(character.box) >= std::min(char_size / 4, 15) &&
                              space >= char_size && space <= 2 * char_size;
    return opening_mark ? character : *first;
}

// A narrow character leaves part of its cell empty, which is no part of the space.
int space_between(const LayoutRect& before, const LayoutRect& after, int char_size) {
    int space = after.left - before.right;
    for (const int width : {before.width(), after.width()})
        if (10 * width < 8 * char_size) space -= (char_size - width) / 2;
    return space;
}

bool lies_at(const Gap& space, const Gap& gap, int least_tenths) {
    // A gap whose right edge lies before its left one counts as the single point `left`.
    const bool meets = space.right >= gap.left && space.left <= std::max(gap.left, gap.right);
    // A space that misses the gap still counts when one of its ends is near the gap's left edge:
    // 80 tenths allow less than 8 pixels.
    return meets || 10 * std::min(std::abs(space.right - gap.left), std::abs(space.left - gap.left)) < least_tenths;
}

void drop_specks(NodePool& pool, LayoutNode& first, const LayoutNode& end, int char_size) {
    int count = 0;
    for (const LayoutNode* speck = &first; speck != &end; speck = speck->next) ++count;
    // Sparse specks stay. At a size of 30, two of them are kept if more than 30 pixels lie between
    // the right edge of the first and `end`. With no specks `first` is `end`, and nothing is
    // freed.
    if (count * char_size < 2 * (end.box.left - first.box.right)) return;
    for (LayoutNode* speck = &first; speck != &end; speck = speck->next) pool.freeChar(speck);
}

LayoutNode* find_split_point(NodePool& pool, LayoutNode& line, const Gap& gap, int least_tenths) {
    // Starts at the second character, so that the left-hand part keeps at least one. The line must
    // not be empty.
    LayoutNode* character = line.firstChild->next;
    while (character && character->box.right <= gap.left) character = character->next;
    LayoutNode* best = nullptr;
    int widest = 0;
    while (character) {
        const LayoutRect before = character->prev->box;
        LayoutNode& after = first_after_specks(*character, line.charSize);
        const int space = space_between(before, after.box, line.charSize);
        // A space of at least twice the least width is taken even away from the gap, provided the
        // least width is 20 pixels or more: 240 tenths need a space of 48.
        const bool very_wide = least_tenths >= 200 && 10 * space >= 2 * least_tenths;
        if (10 * space >= least_tenths && (very_wide || lies_at({before.right, after.box.left}, gap, least_tenths))) {
            // Specks go from each space that qualifies, not just from the widest. `best` is not
            // among those freed later, as the search goes on behind it.
            drop_specks(pool, *character, after, line.charSize);
            if (!best || space > widest) {
                best = &after;
                widest = space;
            }
        }
        // Characters that start beyond the gap's right edge end the search.
        character = after.next && after.next->box.left <= gap.right ? after.next : nullptr;
    }
    return best;
}

// Whether one of the line's four widest spaces lies at the gap, and the line could be cut there.
bool findAlignedInnerGap(NodePool& pool, LayoutNode& line, const Gap& gap, int size) {
    std::vector<Gap> spaces;
    const LayoutNode* before = line.firstChild;
    for (const LayoutNode& character : siblings_from(before->next)) {
        // Slivers are passed over without becoming `before`, so a space runs on across them.
        if (character.box.width() <= 4) continue;
        const Gap space = Gap::between(std::exchange(before, &character)->box, character.box);
        if (10 * space.width() >= 8 * size) spaces.push_back(space);
    }
    std::ranges::stable_sort(spaces, std::greater(), &Gap::width);
    if (spaces.size() > 4) spaces.resize(4);
    const auto is_aligned = [&](const Gap& space) {
        // At a size of 30, at least 20 pixels of the gap must lie within the space, as 100 * 19
        // falls short of 1920.
        return 100 * gap.part_within(space.left, space.right) >= 64 * size;
    };
    return std::ranges::any_of(spaces, is_aligned) && splitLineAtGap(pool, line, gap, 8 * size);
}

// Walks away from the row in both directions. Each line that leaves the gap open, or is cut there,
// becomes the new `last` from which the reach is measured, so the gap can travel far in short
// steps. A line that closes it and cannot be cut stops the walk.
void carry_gap(NodePool& pool, const LayoutNode& first, const LayoutNode& second) {
    const Gap gap = Gap::between(first.box, second.box);
    const int size_sum = first.charSize + second.charSize;
    // One and a half times the mean character size: sizes of 20 and 20 give 30.
    const int reach = size_sum / 2 * 3 / 2;
    const auto closes_gap = [&](LayoutNode& line) {
        return lineSpansGap(line, gap, size_sum) &&
               !findAlignedInnerGap(pool, line, gap, std::min(size_sum / 2, gap.width()));
    };
    const LayoutNode* last = &second;
    for (LayoutNode* line = second.prev; line; line = line->prev) {
        // On the way up a line out of reach is passed over; on the way down it ends the walk.
        if (line == &first || line->vertical != first.vertical || line->box.bottom - last->box.top > reach) continue;
        if (closes_gap(*line)) break;
        last = line;
    }
    last = &second;
    for (LayoutNode* line = second.next; line && last->box.bottom - line->box.top <= reach; line = line->next) {
        if (line->vertical != first.vertical) continue;
        if (closes_gap(*line)) break;
        last = line;
    }
}

struct Gutter {
    int start = 0;
    int width = 0;
    int level = 0;  // how many lines leave it empty

    int centre() const { return start + width / 2; }
};

// Counts, for each column, the lines that have it empty between two of their characters. What lies
// before the first or after the last character is not counted.
std::vector<int> count_empty_columns(const std::vector<LayoutNode*>& lines, int columns) {
    std::vector<int> counts(columns);
    for (const LayoutNode* line : lines) {
        int covered_to = line->firstChild->box.right;
        for (const LayoutNode& character : children(*line)) {
            for (int x = covered_to + 1; x < character.box.left; ++x) ++counts[x];
            covered_to = std::max(covered_to, character.box.right);
        }
    }
    return counts;
}

int char_size_sum(const std::vector<LayoutNode*>& lines) {
    int sum = 0;
    for (const LayoutNode* line : lines) sum += line->charSize;
    return sum;
}

// A run goes on while the counts stay at or above the one it started with. It is taken if it is
// wider than the best so far, wider than 0.8 of the mean character size, and ends before the last
// column. Without lines the counts are zero and there is no result.
std::optional<Gutter> findGutterRun(const std::vector<LayoutNode*>& lines, int columns) {
    const std::vector<int> counts = count_empty_columns(lines, columns);
    const std::int64_t size_sum = char_size_sum(lines);
    Gutter best;
    for (int x = 0; x < columns;) {
        const int start = x;
        if (counts[start] < std::max(best.level, 1)) {
            ++x;
            continue;
        }
        int sum = 0;
        int highest = 0;
        int not_falling = 0;
        for (; x < columns && counts[x] >= counts[start]; ++x) {
            sum += counts[x];
            // Counts of 3 3 5 4 3 have three columns that do not fall below the highest so far,
            // more than half of five, so the level is 5. Counts of 3 5 4 4 3 have two, so it is
            // the average, 19 / 5 = 3.
            not_falling += counts[x] >= highest;
            highest = std::max(highest, counts[x]);
        }
        const int width = x - start;
        if (x < columns && width > best.width && 10 * std::ssize(lines) * width > 8 * size_sum)
            best = {start, width, 2 * not_falling <= width ? sum / width : highest};
    }
    return best.width > 0 ? std::optional(best) : std::nullopt;
}

void split_at_gutter(const CjkPage& page, bool vertical) {
    const int frame_width = page.frame_width(vertical);
    const auto reaches_left = [](const LayoutNode* line) { return line->box.left <= kSideMargin; };
    const auto reaches_right = [&](const LayoutNode* line) { return line->box.right >= frame_width - 1 - kSideMargin; };
    std::vector<LayoutNode*> lines = child_list(page.block);
    std::erase_if(lines, [&](const LayoutNode* line) {
        return line->vertical != vertical || has_one_char(*line) || line->box.width() < 16 ||
               !(reaches_left(line) || reaches_right(line));
    });
    for (LayoutNode* line : lines) renew_char_size(*line);

    std::optional<Gutter> gutter = findGutterRun(lines, frame_width);
    if (!gutter) return;
    std::vector<LayoutNode*> crossing = lines;
    std::erase_if(crossing,
                  [&](auto* line) { return line->box.left > gutter->centre() || line->box.right < gutter->centre(); });
    // Searched again among the lines that run across the first centre, since the others have no
    // say about a space there.
    gutter = findGutterRun(crossing, frame_width);
    if (!gutter) return;

    const int centre = gutter->centre();
    const bool on_left = centre < frame_width / 2;
    const auto reaches_side = [&](const LayoutNode* line) {
        return on_left ? reaches_left(line) : reaches_right(line);
    };
    // Of ten crossing lines that reach this side, the level must stand for at least seven.
    if (10 * gutter->level < 7 * std::ranges::count_if(crossing, reaches_side)) return;
    // The list is not empty here, or no gutter would have been found in it. A mean size of 30
    // gives 240 tenths, or 24 pixels.
    const int least_tenths = 8 * (char_size_sum(crossing) / static_cast<int>(crossing.size()));
    for (LayoutNode* line : lines) {
        const LayoutRect box = line->box;
        const bool crosses = on_left ? box.right >= centre : box.left <= centre;
        // The part beyond the gutter is at most a quarter of the line: 90 pixels of 400 pass, 110
        // do not, unless the line is no wider than five gutters.
        const bool near_end = (on_left ? centre - box.left : box.right - centre) <= box.width() / 4;
        if (reaches_side(line) && crosses && (near_end || box.width() <= 5 * gutter->width))
            splitLineAtGap(page.pool, *line, {gutter->start, centre}, least_tenths);
    }
}

}  // namespace

LayoutNode* splitLineAtGap(NodePool& pool, LayoutNode& line, const Gap& gap, int least_tenths) {
    LayoutNode* next = find_split_point(pool, line, gap, least_tenths);
    if (!next) return nullptr;
    LayoutNode& piece = *pool.addLine(line.parent, &line, line.next, next->box);
    piece.vertical = line.vertical;
    for (LayoutNode* last = nullptr; next;) {
        // The next character is read before relink() changes the links of this one.
        LayoutNode* moved = std::exchange(next, next->next);
        NodePool::relink(moved, &piece, std::exchange(last, moved), nullptr);
    }
    mergeOverlappingNeighbours(pool, piece);
    // The new line began with the box of its first character, and the old one still has its full
    // width.
    for (LayoutNode* part : {&line, &piece}) {
        fitBoxToChildren(*part);
        renew_char_size(*part);
    }
    return &piece;
}

void splitAcrossColumnGaps(const CjkPage& page) {
    constexpr int kWidestColumnGap = 300;
    renew_char_sizes(page);
    for (const LayoutNode& line : page.lines()) {
        // Without a character size there is no measure for a gap.
        if (line.charSize == 0) continue;
        for (LayoutNode& other : siblings_from(line.next))
            if (gapX(line.box, other.box) <= kWidestColumnGap && facingCharsAlign(line, other) &&
                are_alike_in_row(line, other))
                carry_gap(page.pool, line, other);
    }
}

void splitAtGutters(const CjkPage& page) {
    split_at_gutter(page, false);
    split_at_gutter(page, true);
}

}  // namespace pg::ocr::layout
