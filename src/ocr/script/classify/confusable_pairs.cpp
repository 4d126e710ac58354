/*
 * Settles mix-ups between look-alike characters after matching, by measuring the ink of the glyph
 * and moving a rival to the front of the candidates. A rule is picked by the best candidate,
 * usually asks that the rival be nearly as close, and then tests one feature that separates the
 * two. Latin rules are tried first, and a script's own rules follow only if no Latin rule is about
 * the best candidate. Row 0 is the bottom of a glyph in both the bitmap and the normalised image,
 * so a larger y is higher up.
 */
#include "ocr/script/classify/confusable_pairs.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/glyph/ink_profiles.h"

namespace pg::ocr::script {
namespace {

constexpr int kSide = NormalizedGlyph::kSide;

// Very small glyphs bring divisors of zero: a width of 1 has halves of 0 columns. The result is
// then 0, the strictest tolerance.
int quotient(int dividend, int divisor) {
    return divisor == 0 ? 0 : dividend / divisor;
}

// The range is half open, so `end` itself is not added.
int sum(const InkProfile& profile, int first, int end) {
    return std::accumulate(profile.begin() + first, profile.begin() + end, 0);
}

// The place of a rival whose distance is at most `tenths` tenths of the best.
std::optional<int> near_rival(const GlyphCandidates& candidates, char16_t rival, int tenths = 13) {
    const auto place = candidates.find(rival);
    // Whole numbers keep this exact: with the best at 1000, a rival at 1300 is near by default and
    // one at 1301 is not.
    if (!place || 10 * candidates[*place].distance > tenths * candidates.best().distance) return std::nullopt;
    return place;
}

// The lower half of an "e" shows two strokes one above the other: the bowl and the bar.
bool has_bar_of_e(const NormalizedGlyph& image) {
    int columns = 0;
    for (int x = 5; x <= 58; ++x) {
        int runs = image.is_ink(x, 0) ? 1 : 0;
        int last_fall = 0;
        for (int y = 0; y < kSide / 2 && runs < 2; ++y) {
            if (image.is_ink(x, y) && !image.is_ink(x, y + 1)) last_fall = y;
            // A new run counts only after a gap of some rows, so a ragged edge does not pass for a
            // second stroke. With ink in rows 4 to 6, a run that starts in row 12 counts (11 - 6 =
            // 5), but one in row 9 does not (8 - 6 = 2).
            if (!image.is_ink(x, y) && image.is_ink(x, y + 1) && (last_fall == 0 || y - last_fall >= 3)) ++runs;
        }
        if (runs >= 2) ++columns;
    }
    return columns > 10;
}

void prefer_c_to_g(const PairEvidence& glyph, const PairRules& rules, GlyphCandidates& candidates) {
    // The rival must be exactly in second place. An empty result also differs from 1, so a missing
    // C ends the rule as well.
    if (candidates.find_any(u"Cc") != 1 || 10 * candidates[1].distance > 13 * candidates.best().distance) return;
    int lower = 0;
    int upper = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = kSide / 2; x < kSide; ++x) (y < kSide / 2 ? lower : upper) += glyph.image.is_ink(x, y);
    // Only the right half was counted. Its upper part must hold more ink than the lower, but not
    // by too much: with equal weights and 100 below, 150 above passes and 200 does not.
    const bool lacks_spur = upper > lower && (upper - lower) * rules.c_upper_weight < lower * rules.c_lower_weight;
    // The distance is set just under that of the second candidate, so that the new best also has
    // the smaller distance.
    if (lacks_spur && candidates.promote(u'C')) candidates.best().distance = candidates[1].distance - 1;
}

// An "A" only widens downward; the outline of an "R" swells and shrinks.
bool has_wavy_outline(const GlyphBitmap& bitmap) {
    if (bitmap.height() < 3) return false;
    const InkProfile spans = row_ink_spans(bitmap);
    // The rows are followed from the bottom up. Spans of 10, 8, 8, 9, 7, 6 start by falling, rise
    // at the 9 and fall again at the 7, which makes two changes; equal neighbours keep the
    // direction. The topmost row is not compared.
    bool rising = spans[1] >= spans[0];
    int changes = 0;
    for (int y = 1; y <= bitmap.height() - 3; ++y) {
        if (spans[y + 1] == spans[y] || (spans[y + 1] > spans[y]) == rising) continue;
        rising = !rising;
        ++changes;
    }
    return changes >= 2;
}

bool has_flat_top(const GlyphBitmap& bitmap, const PairRules& rules) {
    const InkProfile counts = row_ink_counts(bitmap);
    // A glyph 20 wide needs 17 inked pixels in a row, or 16 where the script lets the top just
    // reach. At a height of 30, rows 29 to 26 are searched.
    const int least = 4 * bitmap.width() / 5 + (rules.r_top_may_just_reach ? 0 : 1);
    for (int y = bitmap.height() - 1; y > 5 * bitmap.height() / 6; --y)
        if (counts[y] >= least) return true;
    return false;
}

// Counts the columns whose lowest quarter is blank, such as those between the legs of an "H".
bool is_open_below(const NormalizedGlyph& image) {
    int open_columns = 0;
    for (int x = 8; x <= 55; ++x) {
        int y = 0;
        while (y < kSide / 4 && !image.is_ink(x, y)) ++y;
        if (y == kSide / 4) ++open_columns;
    }
    return open_columns > 12;
}

void prefer_r_or_h_to_a(const PairEvidence& glyph, const PairRules& rules, GlyphCandidates& candidates) {
    // The R must be near even for the H to win, since both rules depend on this line.
    if (!near_rival(candidates, u'R') || !has_wavy_outline(glyph.bitmap)) return;
    if (has_flat_top(glyph.bitmap, rules))
        candidates.promote(u'R');
    else if (rules.a_may_be_h && near_rival(candidates, u'H', 12) && is_open_below(glyph.image))
        candidates.promote(u'H');
}

void prefer_r_to_h(const GlyphBitmap& bitmap, GlyphCandidates& candidates) {
    const auto rival = near_rival(candidates, u'R');
    // A well matched H is not questioned, and an R that is itself far off does not replace it.
    if (!rival || candidates.best().distance < kPoorMatch || candidates[*rival].distance > 3000) return;
    const int width = bitmap.width();
    const int upper_rows = bitmap.height() - 1 - bitmap.height() / 2;
    const InkProfile margins = column_top_margins(bitmap);
    int open_area = 0;
    // Measures the blank space above the ink in the middle columns, capped at the upper half. At
    // 24 by 32, a notch 10 columns wide and 15 rows deep gives 150, well over the limit of 48, and
    // stays an H; one blank row over each of the 18 columns gives 18 and becomes an R.
    for (int x = width / 8; x < width - width / 8; ++x) open_area += std::min(margins[x], upper_rows);
    if (open_area < 2 * width) candidates.promote_candidate(*rival);
}

bool is_balanced(const GlyphBitmap& bitmap) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    const InkProfile columns = column_ink_counts(bitmap);
    const InkProfile rows = row_ink_counts(bitmap);
    const int left = sum(columns, 0, width / 2);
    // An odd middle column or row belongs to neither half: at a width of 21, columns 0 to 9 are
    // weighed against 11 to 20.
    const int right = sum(columns, (width + 1) / 2, width);
    const int bottom = sum(rows, 0, height / 2);
    const int top = sum(rows, (height + 1) / 2, height);
    // The halves may differ by about the ink of one average column. At a width of 20 with 150
    // pixels on the left, the right may hold 135 to 165.
    return std::abs(right - left) <= quotient(left, width / 2) && std::abs(bottom - top) <= quotient(top, height / 3);
}

// No sharp drop that a sharp rise follows, as the tail of a "Q" would make.
bool is_smooth(const InkProfile& spans) {
    constexpr int kSharp = 3;
    // Spans of 20, 14, 14, 19 drop by 6 and later rise by 5, so they are not smooth. Without a
    // drop, the second search starts at the end and finds nothing, which counts as smooth.
    const auto drop = std::ranges::adjacent_find(spans, [](int a, int b) { return b >= kSharp && a - b >= kSharp; });
    return std::adjacent_find(drop, spans.end(), [](int a, int b) { return a >= kSharp && b - a >= kSharp; }) ==
           spans.end();
}

void prefer_o_to_q(const GlyphBitmap& bitmap, GlyphCandidates& candidates) {
    if (near_rival(candidates, u'O') && is_balanced(bitmap) && is_smooth(column_ink_spans(bitmap)) &&
        is_smooth(row_ink_spans(bitmap)))
        candidates.promote(u'O');
}

void prefer_e_to_f(const GlyphBitmap& bitmap, GlyphCandidates& candidates) {
    const auto rival = near_rival(candidates, u'E');
    if (!rival || *rival > 2 || candidates[*rival].distance > 2100) return;
    // The foot of an "E" leaves little blank space below the left two thirds, while an "F" is open
    // there beside its stem. At a height of 36 the mean margin must be below 6.
    const int columns = 2 * bitmap.width() / 3;
    const int mean_margin = quotient(sum(column_bottom_margins(bitmap), 0, columns), columns);
    if (mean_margin < bitmap.height() / 6) candidates.promote_candidate(*rival);
}

// False when no Latin rule is about the best candidate.
bool resolve_latin_pair(const PairEvidence& glyph, GlyphCandidates& candidates) {
    const PairRules& rules = script_traits(glyph.classes.script()).pairs;
    const GlyphClass best = candidates.best().cls;
    if (best.is_any(u"cC")) {
        const bool is_strict = glyph.is_rematch && rules.e_is_strict_on_rematch;
        if (near_rival(candidates, u'e', is_strict ? 11 : 13) && has_bar_of_e(glyph.image)) candidates.promote(u'e');
    } else if (best.is(u'G')) {
        prefer_c_to_g(glyph, rules, candidates);
    } else if (best.is(u'A')) {
        // True is returned even when the rule changes nothing, which keeps the script's own rules
        // from running. An H in a script without h_may_be_r does go on to them.
        prefer_r_or_h_to_a(glyph, rules, candidates);
    } else if (best.is(u'H') && rules.h_may_be_r) {
        prefer_r_to_h(glyph.bitmap, candidates);
    } else if (best.is(u'Q')) {
        prefer_o_to_q(glyph.bitmap, candidates);
    } else if (best.is(u'F')) {
        prefer_e_to_f(glyph.bitmap, candidates);
    } else {
        return false;
    }
    return true;
}

// The most pieces that a row of the accent has; nothing when no blank row sets an accent apart.
std::optional<int> accent_pieces(const GlyphBitmap& bitmap) {
    int pieces = 0;
    for (int y = bitmap.height() - 1; y > 2 * bitmap.height() / 3; --y) {
        const int runs = row_ink_runs(bitmap, y);
        // The first blank row from the top ends the accent. The scan covers the top third only,
        // rows 29 to 21 at a height of 30.
        if (runs == 0) return pieces;
        if (bitmap.width() >= 2) pieces = std::max(pieces, runs);
    }
    return std::nullopt;
}

// An omicron narrows evenly toward its top; an alpha keeps its right edge.
bool has_shoulder_of_alpha(const GlyphBitmap& bitmap) {
    const InkProfile spans = row_ink_spans(bitmap);
    std::optional<int> widest;
    std::optional<int> shoulder;
    for (int y = bitmap.height() - 2; y >= 1; --y) {
        // Scanning runs downward, so the uppermost of equally wide rows is the widest, and the
        // shoulder is the first row that spans half the width.
        if (!widest || spans[y] > spans[*widest]) widest = y;
        if (!shoulder && 2 * spans[y] >= bitmap.width()) shoulder = y;
    }
    if (!shoulder) return false;
    const InkProfile left = row_left_margins(bitmap);
    const InkProfile right = row_right_margins(bitmap);
    // Between the widest row and the shoulder, the right edge may move in at most half as far as
    // the left: 3 against 6 is an alpha, 4 against 6 is not.
    return 2 * (right[*shoulder] - right[*widest]) <= left[*shoulder] - left[*widest];
}

void greek_second_place_rule(GlyphCandidates& candidates) {
    if (!candidates.best().cls.is(u'Π')) return;
    if (const auto small = candidates.find(u'π', 2)) candidates.promote_candidate(*small, 1);
}

void resolve_greek_pair(const GlyphBitmap& bitmap, GlyphCandidates& candidates) {
    const GlyphClass best = candidates.best().cls;
    if (best.is(u'ϋ') && near_rival(candidates, u'ύ')) {
        // Two dots give two pieces in a row and a lone accent one. Unless a blank row sets the
        // accent apart, nothing is changed.
        if (const auto pieces = accent_pieces(bitmap); pieces && *pieces <= 1) candidates.promote(u'ύ');
    } else if (best.is(u'ϊ') && near_rival(candidates, u'ΐ')) {
        // Two dots with an accent between them give at least three pieces in a row.
        if (accent_pieces(bitmap).value_or(0) >= 3) candidates.promote(u'ΐ');
    } else if (best.is(u'ό') && near_rival(candidates, u'ά')) {
        if (has_shoulder_of_alpha(bitmap)) candidates.promote(u'ά');
    }
}

bool has_gap_in_lower_half(const GlyphBitmap& bitmap) {
    const InkProfile counts = row_ink_counts(bitmap);
    const auto middle = counts.begin() + bitmap.height() / 2;
    return std::find(counts.begin(), middle, 0) != middle;
}

void resolve_devanagari_pair(const GlyphBitmap& bitmap, GlyphCandidates& candidates) {
    constexpr std::u16string_view kBars = u"1l|।";
    const auto promote_if_early = [&](std::u16string_view rivals) {
        if (const auto place = candidates.find_any(rivals, 1); place && *place <= 4)
            candidates.promote_candidate(*place);
    };
    const GlyphClass best = candidates.best().cls;
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (best.is(u'!')) {
        if (!has_gap_in_lower_half(bitmap)) promote_if_early(kBars);
    } else if (best.is_any(u"\\1lI|।") && candidates.find(u'!') && has_gap_in_lower_half(bitmap)) {
        candidates.promote(u'!');
    } else if (best.is(u'\\')) {
        if (height > 3 * width) promote_if_early(kBars);
    } else if (best.is(u'२')) {
        if (has_gap_in_lower_half(bitmap)) promote_if_early(u"?");
    } else if (best.is(u'.')) {
        // The margin of 5 rows keeps tiny dots as they are: 3 by 6 is tall enough in proportion
        // but stays a dot, while 6 wide and 11 high may become a comma or a quotation mark.
        if (10 * height >= 17 * width && height >= width + 5) promote_if_early(u"',‘’");
    }
}

// The common spelling that a rare or obsolete one is nearly always a misreading of.
std::u16string common_thai_spelling(std::u16string_view read) {
    std::u16string spelling(read);
    // Only the first character is replaced, so vowels and tone marks after it are kept. A sequence
    // that no case covers comes back unchanged.
    if (read.starts_with(u'ฃ'))
        spelling[0] = u'ข';
    else if (read.starts_with(u'ฅ'))
        spelling[0] = u'ต';
    else if (read.starts_with(u"ญู"))
        spelling.erase(1, 1);
    else if (read == u"\u0E23\u0E4C\u0E48")  // a tone mark on a silenced letter
        spelling.pop_back();
    return spelling;
}

void resolve_thai_pair(const PairEvidence& glyph, GlyphCandidates& candidates) {
    const GlyphClass best = candidates.best().cls;
    if (best.is(u'T')) {
        if (glyph.bitmap.height() > 2 * glyph.bitmap.width() && candidates.find(u'โ') == 1)
            candidates.promote_candidate(1);
    } else if (const GlyphClass* common = glyph.classes.find(common_thai_spelling(glyph.classes.sequence(best.id)))) {
        candidates.promote(common->id);
    }
}

}  // namespace

void resolve_confusable_pair(const PairEvidence& glyph, GlyphCandidates& candidates) {
    const PairRules& rules = script_traits(glyph.classes.script()).pairs;
    // The rules read the best candidate without checking, and some the second as well, so lists of
    // fewer than two must stop here.
    if (!rules.resolves_pairs || candidates.count() < 2) return;
    if (rules.own == OwnPairRules::Greek) greek_second_place_rule(candidates);
    if (resolve_latin_pair(glyph, candidates)) return;

    switch (rules.own) {
        case OwnPairRules::Greek: resolve_greek_pair(glyph.bitmap, candidates); break;
        case OwnPairRules::Devanagari: resolve_devanagari_pair(glyph.bitmap, candidates); break;
        case OwnPairRules::Thai: resolve_thai_pair(glyph, candidates); break;
        case OwnPairRules::None: break;
    }
}

}  // namespace pg::ocr::script
