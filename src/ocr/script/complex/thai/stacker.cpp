/*
 * Rebuilds a line of loose components into stacks of a letter with its marks. Components are
 * sorted by their height over the base row into bodies, lower marks and upper marks; parts of one
 * letter are joined first, and then the marks are handed to the body beneath or above them. Upper
 * marks may first complete a vowel or be cut in two. The stacks then replace the contents of the
 * line, with measures of the body for the later steps. Separately, a finished glyph can be taken
 * apart again into its body and its floating marks.
 */
#include "ocr/script/complex/thai/stacker.h"

#include <algorithm>

#include "ocr/script/complex/thai/body_band.h"
#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/repair/merge/glyph_pair.h"

namespace pg::ocr::script::thai {
namespace {

struct Stack {
    PlacedInk ink;
    // The columns of the body alone. Adding a mark widens the ink but not the foot, so earlier
    // marks do not affect where later ones go.
    Footprint foot;
    bool has_marks = false;
    bool has_cut_mark = false;

    int foot_width() const { return foot.right - foot.left + 1; }
    // Zero or less when they do not meet: a foot of 10 to 19 against 25 to 30 gives -5.
    int columns_under(int left, int right) const { return std::min(right, foot.right) - std::max(left, foot.left) + 1; }
    void add(const PlacedInk& more) { ink = merge_glyph_pair(ink.box, more.box, ink.bitmap, more.bitmap); }
};

PlacedInk columns_of(const PlacedInk& ink, int first, int last) {
    return trimmed(ink, {first, ink.bitmap.height() - 1, last, 0});
}

// Round and compact, with or without its hole.
bool is_ring(const PlacedInk& mark, int body_height) {
    const auto [narrow, wide] = std::minmax({mark.box.width(), mark.box.height()});
    // For a body of 30 the shorter side is at least 6 and the longer at most 20, and the longer is
    // at most 1.4 times the shorter.
    if (5 * narrow < body_height || 3 * wide > 2 * body_height || 10 * wide > 14 * narrow) return false;
    const InkProfile left = row_left_margins(mark.bitmap);
    const InkProfile right = row_right_margins(mark.bitmap);
    int filled = 0;
    int lopsided = 0;
    for (int y = 0; y < mark.box.height(); ++y) {
        // Counts from the first ink of the row to the last, so a hole counts as filled. A full
        // disc covers about 78 percent of its box, above the 70 asked for.
        filled += mark.box.width() - left[y] - right[y];
        // Compares left with right, and the left edge with itself turned upside down; a round
        // shape scores low on both.
        lopsided += std::abs(left[y] - right[y]) + std::abs(left[y] - left[mark.box.height() - 1 - y]);
    }
    return 100 * filled >= 70 * mark.box.area() && 100 * lopsided <= 22 * mark.box.area();
}

class Stacker {
public:
    Stacker(const GlyphLine& components, bool slanted, const RingTest& is_sara_am)
        : band_(components), body_height_(band_.height()), slanted_(slanted), is_sara_am_(is_sara_am) {
        std::vector<PlacedInk> upper;
        std::vector<PlacedInk> lower;
        for (const GlyphNode& component : components) {
            const int base = band_.base_row(component.box);
            // Heights are scaled by ten to compare them with tenths of the body. For a body of 30,
            // a component that starts 27 rows or more above the base is an upper mark, and one
            // that ends on or below the base is a lower mark.
            const int bottom = 10 * (component.box.bottom - base);
            const int top = 10 * (component.box.top - base);
            // For a body of 30 this drops components of fewer than 6 pixels.
            const bool is_speck = 150 * component.pixelCount < body_height_ * body_height_;
            const bool is_of_other_line = bottom > 23 * body_height_ || top < -6 * body_height_;
            if (is_speck || is_of_other_line) continue;
            const PlacedInk ink{component.box, component.bitmap};
            if (bottom >= 9 * body_height_)
                upper.push_back(ink);
            else if (top <= 0)
                lower.push_back(ink);
            else
                stacks_.push_back({ink, footprint(ink, base)});
        }
        // Letters must be whole before marks look for a host, or a mark could settle on a mere
        // part of one.
        join_parts_of_letters();
        for (const PlacedInk& mark : lower) attach(mark);
        for (const PlacedInk& mark : upper) attach_upper(mark);
        // Loose marks are added only now, so no other mark could choose one as its host.
        stacks_.insert(stacks_.end(), loose_.begin(), loose_.end());
        sort_stacks();
    }

    // Moves the bitmaps out of the stacks, so it can be called only once.
    BodyMeasures fill(GlyphLine& line) {
        line = {};
        std::vector<int> widths;
        for (Stack& stack : stacks_) {
            GlyphNode* glyph = line.append(stack.ink.box);
            // When the line is full, the stacks that remain are left out.
            if (!glyph) break;
            glyph->bitmap = std::move(stack.ink.bitmap);
            glyph->pixelCount = glyph->bitmap.ink_count();
            glyph->joined = stack.has_marks;
            glyph->details<StackDetails>() = {stack.foot, stack.has_cut_mark};
            if (2 * stack.foot_width() > body_height_) widths.push_back(stack.foot_width());
        }
        line.fit_box();
        std::ranges::sort(widths);
        // The median width, capped at the body height. Below, it is raised to at least two thirds
        // of that height: for a body of 30 with no usable widths the result is 20.
        const int width = widths.empty() ? 0 : std::min(widths[widths.size() / 2], body_height_);
        // Only the left edge of the box is read, so the middle of the line is passed there.
        const int base = band_.base_row({.left = (line.box.left + line.box.right) / 2});
        // With a base of 100 and a body of 30, the rows come to 141, 129, 100 and 88 from the top.
        const int mean = base + body_height_ - 1;
        const int outer_zone = 2 * body_height_ / 5;
        return {{std::max(width, 2 * body_height_ / 3), body_height_},
                {mean + outer_zone, mean, base, base - outer_zone}};
    }

private:
    Footprint footprint(const PlacedInk& body, int base) const {
        const int first_row = base - body.box.bottom;
        // Measures only from the base to nine tenths of the body height, so tails below and
        // flourishes above do not widen the foot. The rows are converted to the bitmap's own.
        const GlyphBox box = trimmed(body, {0, first_row + body_height_ * 9 / 10, body.box.width() - 1, first_row}).box;
        return {box.left, box.right};
    }

    void sort_stacks() {
        std::ranges::stable_sort(stacks_, {}, [](const Stack& stack) { return stack.foot.left + stack.foot.right; });
    }

    void join_parts_of_letters() {
        sort_stacks();
        std::vector<Stack> letters;
        for (Stack& part : stacks_) {
            // Feet of 12 and 30 columns must share at least 9. The loop repeats because a part
            // that has grown may now cover the letter before it as well.
            while (!letters.empty() && 3 * letters.back().columns_under(part.foot.left, part.foot.right) >
                                           2 * std::min(letters.back().foot_width(), part.foot_width())) {
                const Stack& other = letters.back();
                part.add(other.ink);
                part.foot = {std::min(part.foot.left, other.foot.left), std::max(part.foot.right, other.foot.right)};
                // The reference to the other stack ends here, so its ink and foot are merged
                // first.
                letters.pop_back();
            }
            letters.push_back(std::move(part));
        }
        stacks_ = std::move(letters);
    }

    bool can_be_consonant(const Stack& stack) const { return 5 * stack.foot_width() >= 2 * body_height_; }

    // Marks are set against the right side of their consonant and trail off beyond it, so their tails do not count.
    Stack* host_of(const GlyphBox& mark) {
        // In slanted print a mark drifts right as it rises: 35 rows above the base, with a body of
        // 30, it is moved back by (35 - 15) / 5 = 4 columns.
        const int lean = slanted_ ? (mark.bottom - band_.base_row(mark) - body_height_ / 2) / 5 : 0;
        const int left = mark.left - lean - body_height_ / 8;
        const int right = mark.right - lean - mark.width() / 4;
        Stack* host = nullptr;
        int best = 0;
        for (Stack& stack : stacks_) {
            // A consonant covered by 2 columns scores 8 and beats a narrow stroke covered by 7. A
            // stack that is not covered at all cannot win, and a tie goes to the one further left.
            const int cover = stack.columns_under(left, right) * (can_be_consonant(stack) ? 4 : 1);
            if (cover <= best) continue;
            best = cover;
            host = &stack;
        }
        return host;
    }

    void attach(const PlacedInk& mark, bool is_cut = false) {
        if (Stack* host = host_of(mark.box)) {
            host->add(mark);
            host->has_marks = true;
            host->has_cut_mark |= is_cut;
        } else if (could_be_quote(mark)) {
            // Without a host a mark survives only if it could be a quote; others are dropped.
            loose_.push_back({mark, {mark.box.left, mark.box.right}});
        }
    }

    bool could_be_quote(const PlacedInk& mark) const {
        const int rise = mark.box.bottom - band_.base_row(mark.box);
        // For a body of 30 the mark starts 1 to 37 rows above the base and is at least 8 rows
        // high.
        return rise > 0 && 4 * rise < 5 * body_height_ && 4 * mark.box.height() >= body_height_;
    }

    void attach_upper(const PlacedInk& mark) {
        Stack* stroke = is_ring(mark, body_height_) ? stroke_after(mark.box) : nullptr;
        // The ring is part of the vowel, so the stack is not flagged as having marks.
        if (stroke && is_sara_am_(mark.bitmap, stroke->ink.bitmap)) return stroke->add(mark);
        if (const auto joint = joint_between_marks(mark)) {
            attach(columns_of(mark, 0, *joint - 1), true);
            // The right piece goes through all the tests again, as it may be a ring or hold
            // another joint. It is narrower each time, so this ends.
            attach_upper(columns_of(mark, *joint, mark.box.width() - 1));
        } else {
            attach(mark);
        }
    }

    // The "า" that makes a ring the vowel "ำ".
    Stack* stroke_after(const GlyphBox& ring) {
        const auto stroke =
            std::ranges::find_if(stacks_, [&](const Stack& stack) { return stack.foot.left > ring.left; });
        // The first stack is refused because the vowel needs a letter before it.
        if (stroke == stacks_.end() || stroke == stacks_.begin()) return nullptr;
        const bool fits = stroke->foot.left - ring.right < body_height_ && 3 * stroke->foot_width() > body_height_ &&
                          stroke->foot_width() < body_height_ && 4 * stroke->ink.box.height() < 5 * body_height_;
        return fits ? &*stroke : nullptr;
    }

    // The thinnest column over the gap between two consonants whose marks have run together.
    std::optional<int> joint_between_marks(const PlacedInk& marks) const {
        const GlyphBox& box = marks.box;
        if (10 * box.width() < 13 * body_height_) return std::nullopt;
        const auto covers = [&](const Stack& stack, int tenths) {
            return can_be_consonant(stack) &&
                   10 * stack.columns_under(box.left, box.right) >= tenths * stack.foot_width();
        };
        // Relies on the stacks being sorted, so that neighbours in the list are neighbours in
        // print.
        const auto first = std::ranges::adjacent_find(
            stacks_, [&](const Stack& left, const Stack& right) { return covers(left, 5) && covers(right, 7); });
        if (first == stacks_.end()) return std::nullopt;
        const InkProfile ink = column_ink_counts(marks.bitmap);
        // Starting at 1 or later leaves both pieces at least one column, and the joint column
        // itself goes to the right piece. With the box at 100, feet ending at 118 and starting at
        // 124, and a body of 30, columns 18 to 30 are searched.
        const int from = std::clamp(first[0].foot.right - box.left, 1, box.width() - 1);
        const int to = std::clamp(first[1].foot.left + body_height_ / 5 - box.left, from, box.width() - 1);
        return static_cast<int>(std::min_element(ink.begin() + from, ink.begin() + to + 1) - ink.begin());
    }

    BodyBand band_;
    int body_height_;
    bool slanted_;
    // Only a reference, so the test must outlive the stacker.
    const RingTest& is_sara_am_;
    std::vector<Stack> stacks_;
    std::vector<Stack> loose_;
};

}  // namespace

BodyMeasures stack_marks(GlyphLine& line, const LabelMap& labels, const RingTest& is_sara_am) {
    if (line.empty()) return {};
    // The stacker copies the components' bitmaps, so they have to be cut first.
    cut_glyph_bitmaps(line, labels);
    return Stacker(line, detect_slant(line, labels), is_sara_am).fill(line);
}

std::optional<StackParts> stack_parts(const GlyphBitmap& glyph, int body_height) {
    if (4 * glyph.height() < 5 * body_height) return std::nullopt;
    GlyphLine components;
    const LabelMap labels = label_components(glyph, components);
    if (components.size() < 2) return std::nullopt;
    cut_glyph_bitmaps(components, labels);
    // Weighs ink by height, so a tall letter wins over a flat mark with as much ink.
    const auto bulk = [](const GlyphNode& component) { return component.pixelCount * component.height(); };
    const GlyphBox largest = (*std::ranges::max_element(components, {}, bulk)).box;

    // Both bitmaps keep the glyph's full size while ink is added, so component boxes serve as
    // positions; they are cropped at the end.
    GlyphBitmap body(glyph.width(), glyph.height());
    GlyphBitmap upper = body;
    for (const GlyphNode& component : components) {
        const GlyphBox& box = component.box;
        // With a body of 32 and the largest component on rows 0 to 31, one on rows 28 to 38
        // floats: 66 exceeds 62, and 28 exceeds 24. The limit of 9/8 matters when a stuck mark
        // makes the largest component tall. The largest itself cannot float, so the body has ink.
        const bool floats = box.bottom + box.top > 2 * std::min(largest.top, largest.bottom + body_height * 9 / 8) &&
                            box.bottom > largest.bottom + body_height * 3 / 4;
        (floats ? upper : body).add_ink(component.bitmap, box.left, box.bottom);
    }
    if (upper.ink_count() == 0) return std::nullopt;
    return StackParts{body.cropped(body.ink_bounds()), upper.cropped(upper.ink_bounds())};
}

}  // namespace pg::ocr::script::thai
