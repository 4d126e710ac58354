/*
 * Decides for a horizontal line whether to keep the CJK reading, replace it whole, or mix the two
 * character by character. For a mix, every alphabetic character but the spaces first gets a
 * verdict of its own. Passes over the whole line then correct these marks by their surroundings,
 * and the runs that survive are exchanged in one step at the end. The marks inside TwoReadings are
 * the only state the passes share, and each pass builds on what the earlier ones left, so their
 * order matters.
 */
#include "ocr/core/language_profile.h"
#include "ocr/engine/merge/lookalikes.h"
#include "ocr/engine/merge/merge_passes.h"
#include "ocr/engine/merge/whole_line.h"

namespace pg::ocr {
namespace merge {
namespace {

// What the score alone says about character i; nothing when it says too little.
std::optional<MergeMark> judge_by_confidence(const TwoReadings& line, int i) {
    const AlphaChar& letter = line[i];
    const bool alphanumeric = is_letter_or_digit(letter.code());
    // Scores are distances, so low is good: up to 44 the character is taken whatever surrounds it,
    // and above 65 its score decides nothing.
    if (letter.score() <= 44) return alphanumeric ? MergeMark::Take : MergeMark::TakeOnConfidence;
    if (letter.score() > 65) return std::nullopt;
    if (is_any_of(letter.code(), u"()")) return MergeMark::Take;
    // A sign scoring 45 to 65 needs support, either a Take on its left or a clear letter or digit
    // on its right. The left mark exists already because the characters are judged from left to
    // right.
    if (!alphanumeric && line[i - 1].mark != MergeMark::Take && !line[i + 1].is_clear_letter_or_digit())
        return std::nullopt;
    // A character alone on its link needs a score under 60, or under 65 if it is a g. An n with 62
    // is therefore left open, while a g with 62 is taken.
    if (letter.group >= 2 || letter.score() < (letter.code() == u'g' ? 65 : 60)) return MergeMark::TakeOnConfidence;
    return std::nullopt;
}

// The apostrophe of a year such as '98, which the alphabetic reading mistook.
bool is_apostrophe_of_a_year(const TwoReadings& line, int i) {
    const LayoutRect &sign = line[i].box(), &digit = line[i + 1].box();
    // The sign must end well clear of the digit's bottom edge: with the digit's bottom at 100 and
    // a height of 30, the sign's bottom has to be above 110.
    return line[i].link->code() == u'\'' && is_any_of(line[i].code(), u",.1") && is_digit(line[i + 1].code()) &&
           sign.bottom > digit.bottom + digit.height() / 3 && sign.top >= digit.top - 3;
}

// Both readings see a single-byte character here, so the alphabetic one wins unless a rule speaks
// for the other. The link must not be null.
MergeMark judge_over_single_byte(const TwoReadings& line, int i, Language language) {
    const LayoutNode& cjk = *line[i].link;
    const bool narrow_tilde = cjk.code() == u'~' && 10 * cjk.box.width() < 13 * cjk.box.height();
    const bool backquote_over_apostrophe = line[i].code() == u'`' && cjk.code() == u'\'';
    const LanguageProfile& profile = profile_of(language);
    const bool japanese = profile.shortened_years_and_yen;
    // In these cases only the default changes: a convincing score still takes the alphabetic
    // character, but an undecided one leaves the CJK reading in place.
    if (narrow_tilde || backquote_over_apostrophe || (japanese && is_apostrophe_of_a_year(line, i)))
        return judge_by_confidence(line, i).value_or(MergeMark::KeepCjk);

    if (profile.syllables_of_strokes && line[i].score() > 70) return MergeMark::KeepCjk;
    if (japanese && cjk.code() == u'\\' && cjk.score() < 2000) return MergeMark::KeepCjk;
    return judge_by_confidence(line, i).value_or(MergeMark::Take);
}

// Reads the mark of the character before i through judge_by_confidence, so it must be called in
// rising order of i, with each result stored before the next call.
MergeMark judge(const TwoReadings& line, int i, const RecogParams& params, int x_height) {
    const LayoutNode* cjk = line[i].link;
    if (!cjk) return line[i].score() <= kWorstConfidentScore ? MergeMark::Take : MergeMark::KeepCjk;
    if (!is_double_byte(cjk->code()) && !is_any_of(cjk->code(), u",`"))
        return judge_over_single_byte(line, i, params.language);

    // A comma or backquote right after a double-byte character skips the lookalike rules, unless
    // it is a backquote reaching about as high as that character. The last test may follow `prev`
    // because it is reached only when a double-byte neighbour was found there.
    const bool rules_apply = is_double_byte(cjk->code()) || !is_double_byte(code_of(cjk->prev)) ||
                             (cjk->code() == u'`' && cjk->box.top + 5 >= cjk->prev->box.top);
    if (rules_apply)
        if (const auto verdict = judge_by_lookalikes(line, i, params, x_height)) return *verdict;
    return judge_by_confidence(line, i).value_or(MergeMark::KeepCjk);
}

// A run that starts or ends in the middle of a CJK character has only read a piece of it.
void unmark_cut_characters(TwoReadings& line, bool korean) {
    const auto check_end = [&](int end, int outside, auto overhang) {
        const LayoutNode* cjk = line[end].link;
        if (!cjk || !is_double_byte(cjk->code())) return;
        // Up to 5 pixels of overhang pass as imprecise boxes. None are allowed if the next
        // character outside the run lies on the same CJK character, since the run then plainly
        // ends inside it.
        const int allowed = korean || line.share_a_link(end, outside) ? 0 : 5;
        if (overhang(cjk->box, line[end].box()) > allowed) line.unmark_all_on(cjk);
    };
    // The runs are a copy taken before the loop, so unmarking characters here does not disturb the
    // iteration.
    for (const MarkedRun& run : line.marked_runs()) {
        check_end(run.first, run.first - 1, [](auto& cjk, auto& letter) { return letter.left - cjk.left; });
        check_end(run.last, run.last + 1, [](auto& cjk, auto& letter) { return cjk.right - letter.right; });
    }
}

// An unmarked space ends a run, so without this step two marked words would count as two short
// runs, and the length rules that follow would judge them more harshly. Of two spaces in a row
// neither is marked, as each has an unmarked neighbour.
void mark_spaces_inside_runs(TwoReadings& line) {
    for (int i = 0; i < line.size(); ++i)
        if (line[i].is_space() && line[i - 1].is_marked() && line[i + 1].is_marked()) line.mark(i);
}

// Character i and the next lie on one CJK character, and are what its strokes typically read as.
bool spell_out_strokes(const TwoReadings& line, const MarkedRun& run, int i, bool korean) {
    if (!line.share_a_link(i, i + 1)) return false;
    const Code first = line[i].code(), second = line[i + 1].code(), third = line[i + 2].code();
    const bool at_start = i == run.first;

    if (run.length == 2 && second == u'J') return true;
    const bool ellipsis =
        line[run.first].code() == u'.' && line[run.first + 1].code() == u'.' && line[run.last].code() == u'.';
    // Three full stops are exempt, because the rules on symbols below would otherwise take them
    // for strokes.
    if (run.length == 3 && !ellipsis) {
        if (at_start && is_byte_symbol(first) && first != u'(') return true;
        if (i == run.first + 1 && is_byte_symbol(first) && is_byte_symbol(second)) return true;
        if (at_start && is_any_of(first, u"IJi") && is_any_of(third, u"IJi")) return true;
        if (at_start && is_latin_letter(first) && is_byte_symbol(second) && is_latin_letter(third)) return true;
    }
    // In a longer run only the beginning is suspicious. A full stop in second place is allowed, so
    // "e.g." passes.
    if (run.length >= 4 && at_start && (is_byte_symbol(first) || (is_byte_symbol(second) && second != u'.')))
        return true;
    if (korean && is_any_of(first, u"cE") && second == u'f') return true;
    return (first == u'J' && is_any_of(second, u"LJ")) || (first == u'U' && second == u'J');
}

// The worst score that letters may have and still displace the CJK character under character i.
int displacement_limit(const TwoReadings& line, const MarkedRun& run, int i, Language language) {
    const LayoutNode* cjk = line[i].link;
    const bool opens_run = cjk == line[run.first].link, closes_run = cjk == line[run.last].link;
    // A letter alone on its CJK character needs 40 or better where the run borders on further CJK
    // text, and 60 elsewhere.
    if (line[i].group == 1) return (opens_run && cjk->prev) || (closes_run && cjk->next) ? 40 : 60;

    const auto beside = [&](Code code) { return code_of(cjk->prev) == code || code_of(cjk->next) == code; };
    const Code house_number_sign = profile_of(language).house_number_sign;
    const bool house_number = house_number_sign != 0 && beside(house_number_sign);
    if (house_number) return 65;
    // Limits are looser inside a longer run, where both neighbours support the letter. A run of at
    // most three that lies wholly on one CJK character falls through to the strict 45.
    if (run.length > 3 || line[i].group < run.length) return opens_run || closes_run ? 50 : 65;
    return 45;
}

bool too_weak_to_displace(const TwoReadings& line, const MarkedRun& run, int i, Language language) {
    const AlphaChar& letter = line[i];
    // A box 1.35 times as wide as high, or wider, holds more than one cell, and letters over it
    // are not held to be too weak.
    const bool one_cell_wide = 100 * letter.link->box.width() < 135 * letter.link->box.height();
    const bool weakly_marked = letter.mark == MergeMark::TakeOnConfidence || letter.score() >= 65;
    if (!one_cell_wide || !weakly_marked) return false;
    // Four or more letters do not fit into one cell, whatever their scores.
    if (letter.group >= 4) return true;

    const int limit = displacement_limit(line, run, i, language);
    int first = i;
    while (line.share_a_link(first - 1, i)) --first;
    for (int member = first; member < first + letter.group; ++member) {
        // In a run of more than three, a g does not count by its own score: with "ag" at 48 and 62
        // and a limit of 50, the pair still holds because the a is good enough.
        const bool judged_by_first = run.length > 3 && line[member].code() == u'g';
        if (judged_by_first ? line[first].score() > 65 : line[member].score() > limit) return true;
    }
    return false;
}

void unmark_misread_ideographs(TwoReadings& line, Language language) {
    for (const MarkedRun& run : line.marked_runs()) {
        if (run.length < 2) continue;
        for (int i = run.first; i <= run.last; ++i) {
            const LayoutNode* cjk = line[i].link;
            if (!cjk || !line[i].is_marked() || line[i].is_space()) continue;
            // Over a single-byte character there is no ideograph to lose, so it is checked only in
            // short runs and where two letters share it.
            if (!is_double_byte(cjk->code()) && !(run.length < 4 && line.share_a_link(i, i + 1))) continue;
            if (spell_out_strokes(line, run, i, profile_of(language).syllables_of_strokes) ||
                too_weak_to_displace(line, run, i, language))
                line.unmark_all_on(cjk);
        }
    }
}

// A poorly read CJK character in the middle of a Latin word is part of that word.
void fill_gaps(TwoReadings& line) {
    // Marks set here count at once, so one filled gap can support the next. A gap that reaches the
    // end of the line stays open, because the character beyond is neither marked nor a space.
    for (int i = 1; i < line.size(); ++i) {
        const AlphaChar& letter = line[i];
        if (letter.is_marked() || !letter.link || !line[i - 1].is_marked()) continue;
        int end = i + 1;
        while (line.share_a_link(i, end) && !line[end].is_marked()) ++end;
        if (!line[end].is_marked() && !line[end].is_space()) continue;

        const int cjk_score = letter.link->score();
        if (end == i + 1) {
            // One letter with a fair score displaces a CJK character worse than 1500. With a score
            // above 80 it needs one worse than 1900.
            if (cjk_score > (letter.score() <= 80 ? 1500 : 1900)) line.mark(i);
        } else if (cjk_score > 1500) {
            for (int member = i; member < end && member <= line.size() - 3; ++member)
                if (line[member].score() <= 80) line.mark(member);
        }
    }
}

bool speaks_for_cjk(const AlphaChar& letter, bool simplified) {
    if (letter.is_marked() || letter.is_space() || !letter.link) return false;
    const bool squat_colon = letter.code() == u':' && 10 * letter.box().height() < 15 * letter.box().width();
    if ((letter.code() == u'=' || squat_colon) && letter.link->code() == (simplified ? gb(u'二') : big5(u'二')))
        return true;
    const int cjk_score = letter.link->score();
    // The better the letter, the better the CJK score must be to count against it: up to 69 it
    // takes 1100 or less, from 70 to 80 it takes 1500 or less, and above 80 the CJK character
    // always wins.
    return (letter.score() > 80 || cjk_score <= 1500) && (letter.score() > kWorstConfidentScore || cjk_score <= 1100);
}

// Brackets usually hold one kind of text throughout.
void mark_bracketed_text(TwoReadings& line, bool simplified) {
    constexpr int kMostPairs = 16;
    for (int i = 0, opening = -1, pairs = 0; i < line.size() && pairs < kMostPairs; ++i) {
        const Code under = code_of(line[i].link);
        // A second opening bracket replaces the first, so of nested brackets only the innermost
        // pair is examined.
        if (line[i].code() == u'(' || under == big5(u'「')) {
            opening = i;
        } else if (opening >= 0 && (line[i].code() == u')' || under == big5(u'」'))) {
            bool all_latin = true;
            for (int inside = opening + 1; inside < i; ++inside) all_latin &= !speaks_for_cjk(line[inside], simplified);
            // Only the content is marked and the brackets keep their own verdicts. An empty pair
            // gives a range that ends before it starts, which marks nothing.
            if (all_latin) line.mark_range(opening + 1, i - 1);
            opening = -1;
            ++pairs;
        }
    }
}

void mark_web_addresses(TwoReadings& line) {
    const auto spells = [&](int start, std::u16string_view text) {
        return std::ranges::all_of(text, [&](Code code) { return to_ascii_lower(line[start++].code()) == code; });
    };
    for (int start = 0; start < line.size(); ++start) {
        if (!spells(start, u"www")) continue;
        for (int ending = start + 8; ending <= start + 18; ++ending)
            if (spells(ending, u"com") || spells(ending, u".tw") || spells(ending, u"net"))
                line.mark_range(start, ending + 2);
    }
}

void merge_characters(NodePool& pool, LayoutNode& cjk_line, const LayoutNode& alpha_line, const RecogParams& params) {
    const bool korean = profile_of(params.language).syllables_of_strokes;
    const int x_height = letter_heights(alpha_line).x_height;

    TwoReadings line(cjk_line, alpha_line);
    for (int i = 0; i < line.size(); ++i)
        if (!line[i].is_space()) line.mark(i, judge(line, i, params, x_height));
    unmark_cut_characters(line, korean);
    mark_spaces_inside_runs(line);
    unmark_misread_ideographs(line, params.language);
    fill_gaps(line);
    mark_bracketed_text(line, is_simplified(params));
    mark_web_addresses(line);

    // A run of one letter is too little evidence and is dropped here, whatever its score. The
    // replacement must come last, since it frees CJK characters that the links point to.
    std::vector<Span> spans;
    for (const MarkedRun& run : line.marked_runs())
        if (run.length >= 2) spans.push_back(line.span_of(run));
    line.replace(pool, spans, korean ? 1 : 0, 0);
}

}  // namespace
}  // namespace merge

void merge_passes_horizontal(NodePool& pool, LayoutNode& cjk_line, const LayoutNode& alpha_line,
                             const RecogParams& params) {
    // If either reading is empty there is nothing to compare, and the CJK line stays as it is.
    if (!cjk_line.firstChild || !alpha_line.firstChild) return;
    switch (merge::judge_whole_line(cjk_line, alpha_line, params.language)) {
        case merge::LineVerdict::KeepCjk: break;
        case merge::LineVerdict::TakeAlphabetic: pool.copyLine(&cjk_line, &alpha_line); break;
        case merge::LineVerdict::Merge: merge::merge_characters(pool, cjk_line, alpha_line, params); break;
    }
}

}  // namespace pg::ocr
