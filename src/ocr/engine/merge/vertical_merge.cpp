/*
 * Replaces stretches of a column by the alphabetic reading where that reading forms believable
 * words. Two tests on the whole column come first and leave most doubtful cases alone. Then single
 * characters are marked, rows of mere strokes are unmarked, and gaps, brackets and spaces are
 * filled in from the marks around them. Positions along the column are held as left and right
 * edges, as in a horizontal line, so linking and replacing work the same way.
 */
#include <cstdlib>

#include "ocr/core/language_profile.h"
#include "ocr/core/mean.h"
#include "ocr/engine/merge/cjk_signs.h"
#include "ocr/engine/merge/merge_passes.h"
#include "ocr/engine/merge/two_readings.h"

// In a column, Latin words lie on their side, where only the alphabetic reading sees them.
namespace pg::ocr {
namespace merge {
namespace {

// The column sets its Latin letters upright, and the CJK recogniser has read them.
bool has_upright_latin(const LayoutNode& cjk_line) {
    int letters = 0, sure = 0;
    for (const LayoutNode& one : children(cjk_line)) {
        if (!is_letter_or_digit(one.code())) continue;
        ++letters;
        sure += one.score() < 1500;
    }
    // Of five or more letters one may be poorly read, while of three or four none may. Fewer than
    // three prove nothing.
    return letters > 4 ? sure >= letters - 1 : letters > 2 && sure == letters;
}

bool has_three_clear_in_a_row(const TwoReadings& line) {
    for (int i = 0, run = 0; i < line.size(); ++i) {
        // A wide 1, I, i or l breaks the row even with a clear score, since it is probably a
        // stroke of an ideograph.
        run = line[i].is_clear() && !is_wide_one_like(*line[i].node) ? run + 1 : 0;
        if (run > 2) return true;
    }
    return false;
}

// On its side a hyphen is a short upright stroke.
bool is_hyphen_in_a_word(const TwoReadings& line, int i) {
    const AlphaChar& next = line[i + 1];
    // The test of the left neighbour relies on marks being set in rising order of i. At the start
    // of the line it is dropped.
    if (line[i].box().width() > 19 || next.score() > 60 || (i > 0 && !line[i - 1].is_marked())) return false;
    if (!line.has(i + 1)) return true;
    return is_any_of(next.code(), u"1Il") ? line[i + 2].score() <= 60 : is_latin_letter(next.code());
}

bool displaces_ideograph(const TwoReadings& line, int i, Language language) {
    const LayoutNode& cjk = *line[i].link;
    const LanguageProfile& profile = profile_of(language);
    if (!profile.syllables_of_strokes && cjk.code() == cjk_signs(language).one) return true;
    if ((profile.writes_kana && cjk.code() == sjis(u'こ')) || cjk.score() < 1000) return false;
    if (cjk.score() >= 1200) return true;
    // Between 1000 and 1199 the two readings are close, so every letter on this ideograph must
    // score 50 or better, not just letter i.
    for (int other = 0; other < line.size(); ++other)
        if (line.share_a_link(i, other) && line[other].score() > 50) return false;
    return true;
}

// Only clear characters, with scores from 1 to 59, are considered. The mark of the left neighbour
// counts, so the caller must go from left to right and store each result at once.
bool deserves_mark(const TwoReadings& line, int i, Language language) {
    const AlphaChar& letter = line[i];
    if (!letter.is_clear() || letter.is_space()) return false;
    if (is_any_of(letter.code(), u"()")) return true;
    if (!is_letter_or_digit(letter.code()) && !line[i + 1].is_clear_letter_or_digit() && !line[i - 1].is_marked())
        return false;
    if (!letter.link) return true;
    if (is_double_byte(letter.link->code())) return displaces_ideograph(line, i, language);
    // Over a single-byte character the letter wins. The exception is a hyphen over a sign that
    // looks like a stroke, which has to prove itself part of a word.
    return letter.code() != u'-' || !is_any_of(letter.link->code(), u"',1Il") || is_hyphen_in_a_word(line, i);
}

// The level strokes of 三 and its kind read as a row of ones, but of uneven length.
void unmark_uneven_strokes(TwoReadings& line) {
    const auto is_stroke = [&](int i) { return line[i].is_marked() && is_one_like(line[i].code()); };
    for (int first = 0, end = 0; first < line.size(); first = end) {
        bool uneven = false;
        // Each stroke is compared with the one before it, and a single uneven pair condemns the
        // whole row: heights of 20, 20 and 26 unmark all three. A lone stroke has no partner and
        // keeps its mark.
        for (end = first + 1; is_stroke(first) && is_stroke(end); ++end) {
            const LayoutRect &a = line[end - 1].box(), &b = line[end].box();
            uneven |= std::abs(a.height() - b.height()) >= 4 || std::abs(a.top - b.top) > 3 ||
                      std::abs(a.bottom - b.bottom) > 3;
        }
        for (int i = first; uneven && i < end; ++i) line.mark(i, MergeMark::KeepCjk);
    }
}

// The mean height of the nearly square, readable CJK characters.
int mean_cjk_char_size(const LayoutNode& cjk_line) {
    Mean height;
    for (const LayoutNode& one : children(cjk_line)) {
        // Both sides must stay under 1.5 times the other, so 20 by 29 counts and 20 by 30 does
        // not.
        const bool square =
            10 * one.box.width() < 15 * one.box.height() && 10 * one.box.height() < 15 * one.box.width();
        if (is_double_byte(one.code()) && one.score() < 2000 && square) height.add(one.box.height());
    }
    return height.value();
}

// How many marked characters follow i without a break, in the direction of `step`.
int marked_beside(const TwoReadings& line, int i, int step) {
    int count = 0;
    while (line[i + step * (count + 1)].is_marked()) ++count;
    return count;
}

void mark_small_gaps(TwoReadings& line, int cjk_height) {
    for (int i = 0; i < line.size(); ++i) {
        // With CJK characters 30 high, only a gap with a span of up to 23 is filled, as a larger
        // one may be an ideograph. If no CJK character could be measured the height is 0 and no
        // gap is filled.
        if (line[i].is_marked() || line[i].code() == u'-' || line[i].box().span_y() + 6 >= cjk_height) continue;
        const int before = marked_beside(line, i, -1), after = marked_beside(line, i, 1);
        // Marks set earlier in this loop count as neighbours, so a gap can help to fill the one
        // after it.
        if (before > 0 && after > 0 && before + after > 3) line.mark(i);
    }
}

void mark_mostly_latin_brackets(TwoReadings& line) {
    for (int i = 0, opening = -1, latin = 0; i < line.size(); ++i) {
        if (line[i].code() == u'(') {
            opening = i;
            latin = 0;
        } else if (line[i].code() != u')') {
            latin += line[i].is_marked() || line[i].is_clear();
        } else if (opening >= 0) {
            // At least four characters and five eighths of the content must be Latin: 5 of 8 are
            // enough, 4 of 8 are not. Unlike in horizontal lines, the brackets are marked as well.
            if (latin > 3 && 16 * latin >= 10 * (i - opening - 1)) line.mark_range(opening, i);
            opening = -1;
        }
    }
}

// Comes after the other filling steps because it counts their marks. A space that stays unmarked
// splits the run, and each part must then be convincing alone.
void mark_spaces_between_words(TwoReadings& line) {
    for (int i = 0; i < line.size(); ++i)
        if (line[i].is_space() && marked_beside(line, i, -1) >= 4 && marked_beside(line, i, 1) >= 4) line.mark(i);
}

// Three letters are enough only when they are not mere rings and strokes.
bool is_convincing(const TwoReadings& line, int first, int length) {
    if (length != 3) return length > 3;
    int rings_and_strokes = 0;
    for (int i = first; i < first + length; ++i) {
        if (!is_latin_letter(line[i].code()) || line[i].score() > kWorstClearScore) return false;
        rings_and_strokes += is_any_of(line[i].code(), u"OIlo");
    }
    // Of three letters at most one may be an O, I, l or o: "for" passes, "Ill" does not.
    return rings_and_strokes < length - rings_and_strokes;
}

std::vector<Span> convincing_spans(const TwoReadings& line) {
    std::vector<Span> spans;
    for (const MarkedRun& run : line.marked_runs()) {
        Span span = line.span_of(run);
        // Counts the spaces inside the run as well, unlike the run's own length.
        int length = run.last - run.first + 1;
        const LayoutNode* last = line[run.last].link;
        // The last CJK character sticks out of the span and so could not be removed, and it would
        // block the letters over it. The span is therefore cut back to the character before: if
        // the letters end at 200, the last character at 212 and the one before at 180, the span
        // ends at 180 and counts one character less.
        if (last && last->prev && last->box.right > span.right) {
            span.right = last->prev->box.right;
            --length;
        }
        if (is_convincing(line, run.first, length)) spans.push_back(span);
    }
    return spans;
}

}  // namespace
}  // namespace merge

void merge_passes_vertical(NodePool& pool, LayoutNode& cjk_line, const LayoutNode& alpha_line,
                           const RecogParams& params) {
    using namespace merge;
    TwoReadings line(cjk_line, alpha_line);
    // These tests need no marks, and returning here leaves the CJK line unchanged.
    if (!cjk_line.firstChild || has_upright_latin(cjk_line) || !has_three_clear_in_a_row(line)) return;

    for (int i = 0; i < line.size(); ++i)
        if (deserves_mark(line, i, params.language)) line.mark(i);
    unmark_uneven_strokes(line);
    mark_small_gaps(line, mean_cjk_char_size(cjk_line));
    mark_mostly_latin_brackets(line);
    mark_spaces_between_words(line);
    // The spans are worked out from the links before replace() frees any character.
    line.replace(pool, convincing_spans(line), 0, kFromAlphabeticPass);
}

}  // namespace pg::ocr
