/*
 * Decides for each character of a line whether it belongs to vertical or horizontal text. The
 * first pass judges characters of typical shape by the gaps to their neighbours and records them
 * in decided_, which later characters of that pass can follow. The second pass gives the others a
 * provisional direction from the nearer gap, then lets every character be outvoted by the text
 * around it. The passes must run in this order, since the vote reads the directions set before it.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <cstdlib>
#include <optional>
#include <unordered_set>

namespace pg::ocr::layout {
namespace {

class DirectionFinder {
public:
    // An estimate of 40 by 44 gives a least side of 26 and an allowance of 10.
    DirectionFinder(const CjkPage& page, const CjkSizeEstimate& estimate)
        : page_(page),
          estimate_(estimate),
          least_side_(std::min(estimate.width, estimate.height) * 65 / 100),
          small_allowance_(estimate.width / 4) {}

    // Characters of typical shape go first, and may follow a neighbour that has decided.
    void decideDirections(LayoutNode& line) {
        for (LayoutNode& character : children(line)) {
            if (!has_typical_shape(character.box)) continue;
            const std::optional<bool> vertical =
                direction_by_gaps(search_around(character, &DirectionFinder::weigh_by_neighbour));
            if (!vertical) continue;
            character.vertical = *vertical;
            decided_.insert(&character);
        }
    }

    void settleDirections(LayoutNode& line) const {
        for (LayoutNode& character : children(line)) {
            if (decided_.contains(&character)) continue;
            const Neighbours around = search_around(character, &DirectionFinder::weigh_by_own_size);
            // Equal gaps give vertical, and so does having no gap on either axis.
            character.vertical = around.nearer_horizontal().gap >= around.nearer_vertical().gap;
        }
        // Directions change in place, so a character votes with the new directions of those before
        // it and the provisional ones of those after it.
        for (LayoutNode& character : children(line)) character.vertical = windowDirectionVote(character);
    }

private:
    using Side = int (LayoutRect::*)() const;
    using Weigh = void (DirectionFinder::*)(Neighbour&, const LayoutRect&, Side) const;

    bool has_typical_shape(const LayoutRect& box) const {
        // Tests, without dividing, that height over width differs from the estimate's by at most
        // 0.2. With an estimate of 40 by 40, a box 40 wide passes at a height of 48 but not at 50.
        const int skew = estimate_.width * box.height() - estimate_.height * box.width();
        return 5 * std::abs(skew) <= estimate_.width * box.width() && shorter_side(box) > least_side_;
    }

    // A small character leaves part of its cell empty, so the gap to it seems wider than it is.
    void weigh_by_neighbour(Neighbour& neighbour, const LayoutRect& own, Side side) const {
        // A neighbour over ten times as long as the character is left out of the comparison.
        // Otherwise the side measured is the one along the gap: height for those above and below,
        // width for those left and right.
        if (longer_side(neighbour.node->box) > 10 * longer_side(own))
            neighbour.gap = kNoGap;
        else if ((neighbour.node->box.*side)() <= least_side_)
            neighbour.gap -= small_allowance_;
    }

    // For characters of untypical shape, where the character's own smallness widens the gaps
    // around it.
    void weigh_by_own_size(Neighbour& neighbour, const LayoutRect& own, Side side) const {
        if ((own.*side)() <= least_side_) neighbour.gap -= small_allowance_;
    }

    Neighbours weighed_neighbours(const LayoutNode& character, Weigh weigh, Search search) const {
        Neighbours around = findNearestNeighbours(character, estimate_, search);
        for (Neighbour* neighbour : {&around.below, &around.above})
            if (neighbour->node) (this->*weigh)(*neighbour, character.box, &LayoutRect::height);
        for (Neighbour* neighbour : {&around.left, &around.right})
            if (neighbour->node) (this->*weigh)(*neighbour, character.box, &LayoutRect::width);
        return around;
    }

    // A headline's character must not be judged by the body text beside it.
    Neighbours search_around(const LayoutNode& character, Weigh weigh) const {
        const Neighbours around = weighed_neighbours(character, weigh, Search::Any);
        const Neighbour& vertical = around.nearer_vertical();
        const Neighbour& horizontal = around.nearer_horizontal();
        // With a gap on one axis alone there is nothing to compare. Returning here also keeps
        // is_dwarfed from reading the node of a missing neighbour.
        if (vertical.gap == kNoGap || horizontal.gap == kNoGap) return around;
        const auto is_dwarfed = [&](const Neighbour& nearer, const Neighbour& other) {
            return nearer.gap <= other.gap && longer_side(character.box) > 2 * longer_side(nearer.node->box);
        };
        // A character 100 high with text 30 high at a gap of 10 below and another neighbour 15 to
        // the side is searched again, as 100 is more than twice 30.
        return is_dwarfed(vertical, horizontal) || is_dwarfed(horizontal, vertical)
                   ? weighed_neighbours(character, weigh, Search::Strict)
                   : around;
    }

    std::optional<bool> direction_by_gaps(const Neighbours& around) const {
        // Gaps of 4 and 6 vertically against 10 and 12 horizontally give vertical by the first
        // rule; 4 and 50 against 10 and 12 do so as the end of a line. With 4 and 11 against 10
        // and 12 neither rule holds, and the nearest neighbour settles it.
        const auto [near_v, far_v] = std::minmax(around.below.gap, around.above.gap);
        const auto [near_h, far_h] = std::minmax(around.left.gap, around.right.gap);
        // Either both gaps of one axis are the narrowest, or a line ends here: one is the narrowest, one the widest.
        if (far_v < near_h || (near_v < near_h && far_h < far_v)) return true;
        if (far_h < near_v || (near_h < near_v && far_v < far_h)) return false;
        const bool nearest_is_stacked = near_v < near_h;
        const LayoutNode* nearest = (nearest_is_stacked ? around.nearer_vertical() : around.nearer_horizontal()).node;
        if (!nearest) return std::nullopt;
        return decided_.contains(nearest) ? nearest->vertical : nearest_is_stacked;
    }

    // Five windows along the character's rows and four more above and below it; the one in the middle is its own.
    std::array<LayoutRect, 9> windows_around(const LayoutRect& box, int step_y) const {
        const int step_x = 3 * std::max(estimate_.width, longer_side(box));
        const int left = std::max(0, box.left - step_x);
        const int right = std::min(box.right + step_x, page_.width - 1);
        const auto beside = [&](int from) { return LayoutRect{from, box.top, from + step_x, box.bottom}; };
        const auto stacked = [&](int from) { return LayoutRect{left, from + step_y, right, from}; };
        // The vote addresses these by index: 0 to 3 run from far left to far right, 4 is the
        // character's own, and 5 to 8 rise from far below to far above. A change of order must be
        // carried over to kVoters, kOwnWindow and the check of the outer edges.
        return {beside(left - 2 * step_x),
                beside(left - step_x),
                beside(right),
                beside(right + step_x),
                LayoutRect{left, box.top, right, box.bottom},
                stacked(box.bottom - 2 * step_y),
                stacked(box.bottom - step_y),
                stacked(box.top),
                stacked(box.top + step_y)};
    }

    bool windowDirectionVote(const LayoutNode& character) const {
        const LayoutRect& box = character.box;
        const int step_y = 3 * std::max(estimate_.height, longer_side(box));
        const std::array<LayoutRect, 9> windows = windows_around(box, step_y);
        // Only characters of similar size have a say. For a box 40 by 50 of ordinary size, sides
        // from 29 to 59 count; a character in the same row may qualify by its height instead.
        const int least = 7 * shorter_side(box);
        const int most = 12 * (longer_side(box) <= least_side_ ? estimate_.width : longer_side(box));
        const auto is_alike = [&](int side) { return least < 10 * side && 10 * side < most; };

        std::array<std::array<std::int64_t, 2>, 9> areas{};  // by window, then horizontal and vertical
        const auto addWindowOverlaps = [&](const LayoutNode& other) {
            const bool in_row = overlapClassY(other.box, box, 70) == Overlap::Covered;
            if (!is_alike(other.box.width()) && !(in_row && is_alike(other.box.height()))) return;
            if (other.box.right < windows[0].left || other.box.left > windows[3].right) return;
            for (std::size_t i = 0; i < windows.size(); ++i)
                if (intersects(windows[i], other.box))
                    areas[i][other.vertical] +=
                        shared_columns(windows[i], other.box) * shared_rows(windows[i], other.box);
        };
        // Both walks stop early, which needs the characters ordered by their bottom edges, lowest
        // first. The tallest height is added on the way down because a tall character that starts
        // below the windows may still reach into them.
        for (auto* other = character.prev; other && box.bottom - other->box.bottom <= estimate_.tallest + 2 * step_y;
             other = other->prev)
            addWindowOverlaps(*other);
        for (auto* other = character.next; other && other->box.bottom - box.top <= 2 * step_y; other = other->next)
            addWindowOverlaps(*other);

        constexpr int kOwnWindow = 4;
        constexpr std::pair<int, int> kVoters[] = {{0, 1}, {2, 3}, {1, 2}, {5, 6}, {6, 7}, {7, 8}};
        // The character's present direction starts with a lead of two, and six pairs of windows,
        // each joined by its own window, add one vote apiece. For a horizontal character, four
        // votes to two for vertical only reach 0 and change nothing; five to one turn it. Pairs
        // without text abstain, and equal areas count as vertical.
        int vertical_lead = character.vertical ? 2 : -2;
        for (const auto& [one, other] : kVoters) {
            const std::int64_t horizontal = areas[one][0] + areas[other][0] + areas[kOwnWindow][0];
            const std::int64_t vertical = areas[one][1] + areas[other][1] + areas[kOwnWindow][1];
            if (horizontal + vertical > 0) vertical_lead += horizontal <= vertical ? 1 : -1;
        }
        return vertical_lead == 0 ? character.vertical : vertical_lead > 0;
    }

    const CjkPage& page_;
    CjkSizeEstimate estimate_;
    int least_side_;  // of a whole character
    int small_allowance_;
    // Holds addresses of characters, so none may be freed while the finder is in use.
    std::unordered_set<const LayoutNode*> decided_;
};

}  // namespace

void decide_char_directions(const CjkPage& page, LayoutNode& line, const CjkSizeEstimate& estimate) {
    // A new finder for each line, so no decision carries over from one line to another.
    DirectionFinder finder(page, estimate);
    finder.decideDirections(line);
    finder.settleDirections(line);
}

}  // namespace pg::ocr::layout
