/*
 * Repairs a path that was cut too finely, by joining neighbouring entries that are pieces of one
 * character. A rule walks the path, picks a group by shape, code and spacing, often reads the
 * group as a whole, and joins it if that reading is good enough. Joining shortens the path, so the
 * loops ask for its length on every turn. Rules that compare with the kanji size need the line's
 * extents to be set first.
 */
#include "ocr/cjk/japanese/japanese_stages.h"

namespace pg::ocr::cjk {
namespace {

constexpr auto kStops = sjis(u"`。");  // the classifier reads 、 as the backquote

// The entries from `i` on that hold three strokes of a height, as 川 has, or a tall piece between two short ones.
std::optional<Range> three_pieces_at(const JapaneseLine& line, int i) {
    const SegHypothesis& a = line[i];
    const SegHypothesis& b = line[i + 1];
    const SegHypothesis& c = line[i + 2];
    // Three single segments, the first slim and the others needles. In a sideways line they may be
    // a 三 on its side, whose last stroke is the longest, so the stroke written last may be at most
    // 4 shorter than the middle one: beside a middle of 20, 16 passes and 15 does not.
    if (a.single() && b.single() && c.single() && a.is_slim() && b.is_needle() && c.is_needle()) {
        const SegHypothesis& last_written = line.orientation().sideways_forward() ? c : a;
        if (!line.orientation().sideways() || last_written.height() + 4 >= b.height()) return Range{i, i + 2};
    }
    // The second entry is either the stem alone, with the right side in the third entry, or stem
    // and right side already joined. In the latter case the range ends one entry earlier.
    if (b.single() ? !b.is_slim() : b.segments() != 2) return std::nullopt;

    const SegHypothesis& stem = line.segment(b.first);
    const int margin = stem.height() / 8;
    const auto is_outreached = [&](const Glyph& side) {
        // The stem must reach past the side at both ends by more than an eighth of its own height:
        // a stem from 0 to 40 needs a side that lies strictly between 5 and 35.
        return side.top() < stem.top() - margin && side.bottom() > stem.bottom() + margin;
    };
    if (!is_outreached(a) || !is_outreached(b.single() ? c : line.segment(b.last))) return std::nullopt;
    return Range{i, b.single() ? i + 2 : i + 1};
}

// These codes are narrow when whole. In a sideways line that also holds for dashes, kanji numerals
// and turned round brackets, which would otherwise be joined to their neighbours.
bool is_never_a_piece(const JapaneseLine& line, Code code) {
    if (is_corner_bracket(code)) return true;
    return line.orientation().sideways() &&
           (code == '-' || is_numeral(code) || code == kTurnedOpener || code == kTurnedCloser);
}

// Whether the entry beside the narrow kanji at `i` is a stroke that has come off it.
bool is_lost_stroke(const JapaneseLine& line, int i, int beside) {
    const SegHypothesis* stroke = line.find(beside);
    if (!stroke || stroke->height() <= 2 * stroke->width()) return false;
    const Code code = stroke->code();
    // Round brackets and digits other than 1 stand for themselves. A 1 stays under suspicion
    // because a loose stroke reads as one.
    const bool is_itself = code == line.opener() || code == line.closer() || (is_digit(code) && code != '1');
    return !is_itself && step_between(line[std::min(i, beside)], line[std::max(i, beside)]) <= 2;
}

// Narrow means higher than 1.2 times the width: at a height of 30, a width of 24 is narrow and 25
// is not. A narrow entry with a doubtful score is suspect whatever its code; below that, the
// listed double-byte codes are excused up to a score of 1700.
bool is_suspiciously_narrow(const SegHypothesis& entry) {
    if (10 * entry.height() <= 12 * entry.width()) return false;
    if (entry.score >= kDoubtfulDistance) return true;
    return is_double_byte(entry.code()) &&
           (entry.score >= 1700 || !contains(sjis(u"りイタトドヒミメリ号卜"), entry.code()));
}

bool reads_better_together(JapaneseLine& line, Range group) {
    const SegHypothesis* whole = line.read_together(group.first, group.last);
    if (!whole) return false;
    int pieces = 0;
    int cost_apart = 0;
    for (int i = group.first; i <= group.last; ++i) {
        // Upright strokes match almost any thin piece, so their good scores would speak unfairly
        // for leaving the group apart. If the group has nothing but strokes, both sides of the
        // comparison are 0 and it is not joined.
        if (is_upright_stroke(line.code(i))) continue;
        ++pieces;
        cost_apart += line[i].score + (is_corner_bracket(line.code(i)) ? 0 : narrowness_penalty(line[i], 13));
    }
    // The whole must cost less than the average piece: against pieces of 500 and 700 it has to
    // stay below 600.
    return (whole->score + narrowness_penalty(*whole, 15)) * pieces < cost_apart;
}

// イト is too wide for the 化 or 仆 that it resembles.
bool is_katakana_ito(const JapaneseLine& line, int i) {
    const LayoutRect pair = line.joint_box(i, i + 1);
    // A pair 20 high must be at least 28 wide, and beside an イ of 13 the ト may be at most 9 wide.
    return line.code(i) == sjis(u'イ') && line.code(i + 1) == sjis(u'ト') &&
           13 * (pair.height() + 1) < 10 * pair.width() && 13 * line[i + 1].width() < 10 * line[i].width();
}

// Plain and voiced kana alternate in the code set, so the ranges take in voiced ones too. A kana
// already read as voiced can therefore still collect a mark that was cut off.
bool takes_voicing_marks(Code code) {
    return in_range(code, sjis(u'か'), sjis(u'ど')) || in_range(code, sjis(u'は'), sjis(u'ぽ')) ||
           in_range(code, sjis(u'カ'), sjis(u'ド')) || in_range(code, sjis(u'ハ'), sjis(u'ポ')) || code == sjis(u'ヴ');
}

bool is_small_and_high(const Glyph& mark, const Glyph& kana) {
    // For a kana from 0 to 40, the mark must be under 20 high with its top above 30.
    return 2 * mark.height() < kana.height() && nearer(mark.top(), kana.top(), kana.middle());
}

bool is_voicing_mark(const JapaneseLine& line, int i, const Glyph& kana) {
    const SegHypothesis* mark = line.find(i);
    // The gap is measured from the entry just before, which for a second mark is the first mark,
    // while size and height are compared with the kana.
    return mark && is_small_and_high(*mark, kana) && step_between(line[i - 1], *mark) <= 5 &&
           10 * mark->width() < 18 * mark->height();
}

void join_marks_after(JapaneseLine& line, int i) {
    const SegHypothesis& kana = line[i];
    const SegHypothesis& next = line[i + 1];
    if (is_voicing_mark(line, i + 1, kana)) {
        // A 。 is the complete semi-voiced ring, so no second mark is sought after it.
        const bool two_marks =
            is_one_of(line.code(i + 2), ",.`") && next.code() != sjis(u'。') && is_voicing_mark(line, i + 2, kana);
        line.join(i, two_marks ? i + 2 : i + 1);
    } else if (kana.code() == sjis(u'カ') && nearer(next.bottom(), kana.middle(), kana.bottom()) &&
               10 * (next.right() - kana.left()) < 12 * kana.height()) {
        // Reached by a piece that failed the test for a mark, for example by its size. For a カ
        // from 0 to 40, its bottom must be above 10 and its right edge less than 48 from the left
        // edge of カ.
        line.join(i, i + 1);
    }
}

bool is_well_formed_i(const JapaneseLine& line, const SegHypothesis& entry) {
    const SegHypothesis& first = line.segment(entry.first);
    const SegHypothesis& second = line.segment(entry.last);
    // The left stroke is at least 5 higher than the right one and ends at least 3 lower.
    return entry.code() == sjis(u'い') && entry.segments() == 2 && first.height() >= second.height() + 5 &&
           second.bottom() >= first.bottom() + 3;
}

// Entries that pass bound the runs that JocrRuleRecutRuns cuts again, so a wrong yes protects a
// bad cut and a wrong no exposes a good character.
bool fits_its_place(const JapaneseLine& line, const SegHypothesis& entry) {
    const Code code = entry.code();
    const int kanji_width = line.extents.ideograph.width;
    if (line.orientation().sideways() && is_numeral(code) && entry.width() <= kanji_width + 3) return true;
    if (code == 'm') return 12 * entry.width() >= 10 * entry.height();
    if (!is_double_byte(code))
        return is_round_bracket(code) || (is_letter_or_digit(code) && !is_one_of(code, "1IJijl"));
    // A confident kana is accepted at any width. Other double-byte readings must come within 3 of
    // the kanji width, be one wide segment, or have a shape that is known to vary.
    if (entry.confident() && (!is_beyond_kana(code) || code == sjis(u'卜'))) return true;
    return within(entry.width(), kanji_width, 3) || (entry.single() && entry.width() > kanji_width) || is_eight(code) ||
           is_well_formed_i(line, entry);
}

bool is_middle_dot_beside(const Glyph& dot, const Glyph& neighbour, int step) {
    const int quarter = neighbour.height() / 4;
    // Beside a neighbour from 0 to 40, the dot has to lie between 10 and 30, be more than 4 high
    // and stand more than 3 away.
    return dot.code() == '.' && dot.height() > 4 && step > 3 && dot.top() <= neighbour.top() - quarter &&
           dot.bottom() >= neighbour.bottom() + quarter;
}

std::optional<Range> run_to_recut(const JapaneseLine& line, Range run) {
    if (is_single_byte(line.code(run.first - 1)) || is_single_byte(line.code(run.last + 1))) return std::nullopt;
    const auto step_after = [&](int i) { return step_between(line[i], line[i + 1]); };
    // A middle dot at either end is a character of its own and is left out. Both ends are tested
    // on the original run, and fewer than two remaining entries leave nothing to cut anew.
    Range kept = run;
    if (is_middle_dot_beside(line[run.first], line[run.first + 1], step_after(run.first))) ++kept.first;
    if (is_middle_dot_beside(line[run.last], line[run.last - 1], step_after(run.last - 1))) --kept.last;
    return kept.size() >= 2 ? std::optional(kept) : std::nullopt;
}

bool is_byte_mark(Code code) {
    return is_single_byte(code) && !is_letter_or_digit(code);
}

// Marks that were read well are suspect only in a row that no text would have.
bool begins_unlikely_marks(const JapaneseLine& line, int i) {
    const Code first = line.code(i);
    const Code second = line.code(i + 1);
    const Code third = line.code(i + 2);
    if (!is_byte_mark(first) || !is_single_byte(second)) return false;
    if (is_one_of(first, "[{") && is_double_byte(third)) return true;
    // Repeated stops, question marks and exclamation marks are ordinary, as is a mark after a
    // closing bracket or before an opening one. So ",." is unlikely, but ".." is not.
    if (is_byte_mark(second)) return !(first == second && is_one_of(first, ".?!")) && first != ')' && second != '(';
    return is_byte_mark(third) && third != ')';
}

Range single_bytes_around(const JapaneseLine& line, int i) {
    const Extent kanji = line.extents.ideograph;
    const auto span = [&](int first, int last) { return line[last].right() - line[first].left(); };
    // The run grows to the left first and then to the right from its new edge. With kanji 40 wide
    // it may span 40 on the left pass and 44 on the right one.
    Range run{i, i};
    while (is_single_byte(line.code(run.first - 1)) && span(run.first - 1, i) <= kanji.width) --run.first;
    while (is_single_byte(line.code(run.last + 1)) && span(run.first, run.last + 1) <= kanji.width + 4) ++run.last;
    // An entry that found no single-byte company may still take the one before it, whatever its
    // code, if the pair stays less than 3 over the kanji size both ways.
    if (run.size() == 1 && i > 0 && span(i - 1, i) < kanji.width + 3 &&
        line.joint_box(i - 1, i).span_y() < kanji.height + 3)
        --run.first;
    return run;
}

// ")。" reads as a poor し. Answers true when that is the case, with the full stop put together.
bool mend_stop_after_bracket(JapaneseLine& line, Range run) {
    const SegHypothesis& bracket = line[run.first];
    SegHypothesis& stop = *line.read_together(run.first + 1, run.last);
    const bool small = static_cast<float>(2 * std::max(stop.width(), stop.height())) < line.pitch;
    // The stop has to be small both ways and start below the middle of the bracket; otherwise the
    // caller goes on to join the whole run.
    if (!small || 2 * stop.bottom() >= bracket.top() + bracket.bottom()) return false;
    if (stop.distance() > kDoubtfulDistance) line.place(stop, sjis(u'。'));
    line.join(run.first + 1, run.last);
    return true;
}

void join_marks(JapaneseLine& line, Range run) {
    const SegHypothesis* whole = line.read_together(run.first, run.last);
    if (!whole) return;
    // Two marks more than 7 apart can look like one long slanted stroke or a corner bracket when
    // read together, so such a reading is not believed.
    if (contains(sjis(u"/ノ」"), whole->code()) && run.size() == 2 && step_between(line[run.first], line[run.last]) > 7)
        return;
    if (contains(sjis(u"しL"), whole->code()) && whole->distance() > kDoubtfulDistance && line.code(run.first) == ')' &&
        mend_stop_after_bracket(line, run))
        return;
    line.join(run.first, run.last);
}

}  // namespace

void JocrRuleThreePieces(JapaneseLine& line) {
    for (int i = 0; i + 2 < line.length(); ++i) {
        const std::optional<Range> pieces = three_pieces_at(line, i);
        if (!pieces) continue;
        const LayoutRect joint = line.joint_box(pieces->first, pieces->last);
        // A group 30 high is passed over from a width of 36 on, before any time is spent on
        // reading it.
        if (10 * joint.width() >= 12 * joint.height()) continue;
        const SegHypothesis* whole = line.read_together(pieces->first, pieces->last);
        if (whole && whole->confident()) line.join(pieces->first, pieces->last);
    }
}

void JocrRuleFragments(JapaneseLine& line) {
    join_fragments(line, [&](int mark, int /*neighbour*/) { return contains(kStops, line.code(mark)); });
}

void JocrRuleNarrowJoins(JapaneseLine& line) {
    const Extent kanji = line.extents.ideograph;
    if (kanji.width == 0) return;
    for (int i = 0; i < line.length(); ++i) {
        const SegHypothesis& entry = line[i];
        if (is_never_a_piece(line, entry.code())) continue;
        // A kanji narrower than usual but more than half the usual height has probably lost a
        // part. With a loose stroke beside it the group is joined without comparing scores, unlike
        // a merely narrow entry, which must read better together.
        const bool narrow_kanji =
            is_beyond_kana(entry.code()) && entry.width() < kanji.width && 2 * entry.height() > kanji.height;
        const bool stroke_before = narrow_kanji && is_lost_stroke(line, i, i - 1);
        if (stroke_before || (narrow_kanji && is_lost_stroke(line, i, i + 1))) {
            if (const auto group = squarest_group(line, i, stroke_before)) line.join(group->first, group->last);
        } else if (is_suspiciously_narrow(entry)) {
            const auto group = squarest_group(line, i);
            if (group && reads_better_together(line, *group)) line.join(group->first, group->last);
        }
    }
}

// Limited to the end of a longer line that is turned forward. With kanji 40 wide, two pieces that
// are both higher than wide and at most 2 apart are joined up to a joint width of 44.
void JocrRuleLastPair(JapaneseLine& line) {
    if (!line.orientation().sideways_forward() || line.length() < 8 || line.extents.ideograph.width == 0) return;
    const int last = line.length() - 1;
    const auto is_narrow = [&](int i) { return line[i].width() < line[i].height(); };
    if (step_between(line[last - 1], line[last]) <= 2 && is_narrow(last - 1) && is_narrow(last) &&
        line.joint_box(last - 1, last).width() < line.extents.ideograph.width + 5)
        line.join(last - 1, last);
}

void JocrRuleDashes(JapaneseLine& line) {
    // At a pitch of 40 the longest dash is 51. The kanji 一 is placed at rank 1 as an alternative,
    // not at the front.
    join_broken_dashes(line, {.longest = static_cast<int>(line.pitch * 1.3) - 1,
                              .at_line_end = true,
                              .needs_a_flat_mark = true,
                              .after_joining = [&](int i) { line.place(line[i], sjis(u'一'), 1); }});
}

void JocrRuleWidthJoins(JapaneseLine& line) {
    for (int i = 0; i + 1 < line.length(); ++i) {
        // Stops stay separate although they would fit into the width of a kanji beside a narrow
        // neighbour, and イト stays two kana.
        if (contains(kStops, line.code(i)) || contains(kStops, line.code(i + 1)) || is_katakana_ito(line, i)) continue;
        const auto run = ideograph_sized_run(line, i);
        // Just the two ends of the run must be double-byte; entries between them are not checked.
        if (run && is_double_byte(line.code(i)) && is_double_byte(line.code(run->last))) line.join(i, run->last);
    }
}

void JocrRuleHalfJoins(JapaneseLine& line) {
    if (line.extents.ideograph.width == 0) return;
    join_half_characters(line);
    // The bounds keep the first and last entries of the line out of these pairs. Pieces at
    // distances 600 and 800 are joined if the whole reads below 700.
    for (int i = 1; i + 2 < line.length(); ++i) {
        if (!is_single_byte(line.code(i)) || !is_single_byte(line.code(i + 1))) continue;
        const LayoutRect pair = line.joint_box(i, i + 1);
        const SegHypothesis* whole = 10 * pair.width() <= 12 * pair.height() ? line.read_together(i, i + 1) : nullptr;
        if (whole && 2 * whole->distance() < line[i].distance() + line[i + 1].distance()) line.join(i, i + 1);
    }
}

void JocrRuleVoicedMarks(JapaneseLine& line) {
    for (int i = 0; i < line.length(); ++i) {
        if (!takes_voicing_marks(line.code(i))) continue;
        if (line.orientation().upright() && i + 1 < line.length()) {
            // In an upright line the marks at the upper right follow the kana on the path; in a
            // line turned forward they come before it.
            join_marks_after(line, i);
        } else if (line.orientation().sideways_forward() && is_one_of(line.code(i - 1), ",.")) {
            if (is_small_and_high(line[i - 1], line[i]) && step_between(line[i - 1], line[i]) <= 5) line.join(i - 1, i);
        }
    }
}

void JocrRuleRecutRuns(JapaneseLine& line) {
    // Two entries at least 7 apart that together read as a slanted stroke are two marks, so the
    // new cut may not merge them into one.
    const auto is_two_marks_far_apart = [&](Range group) {
        return group.size() == 2 && line.gap_after(group.first) >= 7 &&
               contains(sjis(u"/ノ"), line.read(group.first, group.last).code());
    };
    recut_runs(line, {.is_boundary = [&](const SegHypothesis& entry) { return fits_its_place(line, entry); },
                      .admit = [&](Range run) { return run_to_recut(line, run); },
                      .widest_tenths = 12,
                      .last_segment_extends = true,
                      .refuses_whole = is_two_marks_far_apart});
}

void JocrRuleMarkRuns(JapaneseLine& line) {
    if (!line.orientation().upright()) return;
    for (int i = 0; i < line.length(); ++i) {
        const SegHypothesis& entry = line[i];
        if (!is_single_byte(entry.code()) || entry.width() >= line.extents.ideograph.width) continue;
        // A doubtful entry is tried in any surroundings. One that was read well is left alone
        // unless the codes after it make an unlikely row.
        if (entry.distance() <= kDoubtfulDistance && !begins_unlikely_marks(line, i)) continue;
        if (const Range run = single_bytes_around(line, i); run.size() > 1) join_marks(line, run);
    }
}

}  // namespace pg::ocr::cjk
