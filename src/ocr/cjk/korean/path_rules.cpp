/*
 * Repairs the path of a Korean line by rules about codes, sizes and gaps. The passes run one after
 * another on the same path, joining, splitting and renaming its entries, so each sees what the
 * earlier ones left. Brackets are paired before the kinds of character are measured, and the
 * syllable size measured then guides the splitting of wide entries and the joining of narrow ones.
 * A join or split shifts the entries after it, which is why several loops adjust their index or
 * stay in place.
 */
#include <array>

#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/korean/korean_stages.h"
#include "ocr/cjk/korean/syllable_tables.h"
#include "ocr/cjk/line/class_extents.h"
#include "ocr/cjk/line/path_repairs.h"

namespace pg::ocr::cjk {
namespace {

// Stands for the step to a neighbour that is no partner. It must exceed the largest step
// join_halves accepts, which is 4.
constexpr int kFar = 1000;

struct Brackets {
    Code open;
    Code close;
};

Brackets brackets_of(const KoreanLine& line) {
    return line.orientation().sideways_forward() ? Brackets{kColumnOpener, kColumnCloser} : Brackets{'(', ')'};
}

// Looks back from entry `from` to the one after `stop` for a bracket that has been joined to its neighbour.
bool free_hidden_bracket(KoreanLine& line, Code bracket, int from, int stop, int most_segments) {
    const auto is_the_bracket = [&](const SegHypothesis& piece) {
        return piece.code() == bracket && reads_well(piece);
    };
    // The nearest entry is tried first, and the first success ends the search. Rings are passed
    // over because their two sides resemble a pair of brackets; pair_brackets itself turns an
    // opener directly followed by a closer into '0'.
    for (int i = from; i > stop; --i)
        if (!is_ring(line.code(i)) && line[i].segments() <= most_segments && line.split_if_it_holds(i, is_the_bracket))
            return true;
    return false;
}

void pair_brackets(KoreanLine& line) {
    constexpr int kNone = -1;
    const auto [open, close] = brackets_of(line);
    int unmatched = kNone;
    int searched = kNone;
    for (int i = 0; i < line.length(); ++i) {
        if (line.code(i) == open && line.code(i + 1) == close) {
            line.join(i, i + 1, '0');
        } else if (line.code(i) == open) {
            // A second opener means that the closer of the first was missed. If a split frees it,
            // this opener moves to i + 1, where the loop meets it again; that search is empty,
            // since it would start at unmatched itself, and unmatched is then set right.
            if (unmatched != kNone) free_hidden_bracket(line, close, i - 1, unmatched, 2);
            unmatched = i;
        } else if (line.code(i) == close) {
            if (unmatched == kNone && free_hidden_bracket(line, open, i - 1, searched, 2)) --i;
            unmatched = kNone;
            // A later closer without an opener looks back no further than this one. The initial -1
            // lets the first search reach entry 0.
            searched = i;
        }
    }
    // An opener still waiting at the end of the line has its closer sought in entries of up to
    // three segments, one more than above.
    if (unmatched != kNone) free_hidden_bracket(line, close, line.length() - 1, unmatched, 3);
}

Extent typical_extent(const ExtentSamples& samples) {
    return {static_cast<int>(plain_typical_size(samples.widths, 5, TinyValues::Deducted).typical),
            static_cast<int>(plain_typical_size(samples.heights, 0, TinyValues::Deducted).typical)};
}

void measure_kinds(KoreanLine& line) {
    const ClassSamples samples = sample_classes(line, std::min(line.box().height(), line.character_size()) / 2);
    measure_alphanumerics(line.extents, samples, line.orientation().sideways_forward(), typical_extent);

    // Syllables of one segment are the better measure, as a wrong join would distort the size.
    // Joined ones stand in when there are no others or when they measure better. Curly quotes are
    // double-byte but far smaller than a syllable, so they are left out.
    ExtentSamples single, joined;
    for (const SegHypothesis* entry : samples.double_byte)
        if (!is_curly_quote(entry->code())) (entry->single() ? single : joined).add(*entry);
    // A reference into the line, so the assignment below changes the extents that later passes
    // read.
    Extent& syllable = line.extents.ideograph = typical_extent(single);
    if (!joined.empty() && (single.empty() || joined_ideographs_measure_better(syllable, typical_extent(joined))))
        syllable = typical_extent(joined);
}

// A narrow piece as high as the syllable close beside it, with which it makes a square.
void join_halves(KoreanLine& line) {
    const auto [open, close] = brackets_of(line);
    for (int i = 0; i < line.length(); ++i) {
        const SegHypothesis& piece = line[i];
        if (piece.code() == open || piece.code() == close) continue;
        // At a pitch of 30 the piece must be at least 20 high, and a piece of 20 may be at most 9
        // wide.
        if (static_cast<float>(3 * piece.height()) < 2 * line.pitch || piece.height() <= 2 * piece.width()) continue;
        const auto is_partner = [&](int other) {
            return is_double_byte(line.code(other)) && within(line[other].height(), piece.height(), 4);
        };
        const int before = is_partner(i - 1) ? step_between(line[i - 1], piece) : kFar;
        const int after = is_partner(i + 1) ? step_between(piece, line[i + 1]) : kFar;
        // Equal steps give no reason to prefer a side. This also covers a piece without any
        // partner, where both are kFar.
        if (before == after || std::min(before, after) > 4) continue;

        const int first = before < after ? i - 1 : i;
        const LayoutRect joint = line.joint_box(first, first + 1);
        // The width must come close to the height: 27 by 30 gives 90 and passes, 20 by 30 gives 66
        // and does not. After a join with the previous entry, the index steps back so that the
        // entry which moved into this place is not skipped.
        if (within(100 * joint.width() / std::max(joint.span_y(), 1), 100, 19) && line.join(first, first + 1))
            i = first;
    }
}

bool is_isolated_speck(const KoreanLine& line, int i) {
    return line[i].width() <= 4 && line[i].height() <= 4 &&
           (!line.find(i - 1) || step_between(line[i - 1], line[i]) >= 4) &&
           (!line.find(i + 1) || step_between(line[i], line[i + 1]) >= 4);
}

bool is_suspiciously_narrow(const KoreanLine& line, int i) {
    const SegHypothesis& entry = line[i];
    const Code code = entry.code();
    const bool flat_by_nature = code == '-' || code == kColumnCloser || contains(ksc(u"一二三四五六七八九"), code);
    if ((line.orientation().sideways() && flat_by_nature) || is_isolated_speck(line, i)) return false;
    const bool narrow_by_nature = is_single_byte(code) || is_curly_quote(code);
    // At a height of 20, a width of 16 is narrow and 17 is not. Letters, digits and curly quotes
    // are excused while they score below 1850; a narrow double-byte entry is suspicious however
    // well it scores.
    return 10 * entry.height() > 12 * entry.width() && !(narrow_by_nature && entry.score < kDoubtfulKoreanDistance);
}

bool reads_better_together(KoreanLine& line, Range group) {
    int sum = 0;
    int counted = 0;
    for (int i = group.first; i <= group.last; ++i) {
        // Any stroke or dot reads well as one of these, so their scores say nothing.
        if (is_curly_quote(line.code(i)) || is_one_of(line.code(i), "\"',1l")) continue;
        sum += line[i].score + narrowness_penalty(line[i], 13);
        ++counted;
    }
    const SegHypothesis* joined = line.read_together(group.first, group.last);
    if (!joined) return false;
    int penalty = narrowness_penalty(*joined, 15);
    const int full_width = line.extents.ideograph.width;
    // A joint that is too wide for one syllable pays as well. With syllables 20 wide, a joint of
    // 26 by 20 pays 300 * 26 / 20 = 390.
    if (penalty == 0 && is_double_byte(joined->code()) && full_width > 0 && 10 * joined->width() > 12 * full_width)
        penalty = 300 * joined->width() / joined->height();
    // Compares the joint with the mean of the counted entries, without dividing. Entries of 1500
    // and 1900 give 3400, so a joint of 1600 wins with 3200. When nothing was counted, both sides
    // are 0 and the group stays apart.
    return (joined->score + penalty) * counted < sum;
}

void join_narrow_entries(KoreanLine& line) {
    const Extent syllable = line.extents.ideograph;
    // Narrowness tells little in print whose syllables are themselves more than a fifth longer one
    // way than the other.
    if (10 * syllable.height > 12 * syllable.width || 10 * syllable.width > 12 * syllable.height) return;
    for (int i = 0; i < line.length(); ++i) {
        if (!is_suspiciously_narrow(line, i)) continue;
        const std::optional<Range> group = squarest_group(line, i);
        if (group && reads_better_together(line, *group)) line.join(group->first, group->last);
    }
}

// The syllable that entry `i`, read as `left_code`, and the next would be if one is a stroke or tick of the other.
Code completed_syllable(const KoreanLine& line, int i, Code left_code) {
    // In vertical text the stray part is the first of the two entries and the body the second;
    // otherwise it is the other way round.
    const bool vertical = line.orientation().vertical;
    const Code stray = vertical ? left_code : line.code(i + 1);
    const Code body = vertical ? line.code(i + 1) : left_code;
    if (is_one_of(stray, "1Il|") && fit_one_square(line[i], line[i + 1], line.pitch))
        return when(!vertical || body != ksc(u'추') || i == 0,
                    with_stroke_added(body, step_between(line[i], line[i + 1])));
    // The index of a segment, not of an entry. The gap that matters lies between it and the body:
    // after the mark in vertical text, before it otherwise.
    const int mark = line[vertical ? i : i + 1].first;
    const bool is_tick =
        is_one_of(stray, "-.") && line.lies_like_a_tick(mark) && line.gap_after(vertical ? mark : mark - 1) <= 2;
    return when(is_tick, with_tick_added(body));
}

void join_strokes(KoreanLine& line) {
    Code left_code = line.code(0);
    for (int i = 0; i + 1 < line.length();) {
        const Code completed = completed_syllable(line, i, left_code);
        const Range run = line.segments_of(i, i + 1);
        if (completed != kNoCode && run.size() <= kMaxSegmentsPerCharacter) {
            // The hypothesis belongs to the line and may have been read by an earlier stage, in
            // which case that reading is used again.
            SegHypothesis& joined = line.hypothesis(run.first, run.last);
            if (!joined.classified)
                line.classify(joined, line.character_size(), when(i > 0, left_code),
                              KoreanLine::TallBox::MayBeSyllable);
            // The tables only propose a syllable; the joined ink must also read well, with a
            // distance below 1850.
            if (reads_well(joined)) {
                line.join(i, i + 1);
                // The next round builds on the syllable from the tables, not on what the joint was
                // read as, so that a further stroke or tick can be added to it. The index stays,
                // and the loop still ends because each join shortens the path.
                left_code = completed;
                continue;
            }
        }
        left_code = line.code(++i);
    }
}

bool is_single_quote(Code code) {
    return is_one_of(code, "',`") || code == ksc(u'‘') || code == ksc(u'’');
}

// Beside a body 30 high with its top at 40, a mark must end above 28, which keeps out commas on
// the baseline. One such neighbour on either outer side is enough.
bool make_a_double_quote(const KoreanLine& line, int i) {
    const auto is_high_beside = [](const Glyph& mark, const Glyph* body) {
        return body && mark.bottom() > body->top() - 4 * body->height() / 10;
    };
    return (is_high_beside(line[i], line.find(i - 1)) || is_high_beside(line[i + 1], line.find(i + 2))) &&
           step_between(line[i], line[i + 1]) < line[i].height() && within(line[i].bottom(), line[i + 1].bottom(), 4);
}

// Entry `i` reads as a letter or bracket that a vowel resembles.
bool is_vowel_of_previous(KoreanLine& line, int i) {
    const SegHypothesis& body = line[i - 1];
    if (is_consonant_beside_stem(body, line[i]) || line.code(i) == '}') return true;
    const bool may_be_consonant = body.code() == ksc(u'표') || (body.code() == '8' && body.distance() > 1700) ||
                                  (body.code() == 'u' && body.distance() > 1500);
    // These readings are typical of a misread consonant but may be true, so the joint must read
    // clearly better than usual, below 1500 instead of 1850.
    if (may_be_consonant) {
        const SegHypothesis* joined = line.read_together(i - 1, i);
        if (joined && joined->distance() < 1500) return true;
    }
    // A doubtful body is taken for a consonant only if neither the entry before it nor the one
    // after the stroke is single-byte, as they would be inside a number or a Latin word.
    return body.distance() > kDoubtfulKoreanDistance && !is_single_byte(line.code(i - 2)) &&
           !is_single_byte(line.code(i + 1));
}

// What an entry and the next are together, when they are the parts of one letter or of a mark on its side.
Code joint_reading(const KoreanLine& line, int i) {
    const Code code = line.code(i);
    const Code next = line.code(i + 1);
    if (is_one_of(code, "vV") && is_one_of(next, "vV")) return 'w';
    if (!line.orientation().sideways_forward()) return kNoCode;
    if (code == '9' && is_one_of(next, ".:")) return '?';
    // On its side a bar lies flat and may read as a comma or an apostrophe. At a height of 5 it
    // must be at least 16 wide.
    const bool is_bar = is_upright_stroke(code) || (is_one_of(code, "',") && line[i].width() > 3 * line[i].height());
    return when(is_bar && next == '.', '!');
}

void join_mark_pairs(KoreanLine& line) {
    if (line.length() < 5) return;
    for (int i = 0; i < line.length(); ++i) {
        // Two single quotes in a row are settled here even if they stay apart; the tests below are
        // not tried on the first of them.
        if (is_single_quote(line.code(i)) && is_single_quote(line.code(i + 1))) {
            if (make_a_double_quote(line, i)) line.join(i, i + 1);
        } else if (i > 0 && is_one_of(line.code(i), "1FI]l|}")) {
            // After the join the next entry has moved to i, so the index steps back to meet it.
            if (fit_one_square(line[i - 1], line[i], line.pitch) && is_vowel_of_previous(line, i) &&
                line.join(i - 1, i))
                --i;
        } else if (const Code joint = joint_reading(line, i); joint != kNoCode) {
            line.join(i, i + 1, joint);
        }
    }
}

}  // namespace

void apply_path_rules(KoreanLine& line) {
    pair_brackets(line);
    measure_kinds(line);
    join_halves(line);
    resplit_wide_entries(line, line.extents.ideograph.height, [](const SegHypothesis& entry) {
        return entry.code() == ksc(u'心') && entry.width() < 2 * entry.height();
    });
    join_narrow_entries(line);
    join_strokes(line);
    join_mark_pairs(line);
    // The longest dash depends on the print: a pitch of 30 gives 39. A joined dash is then renamed
    // to 一.
    join_broken_dashes(line, {.longest = static_cast<int>(line.pitch * 13 / 10),
                              .needs_a_flat_mark = true,
                              .after_joining = [&](int entry) { line.place(line[entry], ksc(u'一'), 1); },
                              .thickest = 10});
    join_half_characters(line);
}

}  // namespace pg::ocr::cjk
