/*
 * Takes each run of entries between two boundaries, groups the segments beneath it towards the
 * ideograph width, and puts the groups in place of the entries if they all pass as characters. The
 * rule admits or narrows the run and sets the limits. Entries index the path and segments the
 * line's pieces, so ranges are converted on the way, and the scan index is corrected whenever the
 * path shrinks.
 */
#include "ocr/cjk/line/path_repairs.h"

namespace pg::ocr::cjk {
namespace {

constexpr int kMostGroups = 49;

LayoutRect box_of(const CjkLineContext& line, Range segments) {
    LayoutRect joint = line.segment(segments.first).box;
    for (int index = segments.first + 1; index <= segments.last; ++index)
        joint = joint_box(joint, line.segment(index).box);
    return joint;
}

// A group ends where its width comes within three pixels of an ideograph's, or before it would overshoot.
std::vector<Range> regroup(const CjkLineContext& line, Range segments, bool last_segment_extends) {
    const int target = line.extents.ideograph.width;
    std::vector<Range> groups{{segments.first, segments.first}};
    bool on_target = false;
    for (int index = segments.first + 1; index <= segments.last; ++index) {
        Range& group = groups.back();
        // With a target of 30, joint widths of 20 and 28 extend the group, and 28 puts it on
        // target. A width of 31 still extends it, since a miss of 1 beats the 2 before; 35 begins
        // a new group. Off target, a step from 20 to 40 also begins one.
        const int width = joint_box(line.segment(group.first), line.segment(index)).width();
        const int miss = std::abs(target - width);
        const bool extends = on_target ? miss < std::min(4, std::abs(target - box_of(line, group).width())) ||
                                             (last_segment_extends && index == segments.last)
                                       : miss < 4 || width <= target;
        if (extends)
            group.last = index;
        else
            groups.push_back({index, index});
        // A new group starts off target, even when its one segment already has the right width.
        on_target = extends && (on_target || miss < 4);
    }
    return groups;
}

bool is_stroke(const Glyph& segment) {
    return 2 * segment.width() < segment.height();
}

// As in "1-" or "(.": a stroke, and beside its middle something less than half as high.
bool is_stroke_beside_mark(const Glyph& stroke, const Glyph& mark) {
    const int margin = stroke.height() / 5;
    return is_stroke(stroke) && stroke.height() > 2 * mark.height() && mark.top() < stroke.top() - margin &&
           mark.bottom() > stroke.bottom() + margin;
}

bool could_be_a_character(const CjkLineContext& line, Range group, int widest_tenths) {
    const LayoutRect box = box_of(line, group);
    // With 12 tenths, a box 30 high may be up to 36 wide.
    if (10 * box.width() > widest_tenths * box.height()) return false;
    if (group.size() != 2) return true;
    const Glyph& first = line.segment(group.first);
    const Glyph& second = line.segment(group.last);
    // In a box 32 wide, two strokes count as separate from a step of 5 on, as 8 * 5 > 32.
    const bool strokes_apart = is_stroke(first) && is_stroke(second) && 8 * step_between(first, second) > box.width();
    return !strokes_apart && !is_stroke_beside_mark(first, second) && !is_stroke_beside_mark(second, first);
}

// A group too long for a hypothesis lends its box to the hypothesis over its first six segments.
SegHypothesis& read_group(CjkLineContext& line, Range group) {
    if (group.size() <= kMaxSegmentsPerCharacter) return line.read(group.first, group.last);
    // This changes the hypothesis in place, so afterwards its box covers more than the segments it
    // is looked up by.
    SegHypothesis& longest = line.hypothesis(group.first, group.first + kMaxSegmentsPerCharacter - 1);
    longest.box = box_of(line, group);
    line.classify(longest, line.character_size(), kNoCode);
    return longest;
}

void apply_groups(CjkLineContext& line, Range entries, const std::vector<Range>& groups, const RecutRule& rule) {
    const auto plausible = [&](Range group) { return could_be_a_character(line, group, rule.widest_tenths); };
    // All tests come before the first reading, so a refused regrouping changes neither path nor
    // hypotheses. As groups may not outnumber the entries, the path never grows.
    if (std::ssize(groups) > entries.size() || !std::ranges::all_of(groups, plausible)) return;
    if (groups.size() == 1 && rule.refuses_whole && rule.refuses_whole(groups.front())) return;
    Path characters;
    for (const Range group : groups) characters.push_back(&read_group(line, group));
    line.replace(entries, characters);
}

}  // namespace

void recut_runs(CjkLineContext& line, const RecutRule& rule) {
    if (line.extents.ideograph.width == 0) return;
    int start = 0;
    // The round at `end == length()` closes a run that reaches the end of the line.
    for (int end = 0; end <= line.length(); ++end) {
        if (end < line.length() && !rule.is_boundary(line[end])) continue;
        if (const auto run = end - start >= 2 ? rule.admit({start, end - 1}) : std::nullopt) {
            const auto groups = regroup(line, line.segments_of(run->first, run->last), rule.last_segment_extends);
            if (std::ssize(groups) > kMostGroups) return;
            const int length_before = line.length();
            apply_groups(line, *run, groups, rule);
            // Keeps `end` on the same boundary. If entries 2 to 6 become three, the path loses
            // two, and the boundary at 7 is now at 5.
            end -= length_before - line.length();
        }
        start = end + 1;
    }
}

}  // namespace pg::ocr::cjk
