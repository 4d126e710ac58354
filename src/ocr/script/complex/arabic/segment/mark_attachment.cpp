// Which letter each dot, hamza and vowel sign belongs to.

#include <utility>

#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

// Further marks on that side are dropped in line order, before sizes are compared.
constexpr std::size_t kMostMarksSeen = 10;  // on one side of a letter
constexpr std::size_t kMostMarksKept = 5;
// Caps the number only; the list of marks may be longer than the count says.
constexpr int kMostMarksCounted = 3;

void attach(GlyphNode& letter, GlyphNode& mark, MarkSide side) {
    // A small letter or a ring of a percent sign can be attached too, and from here on it must no
    // longer be walked as a letter.
    traits(mark).is_letter = false;
    traits(mark).side = side;
    traits(letter).marks.push_back(&mark);
    ++traits(letter).mark_count;
}

void attach(GlyphNode& letter, GlyphNode& mark) {
    // Reads the letter's first column, so it works only until regroup_marks empties the columns.
    // The version that is given a side does not need them.
    const bool is_below = mark.box.bottom < traits(letter).columns.front().baseline;
    attach(letter, mark, is_below ? MarkSide::Below : MarkSide::Above);
}

class MarkAttacher {
public:
    // The measures are copied here, so measure_marks must have run. The limit for a dot is 1.3
    // times the mark size, rounded: 10 gives 13.
    explicit MarkAttacher(const ArabicLine& line)
        : line_(line),
          stroke_(line.measures.stroke),
          size_(line.measures.mark_size()),
          one_dot_((13 * size_ + 5) / 10) {}

    void visit(GlyphNode& node) const {
        if (is_mark(node))
            attach_to_nearer_letter(node);
        else if (node.width() <= 2 * one_dot_ && node.height() <= one_dot_)
            attach_broken_end(node);
        else if (traits(node).position == Position::Isolated && traits(node).extent == Extent::Rises)
            attach_rings_of_percent(node);
    }

private:
    bool is_near_baseline(const GlyphNode& mark, const GlyphNode& letter) const {
        // With a dot of 13, the foot of the mark may lie from 26 below the letter's baseline to 13
        // above it.
        const int height = mark.box.bottom - traits(letter).mean_baseline;
        return height >= -2 * one_dot_ && height <= one_dot_;
    }

    // Whether the mark lies where the letter's stroke would go on to the right.
    bool is_level_with(const GlyphNode& mark, const GlyphNode& letter) const {
        const int height = mark.box.bottom - letter.box.bottom;
        switch (traits(letter).position) {
            case Position::Initial: return std::abs(height) <= one_dot_;
            // Both conditions can hold only for a letter that reaches more than one dot below its
            // baseline, that is, one with a tail.
            case Position::Isolated: return is_near_baseline(mark, letter) && height > 2 * one_dot_;
            default: return false;
        }
    }

    void attach_broken_end(GlyphNode& small) const {
        GlyphNode* before = previous_letter(small);
        // The gap must be under half a mark: with a size of 10, at most 4.
        if (!before || !is_level_with(small, *before) || 10 * (small.box.left - before->box.right) >= 5 * size_) return;
        const ComplexGlyphNode& glyph = traits(*before);
        // The piece is taken as a mark only where the letter has none yet, or just one whose foot
        // is below the baseline.
        if (glyph.marks.empty() || (glyph.marks.size() == 1 && glyph.marks[0]->box.bottom < glyph.mean_baseline))
            attach(*before, small);
    }

    static void attach_rings_of_percent(GlyphNode& slash) {
        GlyphNode* upper = previous_letter(slash);
        GlyphNode* lower = next_letter(slash);
        const auto is_isolated = [](const GlyphNode* ring) {
            return ring && traits(*ring).position == Position::Isolated;
        };
        if (!is_isolated(upper) || !is_isolated(lower)) return;
        // The upper ring must stand wholly clear above its baseline, and the lower one must reach
        // below its own.
        if (traits(*upper).mean_baseline >= upper->box.bottom || lower->box.bottom >= traits(*lower).mean_baseline)
            return;
        // Each ring must share at least about half its width with the slash: the upper from the
        // left, the lower from the right.
        if (upper->box.right - slash.box.left < upper->width() / 2) return;
        if (slash.box.right - lower->box.left < lower->width() / 2) return;
        // Whatever was attached to the slash earlier in the walk goes, so that the two rings are
        // its only marks.
        traits(slash).marks.clear();
        traits(slash).mark_count = 0;
        attach(slash, *upper, MarkSide::Above);
        attach(slash, *lower, MarkSide::Below);
    }

    // The left one of two dots that stand side by side over the letter.
    static bool has_twin_over(const GlyphNode& mark, const GlyphNode& letter) {
        // Relies on the marks standing in the line from left to right, so that the next mark is
        // the nearest one to the right.
        const GlyphNode* twin = mark.next;
        while (twin && !is_mark(*twin)) twin = twin->next;
        return twin && mark.box.right >= letter.box.left && twin->box.left >= letter.box.left &&
               twin->box.left <= letter.box.right && twin->box.left - mark.box.right < mark.width() &&
               twin->box.bottom - mark.box.bottom < mark.width();
    }

    bool prefers_right(const GlyphNode& mark, const GlyphNode& left, const GlyphNode& right) const {
        const GlyphBox& box = mark.box;
        // Twice the centre of the mark against twice the middle between the letters, which avoids
        // halves. With the left letter ending at 40, the right one starting at 50 and a stroke of
        // 4, the centre must pass 43 before the right letter is considered at all.
        if (box.left + box.right <= left.box.right + right.box.left - std::min(box.width(), stroke_)) return false;
        const bool barely_overlaps_left = left.box.right - box.left + 1 < box.width() / 2;
        const bool spans_right = box.left < right.box.left && box.right > right.box.right;
        // The mark floats above a tail that sweeps left under it, so it hardly belongs to that
        // letter.
        const bool is_over_tail = traits(left).position == Position::Final && traits(left).descends() &&
                                  left.box.top < box.bottom && box.right >= left.box.right;
        return has_twin_over(mark, right) || barely_overlaps_left || spans_right || is_over_tail;
    }

    void attach_to_nearer_letter(GlyphNode& mark) const {
        GlyphNode* left = previous_letter(mark);
        GlyphNode* right = next_letter(mark);
        // With a single neighbour there is nothing to choose; with none the mark stays unattached.
        if (!left || !right) {
            if (left || right) attach(left ? *left : *right, mark);
            return;
        }
        // A remnant of the line above or below goes, and would take the mark with it.
        const bool left_goes = is_stray_letter(line_, *left);
        const bool right_goes = is_stray_letter(line_, *right);
        // If both letters go or both stay, this says nothing and the position decides.
        if (left_goes != right_goes) {
            attach(left_goes ? *right : *left, mark);
            return;
        }
        // A mark that carries on the left letter's stroke, less than one mark size away and clear
        // above the foot of the right letter, stays on the left even if prefers_right says
        // otherwise.
        const bool continues_left = is_level_with(mark, *left) && mark.box.left - left->box.right < size_ &&
                                    is_near_baseline(mark, *right) && right->box.bottom < mark.box.top;
        attach(prefers_right(mark, *left, *right) && !continues_left ? *right : *left, mark);
    }

    const ArabicLine& line_;
    const int stroke_;
    // Has to be declared before `one_dot_`, whose initial value is worked out from it.
    const int size_;
    const int one_dot_;  // the most that a dot measures
};

// The ink of `right` that lies under `left`.
std::optional<GlyphBox> ink_under(const ArabicLine& line, const GlyphNode& left, const GlyphNode& right) {
    std::optional<GlyphBox> found;
    // The rows run upwards, so the first row with ink stays the bottom and each later one becomes
    // the new top. The sides are not trimmed to the ink: they are the whole overlap of the two
    // boxes.
    for (int y = right.box.bottom; y <= left.box.bottom; ++y) {
        for (int x = right.box.left; x < left.box.right; ++x)
            if (line.has_ink(right, x, y)) found = {right.box.left, y, left.box.right, found ? found->bottom : y};
    }
    return found;
}

bool could_be_dot_of(const GlyphBox& ink, const GlyphNode& letter) {
    if (ink.left < letter.box.left) return true;
    const ComplexGlyphNode& glyph = traits(letter);
    const int overlap = letter.box.right - ink.left;
    if (glyph.extent != Extent::Body || glyph.marks.size() > 1) return false;
    // The overlap must be around 70 percent of the letter: for a width of 20 it has to be at least
    // 14.
    if (glyph.marks.empty()) return 7 * letter.width() < 10 * overlap + 10;
    const GlyphNode& dot = *glyph.marks[0];
    // With one dot already below, the ink may be its twin: the first dot starts left of the
    // letter, is wider than the overlap and is more than half as high as the ink.
    return traits(dot).side == MarkSide::Below && overlap < dot.width() && 2 * dot.height() > ink.top - ink.bottom &&
           dot.box.left < letter.box.left;
}

void regroup_mark_side(ComplexGlyphNode& glyph, const std::vector<GlyphNode*>& all_marks, MarkSide side) {
    std::vector<GlyphNode*> marks;
    // Only `Below` is told apart, so a mark with any other side value falls among those above.
    for (GlyphNode* mark : all_marks)
        if ((traits(*mark).side == MarkSide::Below) == (side == MarkSide::Below) && marks.size() < kMostMarksSeen)
            marks.push_back(mark);
    if (marks.empty()) return;
    if (marks.size() > kMostMarksKept) {
        // The largest marks survive. Sorting happens only when there are too many, so otherwise
        // they keep their line order.
        std::ranges::stable_sort(marks, std::greater(), [](const GlyphNode* mark) { return mark->box.area(); });
        marks.resize(kMostMarksKept);
    }
    // Asked before this side's marks are added: marks present now come from the call for the other
    // side. `Both` is given only to final letters; elsewhere the later call, for marks below,
    // overwrites the side.
    glyph.side = glyph.has_marks() && glyph.position == Position::Final ? MarkSide::Both : side;
    glyph.marks.insert(glyph.marks.end(), marks.begin(), marks.end());
    // Counts both sides together: two above and two below give 3, not 4.
    glyph.mark_count = std::min(kMostMarksCounted, static_cast<int>(glyph.marks.size()));
}

}  // namespace

void order_marks(ArabicLine& line) {
    const auto letters = line.letters();
    if (letters.empty()) return;
    // Collected before any is moved, since moving nodes would disturb a walk along the line. A
    // mark at the very head of the line is left where it is.
    std::vector<GlyphNode*> marks;
    for (GlyphNode& node : line.glyphs)
        if (is_mark(node) && node.prev) marks.push_back(&node);

    // Starts behind the first letter, so no mark is moved in front of it, and only goes forward,
    // as the marks come from left to right.
    GlyphNode* place = letters.front()->next;
    for (GlyphNode* mark : marks) {
        const auto comes_after = [&](const GlyphNode& node) {
            // A blank is compared by its right edge and a letter by its left edge. Other marks do
            // not stop the search, so several marks before the same place keep their order.
            return node.blank ? node.box.right > mark->box.right : is_letter(node) && node.box.left > mark->box.left;
        };
        while (place && !comes_after(*place)) place = place->next;
        if (!place) return;
        // A mark that already stands there must not be moved after itself.
        if (place->prev != mark) line.glyphs.move_after(place->prev, *mark);
    }
}

void attach_marks(ArabicLine& line) {
    const MarkAttacher attacher(line);
    for (GlyphNode& node : line.glyphs) {
        // The lower ring of a percent sign has been taken before the walk comes to it.
        const bool is_taken = is_mark(node) && traits(node).side == MarkSide::Below;
        if (!node.blank && !is_taken) attacher.visit(node);
    }
}

bool detach_overlaps(ArabicLine& line) {
    for (const GlyphNode& gap : line.glyphs) {
        // Only a gap that is a single column wide is looked at.
        if (!gap.blank || gap.box.left != gap.box.right) continue;
        GlyphNode* left = previous_letter(gap);
        GlyphNode* right = next_letter(gap);
        if (!left || !right || right->box.bottom >= left->box.bottom) continue;
        const Position position = traits(*left).position;
        if (position != Position::Isolated && position != Position::Initial) continue;
        // The boxes must overlap by at least a third of a mark: with a mark width of 9, the left
        // letter has to reach 3 past the start of the right one.
        if (left->box.right < right->box.left + line.measures.mark_width / 3) continue;

        const auto ink = ink_under(line, *left, *right);
        if (!ink || !could_be_dot_of(*ink, *left)) continue;
        GlyphNode* dot = line.glyphs.addChar(left, *ink);
        if (!dot) return false;
        // The ink is still marked on the map as that of the right letter, so the new dot must have
        // the same label to find it.
        dot->label = right->label;
        attach(*left, *dot, MarkSide::Below);
        // The right letter now starts just after the gap, which leaves the dot outside its box;
        // the minimum keeps the left edge from passing the right one.
        right->box.left = std::min(right->box.right, gap.box.left + 1);
    }
    return true;
}

void regroup_marks(ArabicLine& line) {
    for (GlyphNode* letter : line.letters()) {
        ComplexGlyphNode& glyph = traits(*letter);
        // Nothing may read the columns after this pass.
        glyph.columns = {};
        glyph.mark_count = 0;
        // Takes the old list out and leaves an empty one, so that the two calls below can fill it
        // again and has_marks starts from nothing.
        const auto marks = std::exchange(glyph.marks, {});
        regroup_mark_side(glyph, marks, MarkSide::Above);
        // Has to be read between the two calls, while the count covers only the marks above.
        glyph.marks_above = glyph.mark_count;
        regroup_mark_side(glyph, marks, MarkSide::Below);
    }
}

}  // namespace pg::ocr::script::arabic
