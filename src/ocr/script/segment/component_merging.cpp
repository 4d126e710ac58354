#include "ocr/script/segment/component_merging.h"

#include <algorithm>
#include <array>

#include "ocr/script/classify/script_traits.h"

namespace pg::ocr::script {
namespace {

bool is_flat(const GlyphBox& box) {
    return 2 * box.height() < box.width();
}

// In every test `a` is the component that starts further left.
class ComponentMerger {
public:
    ComponentMerger(GlyphLine& line, LabelMap& labels, const ComponentLine& facts)
        : line_(line),
          labels_(labels),
          rules_(script_traits(facts.script).merging),
          slanted_(facts.slanted),
          width_(facts.typical.width),
          height_(facts.typical.height),
          speck_pixels_(std::max(3, width_ * height_ / 100)) {}

    void drop_rules() {
        line_.free_if([&](const GlyphNode& glyph) {
            return glyph.width() > 7 * width_ || (glyph.width() > 2 * width_ && glyph.width() > 10 * glyph.height());
        });
    }

    void join_all() {
        join_round();
        if (rules_.stacks_two_marks) join_round();
    }

    void sweep_specks() {
        line_.free_if([&](const GlyphNode& glyph) {
            if (glyph.pixelCount <= speck_pixels_ || is_remnant_of_the_line_above(glyph)) return true;
            if (glyph.pixelCount > 3 * speck_pixels_) return false;
            const auto is_level = [&](const GlyphNode* other) {
                return other && other->box.bottom < glyph.box.top && other->box.top > glyph.box.bottom;
            };
            return glyph.box.top == line_.box.top || !(is_level(glyph.prev) || is_level(glyph.next));
        });
    }

private:
    void join_round() {
        for (GlyphNode& a : line_) {
            GlyphNode* b = a.next;
            while (b && shared_columns(a.box, b->box) > -width_) b = try_join(a, *b) ? a.next : b->next;
        }
    }

    bool try_join(GlyphNode& a, GlyphNode& b) {
        if (is_tone_over_circumflex(a, b) || is_tone_over_circumflex(b, a)) {
            join_components(line_, labels_, a, b);
            a.joined = true;
            return true;
        }
        if (shared_rows(a.box, b.box) <= 0) return try_stack(a, b);
        const int overlap = shared_columns(a.box, b.box);
        // Two crumbs one blank column apart whose rows, from the lowest to the highest, reach no more than a third of
        // the line's height are the pieces of one small mark.
        const int reach = united(a.box, b.box).height() - 1;
        const bool are_crumbs = overlap == -1 && 3 * reach <= height_;
        const bool is_one =
            overlap >= 0 && overlap_enough(a.box, b.box) && !is_kerned_mark(a, b) && !are_leaning_twins(a.box, b.box);
        if (are_crumbs || is_one) join_components(line_, labels_, a, b);
        return are_crumbs || is_one;
    }

    bool overlap_enough(const GlyphBox& a, const GlyphBox& b) const {
        const int overlap = shared_columns(a, b);
        const int narrower = std::min(a.width(), b.width());
        const int wider = std::max(a.width(), b.width());
        if (4 * overlap >= 3 * narrower || narrower < 3 || (wider < 4 * narrower && 3 * overlap >= 2 * narrower))
            return true;
        if (7 * overlap < 3 * narrower || slanted_) return false;
        return 3 * b.width() > a.width() || 2 * b.height() > height_ || 4 * (b.bottom - a.bottom) > height_;
    }

    // A full stop or a comma tucked under the arm of an "r", a "y" or a "T".
    bool is_kerned_mark(const GlyphNode& letter, const GlyphNode& mark) const {
        const GlyphBox& a = letter.box;
        const GlyphBox& b = mark.box;
        const bool is_small = rules_.tail_width_tenths * b.width() < 10 * a.width() && 3 * b.height() < height_;
        const bool is_at_lower_right = 4 * std::abs(b.bottom - a.bottom) < height_ && b.left > a.left + width_ / 2 &&
                                       b.right > a.right - width_ / 4;
        return is_small && is_at_lower_right && 4 * gap_between(letter, mark, labels_) >= width_;
    }

    // Italic "ll" or "//": the boxes overlap although the strokes do not.
    bool are_leaning_twins(const GlyphBox& a, const GlyphBox& b) const {
        const auto leans = [&](const GlyphBox& box) {
            Lean lean;
            lean.add(labels_, box);
            return lean.per_mille() > 150;
        };
        return a.height() >= height_ && b.height() >= height_ && 7 * std::abs(a.height() - b.height()) < height_ &&
               6 * std::abs(a.width() - b.width()) < width_ && leans(a) && leans(b);
    }

    bool try_stack(GlyphNode& a, GlyphNode& b) {
        const GlyphBox upper = a.box.top > b.box.top ? a.box : b.box;
        const GlyphBox lower = a.box.top > b.box.top ? b.box : a.box;
        if (!are_more_than_specks(a, b) || !share_a_column(upper, lower)) return false;
        const bool is_aligned =
            (b.box.left >= a.box.left && b.box.right <= a.box.right) ||
            (lower.left - upper.left < width_ / 3 && std::abs(b.box.right - a.box.right) < width_ / 2);
        if (!is_aligned) return false;

        if (upper.bottom - lower.top >= widest_stack_gap(upper, lower) && !look_like_colon(a.box, b.box))
            return rules_.joins_three_bars && try_three_bars(a, b, upper);
        if (rules_.capitals_bear_no_marks && is_from_the_line_above(upper, lower)) return false;
        if (rules_.spares_dust_below && upper.area() >= 6 * lower.area() &&
            3 * (upper.bottom - lower.bottom) >= height_)
            return false;
        join_components(line_, labels_, a, b);
        a.joined = true;
        return true;
    }

    // A tone mark beside a circumflex may reach past the side of the letter under them both, and stand on the top row
    // of the circumflex: it is joined to a letter that a stacked piece was joined to already, as its circumflex is,
    // when most of its columns stand over it, whatever it shares with the letter's rows.
    bool is_tone_over_circumflex(const GlyphNode& mark, const GlyphNode& letter) const {
        if (!rules_.stacks_two_marks || !letter.joined) return false;
        const GlyphBox& above = mark.box;
        const GlyphBox& under = letter.box;
        const bool stands_on_top = above.bottom >= under.top - 1 && above.top > under.top;
        return stands_on_top && 2 * above.width() < under.width() && 2 * shared_columns(above, under) > above.width();
    }

    // The comma or descender of the line above reaches down into the line's top edge. Over a glyph as tall as a
    // capital, and clear of it, it is no dot or accent of a letter.
    bool is_from_the_line_above(const GlyphBox& upper, const GlyphBox& lower) const {
        const bool is_clear = 4 * (upper.bottom - lower.top) >= height_;
        return upper.top == line_.box.top && lower.height() > height_ && is_clear;
    }

    bool is_remnant_of_the_line_above(const GlyphNode& piece) const {
        if (!rules_.capitals_bear_no_marks) return false;
        return std::ranges::any_of(std::array{piece.prev, piece.next}, [&](const GlyphNode* under) {
            return under && under->box.top < piece.box.bottom && 2 * piece.height() < under->height() &&
                   share_a_column(piece.box, under->box) && is_from_the_line_above(piece.box, under->box);
        });
    }

    bool are_more_than_specks(const GlyphNode& a, const GlyphNode& b) const {
        const bool is_faint_dot =
            2 * b.pixelCount > speck_pixels_ && a.width() <= 2 * b.width() && b.box.right <= a.box.right;
        return a.pixelCount > speck_pixels_ && (b.pixelCount > speck_pixels_ || is_faint_dot);
    }

    bool share_a_column(const GlyphBox& upper, const GlyphBox& lower) const {
        const int overlap = shared_columns(upper, lower);
        if (overlap > 1) return true;
        if (overlap == 1) return upper.right >= lower.right || upper.left >= lower.left;
        // On a slanted line a dot may stand clear to the right of its narrow stem.
        return slanted_ && 5 * (1 - overlap) < width_ && upper.right > lower.right && 2 * lower.width() < width_;
    }

    // A small piece under a letter twice its width and more, as the dot below a Vietnamese vowel stands.
    bool is_dot_below(const GlyphBox& upper, const GlyphBox& lower) const {
        return rules_.dots_stand_below && lower.top < upper.bottom && 2 * lower.width() <= upper.width() &&
               3 * lower.height() <= height_;
    }

    int widest_stack_gap(const GlyphBox& upper, const GlyphBox& lower) const {
        if (is_dot_below(upper, lower)) return height_ / 2;
        if (!rules_.wide_marks_lie_close || 3 * std::max(upper.width(), lower.width()) <= 2 * width_)
            return height_ / 2;
        const bool is_at_edge =
            !rules_.marks_make_the_edges && (upper.top == line_.box.top || lower.bottom == line_.box.bottom);
        // An accent over a capital is itself the line's top edge where no letter rises higher, and stands as far
        // over it as over a small letter: a piece no wider than half the capital under it takes the gap of one
        // inside the line.
        const bool is_accent_over_capital = 2 * upper.width() <= lower.width() && lower.height() >= height_;
        return is_at_edge && !is_accent_over_capital ? height_ / 4 : height_ / 3;
    }

    bool look_like_colon(const GlyphBox& a, const GlyphBox& b) const {
        const int typical_area = width_ * height_;
        return std::abs(b.area() - a.area()) < typical_area / 8 && a.area() < typical_area / 4 &&
               std::abs(a.top - b.top) <= height_ && 3 * std::max(a.width(), b.width()) < 2 * width_;
    }

    bool try_three_bars(GlyphNode& a, GlyphNode& b, const GlyphBox& upper) {
        GlyphNode* c = b.next;
        if (!c || !is_flat(a.box) || !is_flat(b.box) || !is_flat(c->box) || 3 * b.width() <= 2 * width_) return false;
        const auto covers_most_of_b = [&](const GlyphBox& other) {
            return b.width() < 2 * (shared_columns(b.box, other) - 1);
        };
        const bool is_compact = 2 * (united(upper, c->box).height() - 1) < 3 * width_;
        if (!covers_most_of_b(a.box) || !covers_most_of_b(c->box) || !is_compact) return false;
        join_components(line_, labels_, a, b);
        join_components(line_, labels_, a, *c);
        return true;
    }

    GlyphLine& line_;
    LabelMap& labels_;
    MergeRules rules_;
    bool slanted_;
    int width_;  // of a typical glyph
    int height_;
    int speck_pixels_;
};

}  // namespace

void merge_overlapping_components(GlyphLine& line, LabelMap& labels, const ComponentLine& facts) {
    ComponentMerger merger(line, labels, facts);
    if (facts.component_count >= 3) merger.drop_rules();
    merger.join_all();
    merger.sweep_specks();
}

}  // namespace pg::ocr::script
