/*
 * Mends a path that has already been chosen, by searching within suspicious entries again or by
 * joining neighbours that look like pieces of one character. The measure is mostly the line's
 * typical ideograph, and repairs that depend on it do nothing while its width is 0. Some functions
 * change the path themselves, while others only propose a range or a penalty and leave the change
 * to the caller. Joins shorten the path during the loops, so its length is asked for anew at each
 * step.
 */
#include "ocr/cjk/line/path_repairs.h"

#include "ocr/cjk/line/best_path.h"

namespace pg::ocr::cjk {
namespace {

constexpr int kFar = 9999;

bool is_speck(const Glyph& entry) {
    return entry.width() <= 4 && entry.height() <= 4;
}

// Under three tenths of an ideograph both ways: against 30 by 30, at most 8 by 8 pixels.
bool is_mark_sized(const Glyph& entry, const Extent& ideograph) {
    return 10 * entry.width() < 3 * ideograph.width && 10 * entry.height() < 3 * ideograph.height;
}

struct SquareGroup {
    Range entries;
    // The default exceeds the skew of any grown group, so it marks an entry that found no partner.
    int skew = 1000;  // percent by which the width misses the height
};

// Takes neighbours in one direction until the joint box would be 1.2 times as wide as high. Each
// one that fits replaces the group, so the result is the largest allowed, not the squarest met on
// the way. A joint box of 23 by 20 has skew 15; one of 24 by 20 ends the search.
SquareGroup grow_to_square(const CjkLineContext& line, int entry, int direction) {
    SquareGroup group{{entry, entry}};
    for (int other = entry + direction; line.find(other); other += direction) {
        const Range grown{std::min(entry, other), std::max(entry, other)};
        const LayoutRect joint = line.joint_box(grown.first, grown.last);
        if (10 * joint.width() >= 12 * joint.height()) break;
        group = {grown, std::abs(100 - 100 * joint.width() / joint.height())};
    }
    return group;
}

bool complete_an_ideograph(const SegHypothesis* before, const SegHypothesis* after, const Extent& ideograph) {
    if (!before || !after) return false;
    const LayoutRect joint = joint_box(*before, *after);
    // The pieces must nearly touch: for an ideograph 40 wide the step must stay below 4.
    return step_between(*before, *after) < std::max(ideograph.width / 10, 3) &&
           within(joint.width(), ideograph.width, 3) && within(joint.height(), ideograph.height, 3);
}

bool is_flat(const LayoutRect& box) {
    return 10 * box.width() >= 15 * box.height();
}

bool may_be_part_of_a_dash(const CjkLineContext& line, const Glyph& entry, const DashRule& rule) {
    // Without a limit from the rule, half the typical height but at most 10: a typical height of
    // 16 allows 8, one of 30 allows 10.
    const int thickest = rule.thickest.value_or(std::min(static_cast<int>(line.heights.typical * 0.5F), 10));
    const int line_middle = (line.box().top + line.box().bottom) / 2;
    return entry.height() <= thickest && nearer(entry.middle(), line_middle, line.box().bottom);
}

bool join_dash(CjkLineContext& line, Range marks, const DashRule& rule) {
    if (!is_flat(line.joint_box(marks.first, marks.last))) return false;
    const auto pieces = std::span(line.path).subspan(marks.first, marks.size());
    if (rule.needs_a_flat_mark && std::ranges::none_of(pieces, [](const Glyph* mark) { return is_flat(mark->box); }))
        return false;
    // The join fails when the marks hold more than six segments; the path is then unchanged and
    // the caller goes on as if there were no dash.
    const SegHypothesis* dash = line.join(marks.first, marks.last, '-');
    if (dash && dash->width() >= 16) rule.after_joining(marks.first);
    return dash != nullptr;
}

}  // namespace

void resplit_wide_entries(CjkLineContext& line, int full_height, const EntryTest& exempt) {
    const Extent ideograph = line.extents.ideograph;
    if (ideograph.width == 0 || line.length() < 5) return;
    const int letter_height = std::max(line.extents.latin.height, line.extents.digit.height);
    // Halfway between ideographs and letters, so 25 for heights 30 and 20; without a letter
    // height, 5 below the ideograph.
    const int least_height = letter_height != 0 ? (ideograph.height + letter_height) / 2 : ideograph.height - 5;

    for (int i = 0; i < line.length(); ++i) {
        const SegHypothesis& entry = line[i];
        if (entry.single() || is_one_of(entry.code(), "mn") || exempt(entry)) continue;
        if (2 * entry.height() < full_height || 10 * entry.height() > 15 * entry.width()) continue;
        // A single-byte reading over three or more segments may be one letter in pieces, so it is
        // searched again only when at least twice as wide as high.
        const bool broken_letter = is_single_byte(entry.code()) && entry.segments() >= 3;
        if (broken_letter && entry.width() < 2 * entry.height()) continue;
        // Tall enough and not much wider than an ideograph: the entry passes as one character.
        if (entry.height() > least_height && entry.width() < ideograph.width + 5) continue;
        search_within(line, i);
    }
}

void join_fragments(CjkLineContext& line, const std::function<bool(int mark, int neighbour)>& is_punctuation) {
    if (line.extents.ideograph.width == 0) return;
    for (int i = 0; i < line.length(); ++i) {
        if (!is_speck(line[i]) && !is_mark_sized(line[i], line.extents.ideograph)) continue;
        const int before = is_double_byte(line.code(i - 1)) ? step_between(line[i - 1], line[i]) : kFar;
        const int after = is_double_byte(line.code(i + 1)) ? step_between(line[i], line[i + 1]) : kFar;
        // Equal steps give no preference, and this also covers the case where neither neighbour is
        // double-byte and both are kFar.
        if (before == after || std::min(before, after) > 3) continue;
        const int neighbour = before < after ? i - 1 : i + 1;
        // A speck is joined without asking; a larger mark may be punctuation in its own right.
        if (is_speck(line[i]) || !is_punctuation(i, neighbour))
            line.join(std::min(i, neighbour), std::max(i, neighbour));
    }
}

std::optional<Range> squarest_group(const CjkLineContext& line, int entry, bool may_go_left) {
    const SquareGroup left = may_go_left ? grow_to_square(line, entry, -1) : SquareGroup{};
    const SquareGroup right = grow_to_square(line, entry, +1);
    // A side that found no partner, or was not allowed, has skew 1000. When that holds for both,
    // the tie yields nothing.
    if (left.skew == right.skew) return std::nullopt;
    return left.skew < right.skew ? left.entries : right.entries;
}

// The penalty grows with the proportion: with `tenths` at 15, a glyph 15 wide and 30 high passes
// the test as 300 > 225 and costs 600.
int narrowness_penalty(const Glyph& glyph, int tenths) {
    const bool narrow = 10 * glyph.height() > tenths * glyph.width();
    return narrow && !is_single_byte(glyph.code()) ? 300 * glyph.height() / glyph.width() : 0;
}

// Adds entries from `first` until the joint width comes within 4 pixels of an ideograph's, and
// gives up on overshooting, on meeting a full-width entry or on reaching six entries. For a width
// of 30, joint widths of 20 and then 31 stop at the second. A run always has at least two entries.
std::optional<Range> ideograph_sized_run(const CjkLineContext& line, int first) {
    const Extent ideograph = line.extents.ideograph;
    if (is_round_bracket(line.code(first)) || line[first].width() >= ideograph.width) return std::nullopt;
    const int end = std::min(line.length(), first + kMaxSegmentsPerCharacter);
    const auto excess = [&](int last) { return joint_box(line[first], line[last]).width() - ideograph.width; };

    int last = first;
    do {
        if (++last == end || line[last].width() >= ideograph.width || excess(last) > 4) return std::nullopt;
    } while (excess(last) < -4);
    // One more entry is taken if it comes closer still: 27 misses 30 by 3, while 31 misses it by
    // 1.
    if (last + 1 < end && std::abs(excess(last + 1)) < std::abs(excess(last))) ++last;

    const LayoutRect joint = line.joint_box(first, last);
    for (int i = first; i < last; ++i)
        if (step_between(line[i], line[i + 1]) > (joint.width() + 5) / 10) return std::nullopt;
    if (!within(joint.height(), ideograph.height, 4)) return std::nullopt;
    return Range{first, last};
}

void join_half_characters(CjkLineContext& line) {
    const Extent ideograph = line.extents.ideograph;
    for (int i = 0; i < line.length(); ++i) {
        const SegHypothesis& piece = line[i];
        if (!is_single_byte(piece.code()) || is_round_bracket(piece.code())) continue;
        // At most half an ideograph wide and at least twice as high as wide, the shape of a side
        // component misread as a letter or sign.
        if (2 * piece.width() > ideograph.width || piece.height() < 2 * piece.width()) continue;
        if (is_single_byte(line.code(i - 1)) || is_single_byte(line.code(i + 1))) continue;
        if (complete_an_ideograph(line.find(i - 1), &piece, ideograph))
            line.join(i - 1, i);
        else if (complete_an_ideograph(&piece, line.find(i + 1), ideograph))
            line.join(i, i + 1);
    }
}

void join_broken_dashes(CjkLineContext& line, const DashRule& rule) {
    if (line.orientation().quarter_pass() || (!rule.thickest && line.extents.ideograph.width == 0)) return;
    std::optional<int> start;
    bool several_marks = false;
    // The extra turn past the end closes a run that reaches the last entry; without at_line_end
    // such a run is left alone.
    for (int i = 0; i < line.length() + (rule.at_line_end ? 1 : 0); ++i) {
        if (i < line.length() && may_be_part_of_a_dash(line, line[i], rule)) {
            if (start && line[i].right() - line[*start].left() <= rule.longest)
                several_marks = true;
            else
                start = i;
            continue;
        }
        // After a join the entry that ended the run stands right behind the dash and has already
        // failed the test. Marks 3 to 5 ending at 6 become entry 3, the old 6 is now 4, and the
        // loop goes on at 5.
        if (start && several_marks && join_dash(line, {*start, i - 1}, rule)) i = *start + 1;
        start.reset();
        several_marks = false;
    }
}

}  // namespace pg::ocr::cjk
