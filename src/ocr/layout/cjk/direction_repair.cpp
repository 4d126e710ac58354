/*
 * Settles which direction stray characters and short lines belong to where vertical and horizontal
 * lines meet. The constructor fixes a character size for both directions; `run` then alternates
 * between turning short lines and passes that first let lines absorb characters of crossing lines
 * and then try to flip short lines so that they join a neighbour. Boxes are held in the frame of
 * their own direction, so whatever is compared or moved across directions is converted first.
 * Lines change in place and may be merged away; fixed limits on rounds, passes and exchanges bound
 * the work.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <cstdlib>
#include <map>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

// Lines can hand characters back and forth for ever. Real pages settle in two or three rounds.
constexpr int kMaxRounds = 12;
constexpr int kMaxExchanges = 5;  // between the same two lines

class DirectionRepair {
public:
    DirectionRepair(const CjkPage& page, const CjkSizeEstimate& estimate) : page_(page) {
        // `mergeCrossingLines` can leave lines with a size of 0, which would pull down the
        // averages below.
        for (LayoutNode& line : page.lines())
            if (line.charSize == 0) renew_char_size(line);
        const auto [vertical, has_vertical] = size_of_direction(true, estimate.height);
        const auto [horizontal, has_horizontal] = size_of_direction(false, estimate.width);
        vertical_size_ = vertical;
        horizontal_size_ = horizontal;
        // Where the two differ much, the smaller is that of stray pieces.
        if (!within_ratio(vertical, horizontal, 15)) {
            // The larger size wins only if there are lines of its direction; without them it is a
            // mere estimate.
            if (has_horizontal && vertical < horizontal) vertical_size_ = horizontal;
            if (has_vertical && horizontal < vertical) horizontal_size_ = vertical;
        }
        size_ = std::max(vertical_size_, horizontal_size_);
    }

    bool run() {
        bool changed = false;
        // A further round comes about only after a turn, while the first moves characters in any
        // case. Each round allows up to 12 passes, so 144 is the limit.
        for (int round = 0; round < kMaxRounds; ++round) {
            const bool reoriented = reorient_short_lines(page_, size_, vertical_size_);
            if (reoriented || round == 0)
                for (int pass = 0; pass < kMaxRounds && move_stray_characters(); ++pass) changed = true;
            if (!reoriented) break;
            changed = true;
        }
        return changed;
    }

private:
    // The estimate, unless the lines' characters are much larger; and whether there are such lines.
    std::pair<int, bool> size_of_direction(bool vertical, int estimate) const {
        int count = 0;
        int sum = 0;
        for (const LayoutNode& line : page_.lines()) {
            if (line.vertical != vertical) continue;
            ++count;
            sum += line.charSize;
        }
        return {3 * estimate * count < 2 * sum ? sum / count : estimate, count > 0};
    }

    int size_across(const LayoutNode& line) const { return line.vertical ? horizontal_size_ : vertical_size_; }

    bool move_stray_characters() {
        bool changed = false;
        // Both sweeps can change boxes, so the order is renewed before each of them.
        sortChildrenByBottom(page_.block, page_.height);
        for (LayoutNode& line : page_.lines()) changed |= absorbCrossingChars(line);
        sortChildrenByBottom(page_.block, page_.height);
        for (LayoutNode& line : page_.lines()) changed |= tryFlipShortLine(line);
        return changed;
    }

    bool is_crossed_by(const LayoutNode& line, const LayoutNode& other) const {
        if (other.vertical == line.vertical || !intersects(line.box, box_in_frame(other, line.vertical, page_.height)))
            return false;
        const int height = line.box.height();
        const bool body_text = 10 * height <= 14 * size_across(line);
        return 3 * height >= 2 * other.box.height() &&
               (body_text || 10 * std::min(other.box.height(), other.charSize) >= height);
    }

    // Takes the last characters of a line of the other direction, as far as they lie in this one.
    bool absorbCrossingChars(LayoutNode& line) {
        for (LayoutNode& other : page_.lines()) {
            if (!is_crossed_by(line, other) || exchanges_[{&line, &other}] >= kMaxExchanges) continue;
            const int tallest = 12 * line.box.height() / 10;
            bool took = false;
            while (LayoutNode* character = last_child(other)) {
                const LayoutRect box = box_in_frame(*character, line.vertical, page_.height);
                if (!intersects(box, line.box) || united(box, line.box).height() > tallest) break;
                character->box = box;
                character->vertical = line.vertical;
                NodePool::relink(character, &line, last_child(line), nullptr);
                line.box = united(line.box, box);
                took = true;
            }
            if (!took) continue;
            // Counted for this taker and this giver in that order; the reverse exchange has a
            // count of its own.
            ++exchanges_[{&line, &other}];
            sortChildrenLeftToRight(line);
            fitBoxToChildren(other);
            if (!other.firstChild) merge_line(page_.pool, other, line);
            renew_char_size(line);
            // Leaves after one giver, so the loop does not go on from a line that may just have
            // been merged away.
            return true;
        }
        return false;
    }

    // Turns a short line over, and leaves it so if it then has a line to join.
    bool tryFlipShortLine(LayoutNode& line) {
        const int width = line.box.width();
        const int height = line.box.height();
        const bool few_and_short =
            has_at_most(line, 3) && (width < 3 * line.charSize || (height < 50 && width >= 2 * height));
        if (!few_and_short && 10 * width > 23 * height) return false;

        // Partners are sought in the turned frame, so the line is turned before the search and
        // turned back if there is none.
        turn_line(line, !line.vertical, page_.height);
        LayoutNode* partner = joinFlippedLine(line);
        if (!partner) partner = fragment_partner(line);
        if (!partner) {
            turn_line(line, !line.vertical, page_.height);
            return false;
        }
        merge_line(page_.pool, *partner, line);
        renew_char_size(line);
        return true;
    }

    LayoutNode* fragment_partner(const LayoutNode& line) const {
        LayoutNode* partner = findFragmentPartner(line, child_list(page_.block));
        if (!partner) return nullptr;
        const auto [smaller, larger] = std::minmax({longer_side(line.box), longer_side(partner->box)});
        // For longer sides of 12 and 40 the two may together span 40 rows; for 6 and 40, only 30.
        return united(line.box, partner->box).span_y() <= std::min(larger, 5 * smaller) ? partner : nullptr;
    }

    // The nearest line that the turned `line` would continue.
    LayoutNode* joinFlippedLine(const LayoutNode& line) const {
        const int width = line.box.width();
        const bool few = has_at_most(line, 2);
        const auto is_large = [&](int side) { return 10 * side > 14 * size_; };
        // One or two characters may form a flat box, so their longer side stands for the height
        // unless the box is already large.
        const int height = few && !is_large(line.box.height()) ? longer_side(line.box) : line.box.height();
        const bool headline = is_large(height) && (is_large(width) || height < width);
        const bool mark = few && std::max(width, height) < size_across(line) / 2;
        // Held in tenths to match `10 * gap` below: a height of 30 allows a gap of 51, or 18 in a
        // headline; a mark allows 4 when `size_` is 40.
        const int reach_tenths = headline ? 6 * height : mark ? size_ : 17 * height;
        const bool flat = has_one_char(line) && 4 * height < width;
        const auto fits = [&](const LayoutNode& other) {
            const int own = flat ? width : height;
            return 10 * std::abs(other.charSize - own) <= (few ? 3 : 2) * own;
        };

        LayoutNode* nearest = nullptr;
        for (LayoutNode& other : page_.lines()) {
            const LayoutRect& box = other.box;
            // This also leaves out `line` itself, which is in the list and overlaps its own
            // columns.
            if (other.vertical != line.vertical || !overlapsY(box, line.box) || overlapsX(box, line.box)) continue;
            const bool longer = 5 * box.width() >= 6 * width && box.width() >= 2 * box.height();
            const bool as_high = box.height() <= 5 * height && 10 * box.height() >= (headline ? 9 : 8) * height;
            const bool suits = few ? 10 * other.charSize >= 7 * height
                                   : fits(other) || 10 * united(box, line.box).height() <= 12 * height;
            const int gap = gapX(box, line.box);
            if (longer && as_high && suits && 10 * gap <= reach_tenths &&
                (!nearest || gap < gapX(nearest->box, line.box)))
                nearest = &other;
        }
        // The last check is made on the nearest line alone; if it fails, a farther one that would
        // pass is not tried.
        return nearest && (fits(*nearest) || 10 * gapX(nearest->box, line.box) <= 3 * size_across(line)) ? nearest
                                                                                                         : nullptr;
    }

    const CjkPage& page_;
    int vertical_size_ = 0;
    int horizontal_size_ = 0;
    int size_ = 0;
    std::map<std::pair<const LayoutNode*, const LayoutNode*>, int> exchanges_;
};

}  // namespace

bool repairMixedDirections(const CjkPage& page, const CjkSizeEstimate& estimate) {
    return DirectionRepair(page, estimate).run();
}

}  // namespace pg::ocr::layout
