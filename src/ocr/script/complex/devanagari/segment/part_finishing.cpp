// From the bodies under a head line to glyphs, each with its stretch of that line, its marks and its stems.

#include <vector>

#include "ocr/script/complex/devanagari/segment/word_piece.h"

namespace pg::ocr::script::devanagari {
namespace {

using enum SegmentKind;

constexpr int kSmallestBoundingArea = 200;

// The part's box, less the columns that it shares with large neighbours.
GlyphBox within_neighbour_bounds(const WordPiece& word, SegmentAt part) {
    GlyphBox own = part->box;
    bool is_before = true;
    for (const Segment& other : word.parts) {
        if (&other == &*part) {
            is_before = false;
        } else if (span_area(other.box) > kSmallestBoundingArea && shared_rows(other.box, own) > 0) {
            if (is_before)
                own.left = std::max(own.left, other.box.right + 1);
            else
                own.right = std::min(own.right, other.box.left - 1);
        }
    }
    return own;
}

bool analyse_stem(WordPiece& word, SegmentAt part) {
    const GlyphBox box = part->box;
    const int height = word.line.body_height;
    const int depth = span_y(box) + word.thickness();
    part->body_box = box;
    if (span_x(box) < height / 4 && depth > 3 * height / 4) return true;
    if (depth < 3 * height / 4) return false;

    GlyphBox region{box.left, box.top, box.right, word.body_floor(box)};
    if (part != word.parts.begin()) region.left = std::max(region.left, std::prev(part)->body_box->right + 1);
    if (std::next(part) != word.parts.end()) region.right = std::min(region.right, std::next(part)->box.left - 1);
    if (!is_straight_stem(word.line, *part, region, word.thickness())) return false;
    if (span_y(box) > height) {
        part->body_box = word.line.ink_within(*part, region).value_or(box);
        part->lower_box = {box.left, region.bottom - 1, box.right, box.bottom};
    }
    return true;
}

void analyse_letter(WordPiece& word, SegmentAt part) {
    const GlyphBox box = part->box;
    const bool hangs_low = span_y(box) > word.line.body_height + word.thickness() / 2;
    const int floor = hangs_low ? word.body_floor(box) : box.bottom;
    GlyphBox seeds = within_neighbour_bounds(word, part);
    seeds.bottom = floor;
    if (seeds.left < seeds.right)
        part->body_box = word.line.flood_fill_extent(*part, seeds, {box.left, box.top, box.right, floor}).value_or(box);
    if (!hangs_low) return;
    part->lower_box = word.line.flood_fill_extent(*part, {box.left, floor - 1, box.right, floor - 1},
                                                  {box.left, floor - 1, box.right, box.bottom});
    if (part->lower_box) part->segment_kind = Lower;
}

// The columns in which a mark meets the head line; nothing when it floats. They are taken above the bar: in its own
// rows every column has ink, and the arch of the sign I would go to the letter under it instead of its stem.
std::optional<GlyphBox> attachment_of(const WordPiece& word, const GlyphBox& mark, int left_limit) {
    std::optional<GlyphBox> foot = mark;
    const int bar_top = word.piece.path_top() + word.thickness() / 2 + 1;
    for (int y = mark.bottom; y > bar_top && foot; --y)
        foot = word.line.ink_within(
            word.piece, {std::max(foot->left - 1, left_limit), y, std::min(foot->right + 1, mark.right), y});
    return foot;
}

// The side to which a mark reaches tells on which side the stem's letter is.
SegmentKind kind_of_marked_stem(const WordPiece& word, SegmentAt stem, const GlyphBox& mark, bool is_connected) {
    const GlyphBox& body = *stem->body_box;
    const int margin = word.thickness() / 4;
    const SegmentAt next = std::next(stem);
    if (next != word.parts.end() &&
        (!is_connected || next->is(Stem) || mark.right < body.right + 5 * word.thickness() / 16))
        return StemMark;
    if (mark.left + margin < body.left && body.right + margin < mark.right) return StemMarkWide;
    return mark.right < body.right + margin ? Stem : StemMarkRight;
}

// The stretches of ink in the lowest row of a mark's foot, from left to right.
std::vector<GlyphBox> runs_in_foot(const WordPiece& word, const GlyphBox& foot) {
    std::vector<GlyphBox> runs;
    for (int x = foot.left; x <= foot.right; ++x) {
        if (!word.line.row_holds(word.piece, foot.bottom, x, x)) continue;
        if (!runs.empty() && runs.back().right + 1 == x)
            runs.back().right = x;
        else
            runs.push_back({x, foot.bottom, x, foot.bottom});
    }
    return runs;
}

// A mark that comes down onto the bar in more than one place, as the arch of the sign I does when its far end touches
// the letter under it, spans that letter's columns too; it still belongs to the stem that one of its feet rises from.
SegmentAt receiver_of(WordPiece& word, const GlyphBox& foot, bool is_connected) {
    const auto stem_under = [&](const GlyphBox& columns, int margin) {
        return std::ranges::find_if(word.parts, [&](const Segment& part) {
            return part.is(Stem) && part.body_box->left - margin <= columns.left &&
                   columns.right <= part.body_box->right + margin;
        });
    };
    if (const SegmentAt stem = stem_under(foot, 0); stem != word.parts.end()) return stem;
    if (const auto runs = is_connected ? runs_in_foot(word, foot) : std::vector<GlyphBox>(); runs.size() > 1)
        for (const GlyphBox& run : runs)
            if (const SegmentAt stem = stem_under(run, word.thickness() / 2); stem != word.parts.end()) return stem;
    return std::ranges::max_element(word.parts, {},
                                    [&](const Segment& part) { return shared_columns(*part.body_box, foot); });
}

void merge_overlapping_bodies(WordPiece& word) {
    for (SegmentAt left = word.parts.begin(); std::next(left) != word.parts.end();) {
        const SegmentAt right = std::next(left);
        const int left_span = span_x(*left->body_box);
        const int right_span = span_x(*right->body_box);
        const int narrower = std::min(left_span, right_span);
        if (narrower / 2 >= left->body_box->right - right->body_box->left || narrower <= 3 * word.thickness()) {
            ++left;
            continue;
        }
        const auto yields = [](SegmentAt stem, SegmentAt letter) {
            return stem->segment_kind < StemMarkWide && letter->segment_kind > StemMarkWide;
        };
        if (yields(left, right) || (!yields(right, left) && right_span > left_span)) std::swap(*left, *right);
        take_part(*left, *right);
        word.parts.erase(right);
    }
}

Segment* taker_of_stem(WordPiece& word, SegmentAt stem) {
    Segment* next = std::next(stem) == word.parts.end() ? nullptr : &*std::next(stem);
    if (next && stem->box.right < next->box.left && span_y(stem->box) < word.line.body_height) return next;
    if (stem != word.parts.begin()) return &*std::prev(stem);
    return word.predecessor && word.predecessor->box.right + 1 >= stem->box.left ? word.predecessor : next;
}

}  // namespace

void analyse_part(WordPiece& word, SegmentAt part) {
    if (analyse_stem(word, part))
        part->segment_kind = Stem;
    else
        analyse_letter(word, part);
    part->box.top = std::max(part->box.top, word.headline_top(part->body_box->left, part->body_box->right));
}

void attach_upper_marks(WordPiece& word) {
    const GlyphBox& box = word.piece.box;
    // The foot of a mark may thicken the head line of a short word in small print, whose bare head line is then too
    // thin to count; marks are sought over the thinner of its and the line's bars, or they would stand below the row.
    const int bar = std::min(word.thickness(), word.line.thickness);
    const int row = word.piece.path_top() + 3 * bar / 2 + 1;
    if (box.top < row + bar / 2) return;

    int previous_right = -1;
    for (int x = box.left; x <= box.right; ++x) {
        // Ink beside the last column's seed is of the mark filled from there, which that column has dealt with: it
        // was taken, or set aside for good, as its right end does not pass itself.
        if (x > box.left && word.holds(x - 1, row)) continue;
        const auto mark =
            word.line.flood_fill_extent(word.piece, {x, row, x, row}, {box.left, box.top, box.right, row - 1});
        if (!mark || mark->top <= row || mark->right <= previous_right) continue;
        const auto foot = attachment_of(word, *mark, std::max(mark->left, previous_right));
        previous_right = mark->right;

        const SegmentAt part = receiver_of(word, foot.value_or(*mark), foot.has_value());
        if (part->is(Stem))
            part->segment_kind = kind_of_marked_stem(word, part, *mark, foot.has_value());
        else if (part->is(Plain) || part->is(Lower))
            part->segment_kind = letter_kind(true, part->is(Lower));
        unite(part->upper_box, mark);
        part->box = united(part->box, *mark);
    }
}

void tile_parts(WordPiece& word) {
    for (SegmentAt left = word.parts.begin(), right = std::next(left); right != word.parts.end(); left = right++) {
        if (left->box.right + 1 >= right->box.left) continue;
        left->box.right = (left->box.right + right->box.left) >> 1;
        right->box.left = left->box.right + 1;
    }
    word.parts.front().box.left = word.piece.box.left;
    word.parts.back().box.right = word.piece.box.right;
}

void settle_parts(WordPiece& word) {
    merge_overlapping_bodies(word);
    for (SegmentAt next = word.parts.begin(); next != word.parts.end();) {
        const SegmentAt stem = next++;
        Segment* taker = stem->is(Stem) || stem->is(StemMark) ? taker_of_stem(word, stem) : nullptr;
        if (!taker) continue;
        word.line.absorb_component(*taker, *stem);
        take_part(*taker, *stem);
        word.parts.erase(stem);
    }
}

}  // namespace pg::ocr::script::devanagari
