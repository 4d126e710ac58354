/*
 * Turns short lines beside a long line into its direction and merges them. The Reorienter judges
 * each line of the page once and keeps the candidates in a map; for each candidate it then looks
 * for a long neighbour, gathers further candidates close by, and joins the parts that lie in one
 * common band. Lines of both directions meet here, so positions are compared on the page or in one
 * chosen frame, whatever frame a line is in itself.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <unordered_map>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

enum class Repair {
    None,
    // Turned as it stands, without a cut.
    Whole,
    Split,  // its characters stand so far apart that they belong to different lines of the other direction
};

// The widest stretch of columns, or of rows, that lies between the line's characters.
int longestEmptyRun(const LayoutNode& line, bool rows) {
    // The line needs at least one character. Extents of 0 to 10, 2 to 5 and 14 to 20 give 14 - 10
    // - 1 = 3: the furthest end so far counts, not that of the character just before.
    std::vector<std::pair<int, int>> extents;
    for (const LayoutNode& character : children(line)) {
        const LayoutRect& box = character.box;
        extents.push_back(rows ? std::pair(box.bottom, box.top) : std::pair(box.left, box.right));
    }
    std::ranges::sort(extents);
    int longest = 0;
    int covered_to = extents.front().second;
    for (const auto& [first, last] : extents) {
        longest = std::max(longest, first - covered_to - 1);
        covered_to = std::max(covered_to, last);
    }
    return longest;
}

// Wide or large lines are left alone. Of the rest, a line that is not roughly square is split if
// an empty stretch of columns takes up a quarter of its width or more, and is otherwise left
// alone. A width of 40 thus needs a stretch of 10.
Repair classifyRepairCandidate(const LayoutNode& line, int long_limit, int size_limit) {
    const int width = line.box.width();
    const int height = line.box.height();
    const bool single = has_one_char(line);
    if (width > 4 * height || width >= size_limit) return Repair::None;
    if (width > long_limit && (single ? height > long_limit : height < long_limit)) return Repair::None;

    const int empty_columns = longestEmptyRun(line, false);
    // The width is from 0.7 to 2 times the height: 30 by 40 passes, as 300 >= 280 and 30 <= 80.
    const bool roughly_square = 10 * width >= 7 * height && width <= 2 * height;
    if (!roughly_square) return width <= 4 * empty_columns ? Repair::Split : Repair::None;
    if (width < 3 * empty_columns) return Repair::Split;
    const int empty_rows = longestEmptyRun(line, true);
    // A lone character has no empty rows or columns, so it ends here as Whole when it is roughly
    // square.
    if (height > 3 * empty_rows) return Repair::Whole;
    return width < 3 * empty_rows ? Repair::Split : Repair::None;
}

class Reorienter {
public:
    Reorienter(const CjkPage& page, int size, int vertical_size) : page_(page), vertical_size_(vertical_size) {
        // On a whole page the limit is a third of its shorter side; on a part of one, that could
        // be less than a few characters, so it comes from the character size.
        const int size_limit = page.is_whole_page() ? std::min(page.width, page.height) / 3 : 5 * size;
        for (const LayoutNode& line : page.lines())
            if (const Repair repair = classifyRepairCandidate(line, 4 * size, size_limit); repair != Repair::None)
                repairs_[&line] = repair;
    }

    // The long neighbour sets the direction. Nothing is changed until the start has passed the
    // last test; from then on it may be turned or cut even if no follower is merged and the answer
    // is false.
    bool reorientBesideLongLine(LayoutNode& start) {
        if (!repairs_.contains(&start)) return false;
        const LayoutNode* model = long_neighbour_of(start);
        if (!model) return false;
        const bool vertical = model->vertical;
        const std::vector<LayoutNode*> followers = short_lines_along(start, vertical);
        const auto all_followers = [&](auto test) { return std::ranges::all_of(followers, test); };
        if (followers.size() < 2) return false;
        // When the start and its followers already run the right way, there is nothing to repair.
        if (start.vertical == vertical && all_followers([&](auto* line) { return line->vertical == vertical; }))
            return false;
        // A start more than one and a half times as high as vertical text is probably a heading if
        // each follower is less than half its height.
        const bool large = 2 * start.box.height() > 3 * vertical_size_;
        if (large && all_followers([&](auto* line) { return 2 * line->box.height() < start.box.height(); }))
            return false;

        // A start that is to be split covers several lines, so its box would make too broad a
        // band; the first follower stands in for it.
        LayoutRect band = in_frame(repairs_[&start] == Repair::Split ? *followers.front() : start, vertical);
        for (const LayoutNode* line : followers) {
            band.top = std::max(band.top, in_frame(*line, vertical).top);
            band.bottom = std::max(band.bottom, in_frame(*line, vertical).bottom);
        }
        const auto is_within_scale = [&](const LayoutNode& line) {
            const LayoutRect box = in_frame(line, vertical);
            return (vertical ? box.width() : box.height()) <= 3 * band.height();
        };
        if (!is_within_scale(start)) return false;

        // The start is cut at most once. A follower may be cut as often as it has characters, so
        // that a single one of them can be taken out for the band. Parts outside the band stay
        // behind as lines of their own.
        LayoutNode& line = turned_part_in(band, start, vertical, 1);
        bool merged = false;
        for (LayoutNode* follower : followers) {
            if (!overlapsY(in_frame(*follower, vertical), band) || !is_within_scale(*follower)) continue;
            merge_line(page_.pool, turned_part_in(band, *follower, vertical, childCount(*follower)), line);
            merged = true;
        }
        return merged;
    }

private:
    LayoutRect in_frame(const LayoutNode& line, bool vertical) const {
        return box_in_frame(line, vertical, page_.height);
    }

    bool isLongNeighbour(const LayoutNode& line, const LayoutNode& other) const {
        // The neighbour must be at least 100 wide and three times as wide as high, and more than
        // half as high as the line.
        if (&other == &line || other.box.width() < 100 || other.box.width() < 3 * other.box.height() ||
            line.box.height() >= 2 * other.box.height())
            return false;
        const LayoutRect a = page_box(line, page_.height);
        const LayoutRect b = page_box(other, page_.height);
        return (overlapsX(a, b) && 2 * gapY(a, b) >= line.box.height()) ||
               (overlapsY(a, b) && 2 * gapX(a, b) >= line.box.width());
    }

    const LayoutNode* long_neighbour_of(const LayoutNode& line) const {
        // Begins one line back and runs to the end of the list, so lines further back are not
        // looked at. The line itself comes by too and is refused by isLongNeighbour(). The first
        // match wins.
        for (const LayoutNode& other : siblings_from(line.prev ? line.prev : line.next))
            if (isLongNeighbour(line, other)) return &other;
        return nullptr;
    }

    std::vector<LayoutNode*> short_lines_along(const LayoutNode& line, bool vertical) const {
        // Five times the longer side, but no more than 200: a side of 30 searches 150 pixels, a
        // side of 50 is held to 200.
        const int radius = std::min(5 * longer_side(line.box), 200);
        const LayoutRect box = page_box(line, page_.height);
        std::vector<LayoutNode*> found;
        for (LayoutNode& other : page_.lines()) {
            if (&other != &line && alignedGap(box, page_box(other, page_.height), vertical) <= radius &&
                within_ratio(line.box.height(), other.box.height(), 30) && repairs_.contains(&other))
                found.push_back(&other);
            if (found.size() == 10) break;
        }
        return found;
    }

    // Turns the line, first cutting it up to `max_cuts` times if it is of the kind to be split, and answers the part
    // that lies in the band.
    LayoutNode& turned_part_in(const LayoutRect& band, LayoutNode& line, bool vertical, int max_cuts) {
        // A line that already has the wanted direction is not cut, whatever its repair.
        int cuts_left = line.vertical != vertical && repairs_[&line] == Repair::Split ? max_cuts : 0;
        LayoutNode* chosen = nullptr;
        for (LayoutNode* part = &line; part;) {
            // The search for a cut starts within the first character, so that the space right
            // after it can be found.
            const Gap inside{std::min(part->firstChild->box.right, centre_x(part->box)), part->box.right};
            // The least width is in tenths of a pixel: a shorter side of 40 gives 10, which is one
            // pixel.
            LayoutNode* rest =
                cuts_left-- > 0 ? splitLineAtGap(page_.pool, *part, inside, shorter_side(part->box) / 4) : nullptr;
            // Takes the first part that touches the band, or the last part if none does, so
            // `chosen` is set by the end of the loop.
            if (!chosen && (!rest || overlapsY(in_frame(*part, vertical), band))) chosen = part;
            turn_line(*part, vertical, page_.height);
            part = rest;
        }
        return *chosen;
    }

    const CjkPage& page_;
    int vertical_size_;
    std::unordered_map<const LayoutNode*, Repair> repairs_;
};

}  // namespace

void turn_line(LayoutNode& line, bool vertical, int page_height) {
    // The toggle would turn a line that is already right the wrong way.
    if (line.vertical == vertical) return;
    toggleVerticalFrame(line, page_height);
    // Left to right means another axis of the page after the toggle, so the old order no longer
    // holds.
    sortChildrenLeftToRight(line);
}

LayoutRect box_in_frame(const LayoutNode& node, bool vertical, int page_height) {
    // Going by way of the page makes the result independent of the frame the node is in now.
    const LayoutRect box = page_box(node, page_height);
    return vertical ? to_vertical_frame(box, page_height) : box;
}

bool reorient_short_lines(const CjkPage& page, int size, int vertical_size) {
    Reorienter reorienter(page, size, vertical_size);
    bool merged = false;
    // The |= calls the method for each line, even after a merge; a short-circuiting || would skip
    // the rest.
    for (LayoutNode& line : page.lines()) merged |= reorienter.reorientBesideLongLine(line);
    return merged;
}

}  // namespace pg::ocr::layout
