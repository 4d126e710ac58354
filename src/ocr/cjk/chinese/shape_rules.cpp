/*
 * Mends a segmented line of Chinese print by joining, re-splitting and re-reading its entries. The
 * rules work on the line in place, so each one sees the entries as the rule before it left them.
 * CocrRuleClassExtents stores the typical ideograph in line.extents, and the rules that compare
 * against an ideograph's size need it to have run first. Box proportions and gaps propose a join;
 * for stroke runs, fragments and narrow pieces a trial reading of the pieces as one then helps to
 * decide. Many ratios are tested as integer products, so a bound of 1.2 appears as 10 against 12.
 */
#include "ocr/cjk/chinese/chinese_stages.h"
#include "ocr/cjk/line/class_extents.h"

namespace pg::ocr::cjk {
namespace {

// Consulted for sideways lines only, where a numeral is neither taken for a narrow piece nor held
// to the ideograph width.
constexpr HanziList kNumerals = u"一二三四五六七八九";

int typical_value(const std::vector<int>& values) {
    std::vector<SizeSample> samples;
    for (const int value : values) samples.push_back({value});
    return static_cast<int>(robust_typical_size(samples, kTinyChineseExtent).typical);
}

// Width and height are settled independently, so the pair need not be the box of any one sample.
Extent typical_extent(const ExtentSamples& samples) {
    return {typical_value(samples.widths), typical_value(samples.heights)};
}

// Strictly more than twice as tall as wide: at 5 wide, 11 tall is a stroke and 10 is not.
bool is_stroke(const Glyph& entry) {
    return entry.height() > 2 * entry.width();
}

bool is_narrow_by_nature(const ChineseLine& line, Code code) {
    if (line.orientation().sideways_forward()) return line.is(code, {u"︵︶", u"︵⌒︶"});
    return line.is(code, {u"()", u"()《》"});
}

// The height test also guards the division. A joint box of 30 by 33 gives 90, which is 10 off
// square and passes; 30 by 40 gives 75, which is 25 off and fails.
bool make_a_square(const Glyph& first, const Glyph& second) {
    const LayoutRect joint = joint_box(first, second);
    return joint.span_y() > 0 && within(100 * joint.width() / joint.span_y(), 100, 19);
}

// The entries from the stroke run's own start back to what still fits into one ideograph.
int start_of_river(const ChineseLine& line, Range strokes) {
    const int width = line.extents.ideograph.width;
    // The loop stops on the first entry that overshoots the ideograph width, or on entry 0. That
    // entry stays in the run unless it is wider than half an ideograph: at width 30, one of 15
    // stays and one of 16 is left out.
    int start = strokes.first;
    while (start > 0 && line[strokes.last].right() - line[start].left() <= width) --start;
    return 2 * line[start].width() > width ? start + 1 : start;
}

// The joint reading is only a trial; the line changes when that reading is among the wanted
// characters, and is otherwise left as it was.
void join_if_it_reads(ChineseLine& line, Range entries, const HanziList& characters) {
    const Code code = code_of(line.read_together(entries.first, entries.last));
    if (line.is(code, characters)) line.join(entries.first, entries.last, code);
}

// Needs strokes.first to be at least 1, because the 小 case takes in the entry before the run.
// CocrRuleStrokeRuns ensures this by starting its scan at 1. A tall, thin last stroke suggests
// 川-like endings; otherwise two strokes, the second under two thirds of the first and level with
// the entry before them, suggest 小.
void join_strokes(ChineseLine& line, Range strokes) {
    const SegHypothesis& last = line[strokes.last];
    if (last.height() > 3 * last.width() && !is_round_bracket(last.code())) {
        const Range river{start_of_river(line, strokes), strokes.last};
        if (river.size() <= 5) join_if_it_reads(line, river, u"圳州洲");
    } else if (strokes.size() == 2 && 3 * last.height() < 2 * line[strokes.first].height() &&
               within(last.height(), line[strokes.first - 1].height(), 4)) {
        join_if_it_reads(line, {strokes.first - 1, strokes.last}, u"小");
    }
}

bool may_be_a_narrow_piece(const ChineseLine& line, int i) {
    const SegHypothesis& entry = line[i];
    if (line.orientation().sideways() && (line.is(entry.code(), u"-︶") || line.is(entry.code(), kNumerals)))
        return false;
    // A tiny box counts as a piece only with a neighbour at most 3 away; alone it is more likely a
    // speck or a mark.
    const bool is_close = (i > 0 && step_between(line[i - 1], entry) <= 3) ||
                          (i + 1 < line.length() && step_between(entry, line[i + 1]) <= 3);
    if (entry.width() <= 4 && entry.height() <= 4 && !is_close) return false;
    const bool good_latin = is_single_byte(entry.code()) && entry.score < kDoubtfulDistance;
    // A confident single-byte reading keeps a narrow letter or digit from being drawn into an
    // ideograph.
    return 10 * entry.height() > 12 * entry.width() && !good_latin;
}

int cost_as_one_character(const SegHypothesis& whole, int ideograph_width) {
    // A narrowness penalty settles the cost at once. Otherwise a double-byte reading over 1.2
    // ideographs wide pays by its proportions: 40 by 30 against an ideograph width of 30 adds 300
    // * 40 / 30 = 400.
    if (const int penalty = narrowness_penalty(whole, 15)) return whole.score + penalty;
    const bool too_wide = ideograph_width > 0 && 10 * whole.width() > 12 * ideograph_width;
    return whole.score + (too_wide && !is_single_byte(whole.code()) ? 300 * whole.width() / whole.height() : 0);
}

// Decides which entries bound a run in CocrRuleRecutRuns. Thin letters and the digit 1 never
// qualify, since they may equally be strokes of a broken character.
bool fits_its_place(const ChineseLine& line, const SegHypothesis& entry) {
    const Code code = entry.code();
    const Extent ideograph = line.extents.ideograph;
    if (is_double_byte(code)) {
        return within(entry.width(), ideograph.width, 3) || (entry.single() && entry.width() > ideograph.width) ||
               line.is(code, {u"“”", u"“”《》"}) || (line.orientation().sideways() && line.is(code, kNumerals));
    }
    if (is_latin_letter(code))
        return !is_one_of(code, "IJijl") && 15 * entry.width() >= 10 * entry.height() &&
               2 * entry.height() > ideograph.height;
    return is_one_of(code, "023456789()\"");
}

}  // namespace

void CocrRuleClassExtents(ChineseLine& line) {
    const ClassSamples samples =
        sample_classes(line, std::min(line.box().height() / 2, static_cast<int>(line.pitch / 2)));
    measure_alphanumerics(line.extents, samples, line.orientation().sideways_forward(), typical_extent);

    ExtentSamples single, joined;
    for (const SegHypothesis* entry : samples.double_byte) (entry->single() ? single : joined).add(*entry);
    Extent& ideograph = line.extents.ideograph;
    // The single entries are measured first because the comparison below weighs them against the
    // joined ones; joined entries also serve when there are no single ones.
    ideograph = typical_extent(single);
    if (!joined.empty() && (single.empty() || joined_ideographs_measure_better(ideograph, typical_extent(joined))))
        ideograph = typical_extent(joined);
}

void CocrRuleNarrowHalves(ChineseLine& line) {
    constexpr int kUnrelated = 1000;
    for (int i = 0; i < line.length(); ++i) {
        const SegHypothesis& half = line[i];
        if (is_narrow_by_nature(line, half.code()) || !is_stroke(half)) continue;
        if (static_cast<float>(3 * half.height()) < 2 * line.pitch) continue;
        const auto is_other_half = [&](int other) {
            // The neighbour's code is asked for even one place before or past the line, and must
            // not be double-byte there, because line[other] is read next.
            return is_double_byte(line.code(other)) && within(line[other].height(), half.height(), 4);
        };
        const int before = is_other_half(i - 1) ? step_between(line[i - 1], half) : kUnrelated;
        const int after = is_other_half(i + 1) ? step_between(half, line[i + 1]) : kUnrelated;
        // Only the strictly nearer neighbour is tried, so a half with equal gaps on both sides
        // stays alone. After a join to the left the next entry has moved into place i, and --i
        // keeps the loop from skipping it.
        if (before < after && before <= 4) {
            if (make_a_square(line[i - 1], half) && line.join(i - 1, i)) --i;
        } else if (after < before && after <= 4) {
            if (make_a_square(half, line[i + 1])) line.join(i, i + 1);
        }
    }
}

void CocrRuleResplitWide(ChineseLine& line) {
    resplit_wide_entries(line, line.extents.ideograph.height, [&](const SegHypothesis& entry) {
        // The predicate takes 心 only below twice its height: at 30 tall, 59 wide is taken and 60
        // is not.
        return line.is(entry.code(), {u"", u"门"}) ||
               (line.is(entry.code(), u"心") && entry.width() < 2 * entry.height());
    });
}

void CocrRuleStrokeRuns(ChineseLine& line) {
    const Extent ideograph = line.extents.ideograph;
    if (ideograph.width == 0) return;
    std::optional<int> start;
    for (int i = 1; i < line.length(); ++i) {
        const SegHypothesis& entry = line[i];
        if (is_stroke(entry)) {
            // Only a stroke over half an ideograph tall opens a run, but shorter ones may continue
            // it.
            if (!start && 2 * entry.height() > ideograph.height && entry.code() != ':') start = i;
            continue;
        }
        // A small entry that is no stroke does not end the run unless it is the last of the line,
        // in which case it belongs to the run. A full-size entry ends the run and stays outside
        // it.
        const bool full_size = 3 * entry.height() > 2 * ideograph.height;
        if (!start || (!full_size && i + 1 < line.length())) continue;
        const Range strokes{*start, full_size ? i - 1 : i};
        // Cleared before the checks, so a run that is turned down is not carried into the next
        // one.
        start.reset();
        if (strokes.size() < 2 || (full_size && !is_double_byte(entry.code()))) continue;
        const int length_before = line.length();
        join_strokes(line, strokes);
        // Keeps i on the same closing entry after a join. With i at 6 and three entries joined
        // into one, the line loses two and i becomes 4.
        i -= length_before - line.length();
    }
}

// Small or vertical print sets its punctuation as close as a character's own dots, but only those improve its reading.
void CocrRuleFragments(ChineseLine& line) {
    join_fragments(line, [&](int mark, int neighbour) {
        if (!line.is(line.code(mark), u"、。，,`") || !line[mark].confident()) return false;
        const SegHypothesis* joined = line.read_together(std::min(mark, neighbour), std::max(mark, neighbour));
        // A missing or worse joint reading speaks for the mark standing alone; an equal distance
        // does not.
        return !joined || joined->distance() > line[neighbour].distance();
    });
}

void CocrRuleNarrowJoins(ChineseLine& line) {
    const Extent ideograph = line.extents.ideograph;
    // Squareness guides the grouping, so it is used only where the typical ideograph is itself
    // within 1.2 of square. An unmeasured 0 by 0 passes, and the width test in the cost is then
    // skipped.
    if (10 * ideograph.height > 12 * ideograph.width || 10 * ideograph.width > 12 * ideograph.height) return;
    for (int i = 0; i < line.length(); ++i) {
        const auto group = may_be_a_narrow_piece(line, i) ? squarest_group(line, i) : std::nullopt;
        const SegHypothesis* whole = group ? line.read_together(group->first, group->last) : nullptr;
        if (!whole) continue;
        int pieces = 0;
        int cost_apart = 0;
        for (int member = group->first; member <= group->last; ++member) {
            // A 1 or l is often a stroke misread with a good score, so it counts neither as a
            // piece nor in the cost. A group of nothing else gives 0 < 0 and is not joined.
            if (is_one_of(line.code(member), "1l")) continue;
            ++pieces;
            cost_apart += line[member].score + narrowness_penalty(line[member], 13);
        }
        // Compares the whole with the average piece: 1200 against pieces of 1100 and 1500 gives
        // 2400 < 2600 and joins. A tie stays apart.
        if (cost_as_one_character(*whole, ideograph.width) * pieces < cost_apart) line.join(group->first, group->last);
    }
}

void CocrRuleDashes(ChineseLine& line) {
    const int width = line.extents.ideograph.width;
    // A joined dash becomes 一 when it is about as wide as an ideograph or has a double-byte
    // neighbour on either side.
    const auto read_as_one = [&](int i) {
        if (within(line[i].width(), width, 3) || is_double_byte(line.code(i - 1)) || is_double_byte(line.code(i + 1)))
            line.place(line[i], line.script().code(u'一'));
    };
    // With a pitch of 25 the bound is 32 for ideographs 24 wide, and 33 for those 30 wide.
    join_broken_dashes(
        line, {.longest = std::max(static_cast<int>(line.pitch * 1.3), width + 3), .after_joining = read_as_one});
}

void CocrRuleWidthJoins(ChineseLine& line) {
    for (int i = 0; i + 1 < line.length(); ++i)
        if (const auto run = ideograph_sized_run(line, i)) line.join(run->first, run->last);
}

// A line no wider than 1.2 times its height is taken as one character: 36 by 30 is joined, 37 by
// 30 is not.
void CocrRuleWholeLine(ChineseLine& line) {
    if (line.extents.ideograph.width != 0 && 10 * line.box().width() <= 12 * line.box().height() && line.length() > 1)
        line.join(0, line.length() - 1);
}

void CocrRuleRecutRuns(ChineseLine& line) {
    const auto may_flank = [](Code code) { return !is_single_byte(code) || is_round_bracket(code); };
    // One letter or digit beside the run is enough to turn it down, which keeps the recut out of
    // Latin text.
    const auto admit = [&](Range run) {
        const bool flanked = may_flank(line.code(run.first - 1)) && may_flank(line.code(run.last + 1));
        return flanked ? std::optional(run) : std::nullopt;
    };
    recut_runs(line, {.is_boundary = [&](const SegHypothesis& entry) { return fits_its_place(line, entry); },
                      .admit = admit,
                      .widest_tenths = 15});
}

}  // namespace pg::ocr::cjk
