/*
 * Picks the line of text that a point in a band of the page refers to, with or without a rule
 * under it. BandChoice brings the layout's boxes into a frame where the target is one coordinate
 * along the lines, and estimates the page's character size. Then choose() finds each line's
 * character at the target, tests it against that size and against the rule or the shape of a bar,
 * and keeps the lowest that passes. When none does, line_in_band falls back on line_near_point.
 */
#include <algorithm>
#include <cstdlib>

#include "ocr/core/image_ops.h"
#include "ocr/core/language_profile.h"
#include "ocr/core/mean.h"
#include "ocr/engine/line/line_chooser.h"
#include "ocr/engine/line/line_recognizer.h"

namespace pg::ocr {
namespace {

constexpr int kSmallestText = 14;    // pixels
constexpr int kFurthestAside = 60;   // from the target to its character
constexpr int kNeighbourhood = 100;  // around the target

using Boxes = std::vector<LayoutRect>;

bool is_tall(const LayoutRect& box) {
    return box.span_y() >= kSmallestText;
}

// Measured to the nearer edge even from inside the box: for a box from 10 to 50, x = 30 gives 20,
// not 0. So a very wide box around the target may count as far away.
int distance_to_edges(const LayoutRect& box, int x) {
    return std::min(std::abs(x - box.left), std::abs(x - box.right));
}

// The mean height of the boxes that pass the test; of all of them when none does.
template <typename Test>
int mean_height(const Boxes& boxes, Test preferred) {
    Mean all, chosen;
    for (const LayoutRect& box : boxes) {
        all.add(box.height());
        if (preferred(box)) chosen.add(box.height());
    }
    return chosen.value_or(all.value());
}

// A line as the band shows it, with its rule below it.
struct BandLine {
    const LayoutNode* node;
    LayoutRect box;
    Boxes chars;  // from left to right
};

class BandChoice {
public:
    BandChoice(const DibImage& image, const NodePool& layout, Point point, const PointRequest& request,
               std::optional<LayoutRect> rule)
        : image_(image),
          vertical_(request.direction == TextDirection::Vertical),
          upside_down_(vertical_ && !request.turn_clockwise),
          target_(vertical_ ? point.y : point.x),
          rule_(rule) {
        for (const LayoutNode* node : lines_of(layout)) {
            BandLine& line = lines_.emplace_back(BandLine{node, flip_box(node->box)});
            for (const LayoutNode& one : children(*node)) line.chars.push_back(flip_box(one.box));
            // The half turn reverses the order along the line, and the searches below rely on
            // characters ordered by their left edges.
            if (upside_down_) std::ranges::stable_sort(line.chars, {}, &LayoutRect::left);
        }
        page_size_ = page_char_size();
    }

    const LayoutNode* choose() const {
        const LayoutNode* chosen = nullptr;
        int chosen_bottom = 0, chosen_size = 0;
        for (const BandLine& line : lines_) {
            const bool reaches_target =
                line.box.left - target_ < kFurthestAside && target_ - line.box.right < kFurthestAside;
            if (!is_tall(line.box) || line.box.span_x() < kSmallestText || !reaches_target) continue;

            const int size = mean_height(line.chars, is_tall);
            const std::optional<std::size_t> index = char_at_target(line.chars, size);
            if (!index) continue;
            const LayoutRect& character = line.chars[*index];
            // Heights count upwards, so a later line replaces the chosen one only if its character
            // reaches lower. A character still small here is a speck with no proper neighbour in
            // reach, and its line is passed over.
            if ((chosen && character.bottom >= chosen_bottom) || is_small(character, size)) continue;
            if (rule_ ? !stands_on_rule(line, character, chosen_size) : !is_plain_text(line, *index, size)) continue;
            chosen = line.node;
            chosen_bottom = character.bottom;
            chosen_size = size;
        }
        return chosen;
    }

private:
    // Between the layout's frame and the band's, either way.
    LayoutRect flip_box(const LayoutRect& box) const {
        return upside_down_ ? RectQuarterTurn(box, QuarterTurn::Half, width_, height_) : box;
    }

    static bool is_small(const LayoutRect& box, int size) { return 2 * box.height() < size && 2 * box.width() < size; }

    int page_char_size() const {
        const auto is_whole_text = [&](const LayoutRect& box) {
            // Boxes that touch the band's edges may be cut, so their heights count only when no
            // whole box is there.
            return is_tall(box) && box.top < height_ && box.left > 0 && box.bottom > 0 && box.right < width_;
        };
        Boxes boxes;
        for (const BandLine& line : lines_) boxes.insert(boxes.end(), line.chars.begin(), line.chars.end());
        const int rough = mean_height(boxes, is_whole_text);
        // Drops outliers before the second mean. Of whole boxes 20, 20, 20 and 60 high the rough
        // mean is 30, so the 60 goes (60 >= 2 * 30) and the answer is 20.
        std::erase_if(boxes,
                      [=](const LayoutRect& box) { return box.height() >= 2 * rough || rough >= 2 * box.height(); });
        return boxes.empty() ? rough : mean_height(boxes, is_whole_text);
    }

    // For a dot or a speck at the target, the nearest proper character answers.
    std::optional<std::size_t> char_at_target(const Boxes& chars, int size) const {
        if (chars.empty()) return std::nullopt;
        const int reach = std::min(size, kFurthestAside);
        std::size_t at = 0;
        while (at + 1 < chars.size() && chars[at + 1].left <= target_ && chars[at].right < target_) ++at;
        // In a gap the nearer side wins, and the left one on a tie: between a character ending at
        // 100 and one starting at 110, target 107 takes the right one (3 < 7).
        if (target_ > chars[at].right && at + 1 < chars.size() &&
            chars[at + 1].left - target_ < target_ - chars[at].right)
            ++at;
        const bool beside = target_ < chars[at].left || target_ > chars[at].right;
        if (beside && distance_to_edges(chars[at], target_) > reach) return std::nullopt;
        if (!is_small(chars[at], size)) return at;

        // The speck itself stays the answer when no proper character lies nearer than the reach;
        // choose() then rejects it.
        std::size_t best = at;
        int best_distance = reach;
        for (const std::ptrdiff_t step : {-1, 1}) {
            // A step left from index 0 wraps round to a huge value, which the bounds tests below
            // take as past the end.
            std::size_t other = at + step;
            while (other < chars.size() && is_small(chars[other], size)) other += step;
            if (other >= chars.size() || distance_to_edges(chars[other], target_) >= best_distance) continue;
            best = other;
            best_distance = distance_to_edges(chars[other], target_);
        }
        return best;
    }

    bool is_plain_text(const BandLine& line, std::size_t index, int size) const {
        const LayoutRect& box = line.chars[index];
        const bool compact = box.span_x() < 4 * box.height() || box.span_x() < 4 * page_size_;
        return 2 * size >= page_size_ && compact && !is_rule_run(line.chars, index);
    }

    // Whether the character and those that touch it are really pieces of a bar.
    bool is_rule_run(const Boxes& chars, std::size_t index) const {
        // Grows over neighbours whose edges meet the run's exactly, since a bar may be split into
        // several boxes.
        LayoutRect run = chars[index];
        for (std::size_t i = index; i > 0 && chars[i - 1].right == run.left; --i) run = united(run, chars[i - 1]);
        for (std::size_t i = index + 1; i < chars.size() && chars[i].left == run.right; ++i)
            run = united(run, chars[i]);
        // Only a run at least three times as long as it is high, and over 15% of the band's
        // length, can be a bar: in a band 400 long, 61 pixels or more.
        if (run.span_x() < 3 * run.span_y() || 15 * width_ >= 100 * run.width()) return false;

        // The profile is taken on the image as stored, where a vertical line's bar runs along a
        // column. A second half turn undoes the first, which gives back the layout's own box.
        const std::vector<int> rows =
            vertical_ ? projection_profile(image_, to_page_frame(flip_box(run), image_.height()), Profile::PerColumn)
                      : projection_profile(image_, run, Profile::PerRow);
        return 100 * std::ranges::max(rows) > 90 * run.width();
    }

    // The characters over the rule must be as tall as those elsewhere, or they are its debris.
    bool stands_on_rule(const BandLine& line, const LayoutRect& character, int chosen_size) const {
        // A character that reaches more than 4 pixels below the rule's top does not stand on it.
        if (rule_->top - character.bottom > 4) return false;

        Mean near, near_and_tall, far_and_tall;
        bool touches_rule = false;
        for (const LayoutRect& box : line.chars) {
            const bool is_near = distance_to_edges(box, target_) < kNeighbourhood;
            if (is_near) near.add(box.height());
            if (is_tall(box)) (is_near ? near_and_tall : far_and_tall).add(box.height());
            touches_rule |= is_near && box.bottom <= rule_->top + 2;
        }
        // Debris would touch the rule. If nothing near the target comes down to it, or the rule
        // lies more than 3 pixels below the line, the heights need no check.
        if (!touches_rule || rule_->top < line.box.bottom - 3) return true;

        // Short marks are left out of the mean only if at least three near boxes are tall and they
        // make up over 60%: 4 of 5 will do, 3 of 5 will not.
        const bool mostly_tall = 10 * near_and_tall.count > 6 * near.count && near_and_tall.count > 2;
        const int here = mostly_tall ? near_and_tall.value() : near.value(), elsewhere = far_and_tall.value();
        if (100 * here < 75 * elsewhere) return false;
        // chosen_size is that of the line chosen so far, and 0 for the first candidate, which
        // therefore passes. Later, with a page size of 30, characters 20 high fail the first test
        // (200 < 210), and the last one lets them replace a line of size 21 but not one of 25.
        return 10 * here >= 7 * page_size_ || (line.box.span_x() > 298 && elsewhere != 0) ||
               7 * page_size_ >= 10 * chosen_size;
    }

    const DibImage& image_;
    const bool vertical_;
    const bool upside_down_;
    const int target_;  // along the lines
    const std::optional<LayoutRect> rule_;
    // Declared after image_ and vertical_, which these initialisers read.
    const int width_ = vertical_ ? image_.height() : image_.width();
    const int height_ = vertical_ ? image_.width() : image_.height();
    std::vector<BandLine> lines_;
    int page_size_ = 0;
};

}  // namespace

const LayoutNode* line_in_band(const DibImage& image, const NodePool& layout, Point point, const PointRequest& request,
                               const std::optional<LayoutRect>& rule) {
    // Their own joining strokes and head lines look like rules.
    const bool has_bars = profile_of(request.reading.language).joined_letters;
    // The answer points into the layout, not into the temporary BandChoice, so it outlives this
    // statement.
    const LayoutNode* line = has_bars ? nullptr : BandChoice(image, layout, point, request, rule).choose();
    return line ? line : line_near_point(image, layout, point);
}

}  // namespace pg::ocr
