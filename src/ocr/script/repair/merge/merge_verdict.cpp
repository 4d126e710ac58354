// Whether a pair that was read as one glyph is better off so. The distances decide, but some good scores are known to
// be false, and some poor ones to be right.

#include "ocr/script/repair/merge/merge_rules.h"
#include "ocr/script/repair/merge/merge_words.h"

namespace pg::ocr::script {
namespace {

using namespace position;

constexpr int kFairMatch = 2100;
constexpr int kWeakMatch = 2300;
constexpr int kBadMatch = 2500;
constexpr int kWellReadLetter = 1000;
constexpr GlyphPositionFlags kHighShort = HighMark | ShortUnplaced;

bool is_western(const GlyphPair& pair) {
    return pair.context.profile.traits().merges == MergeFamily::Western;
}

bool ends_in_low_mark(const GlyphPair& pair) {
    return pair.second.positionFlags.has_any(LowMark | MiddleMark);
}

// The merge must stay under about 54% of the sum, a little above the average of the parts. With
// parts at 1500 and 1300 a merge at 1500 gets that far, but as it is above their average of 1400,
// it passes only if the second is no low or middle mark: a real full stop must not be lost for so
// thin a gain.
bool beats_touching_parts(const GlyphPair& pair, int merged) {
    const int sum = pair.sum_of_distances();
    const bool touch = pair.gaps.nearest <= 1 || (pair.gaps.nearest == 2 && merged < kPoorMatch);
    return touch && 185 * merged < 100 * sum && (2 * merged < sum || (!ends_in_low_mark(pair) && merged < kBadMatch));
}

// A letter that reads well is no piece of the poor one before it where the two read far worse together: the right half
// of a broken "a", read as "l", must not take the "l" after it into a "d".
bool swallows_well_read_letter(const GlyphPair& pair, int merged) {
    // Beside a second letter at 600, a merge above 1500 counts as swallowing it.
    return pair.second.is_letter() && pair.second_distance < kWellReadLetter && 2 * merged > 5 * pair.second_distance;
}

bool beats_poor_first(const GlyphPair& pair, int merged) {
    const int first = pair.first_distance;
    // A first glyph worse than 2300 with a fair merge gets slightly more room: from 2310, a merge
    // at 2090 passes at 91% but would fail at 90%.
    const int per_cent = first > kWeakMatch && merged < kFairMatch ? 91 : 90;
    return first > kPoorMatch && merged < kBadMatch && 100 * merged < per_cent * first &&
           !swallows_well_read_letter(pair, merged);
}

bool beats_poor_second(const GlyphPair& pair, int merged) {
    const int second = pair.second_distance;
    const int gap = pair.gaps.same_row;
    // A first glyph under 1400 is given up only if it is at most 1 away from a second no worse
    // than 2100, or if it reads as one of the simple shapes that a piece of a letter can be taken
    // for.
    const bool first_may_yield = pair.first_distance >= 1400 || (gap <= 1 && second <= kFairMatch) ||
                                 pair.first.reads_any(u"cgijlopsuvwxzCGIOPSUVWXZ0179()-_[]',./`\\|");
    // The gain asked for depends on what would be lost. From a second glyph at 2200, the merge
    // must be under 1430 if that glyph is a low or middle mark, under 2046 if a gap parts the two,
    // and under 1958 otherwise.
    const int per_cent = ends_in_low_mark(pair) ? 65 : gap >= 1 && second > kFairMatch ? 93 : 89;
    return second > kPoorMatch && merged < kFairMatch && first_may_yield && 100 * merged < per_cent * second;
}

// Lets the merge reach almost 2300, past the limit in beats_poor_second, but only after a narrow
// first glyph that is itself worse than 1000. A second glyph at 2600 needs a merge under 2158.
bool beats_bad_second_after_stem(const GlyphPair& pair, int merged) {
    return pair.second_distance > kBadMatch && merged < kWeakMatch && pair.gaps.same_row >= 1 &&
           !ends_in_low_mark(pair) && 100 * merged < 83 * pair.second_distance && pair.first_distance > 1000 &&
           pair.first.positionFlags.has(Narrow);
}

bool reads_better_merged(const GlyphPair& pair, int merged) {
    const auto [better, worse] = std::minmax(pair.first_distance, pair.second_distance);
    const bool good_where_they_touch = merged < 1800 && worse > kPoorMatch && better > 1000 && pair.gaps.nearest < 1;
    return merged < better || good_where_they_touch || beats_touching_parts(pair, merged) ||
           beats_poor_first(pair, merged) || beats_poor_second(pair, merged) ||
           beats_bad_second_after_stem(pair, merged);
}

// The characters that a stroke and a tick beside it can make.
std::u16string_view letters_with_tick(MergeReason reason) {
    switch (reason) {
        case MergeReason::StrokeAndTick: return u"vVr";
        case MergeReason::SlantAndTick: return u"vV";
        case MergeReason::HookAndTick: return u"r";
        default: return {};
    }
}

// False does not refuse the merge: accepts_merge then skips the comparison of distances and goes
// on to the known shapes. For a stroke or hook with a tick, the distances count only if the result
// is a letter that the two can form.
bool distances_may_decide(const GlyphPair& pair, MergeReason reason, const Trial& merged) {
    if (is_western(pair)) return !(pair.context.italic && pair.reads(u"1l", u"1l"));
    if (pair.family() != MergeFamily::English) return true;
    if (const auto letters = letters_with_tick(reason); !letters.empty())
        return merged.distance < kBadMatch && merged.reads_any(letters);
    return !(merged.distance > kPoorMatch && merged.reads(u'h') && pair.second.reads(u'a') &&
             pair.second_distance < 1600);
}

bool follows_open_bracket(const GlyphNode* glyph) {
    while (glyph && !glyph->reads(u'(')) glyph = glyph->prev;
    return glyph != nullptr;
}

bool is_w(const GlyphNode* glyph) {
    return glyph && glyph->reads_any(u"wW");
}

bool is_stop_after_www(const GlyphPair& pair) {
    const GlyphNode* before = pair.first.prev;
    const GlyphNode* after = pair.second.next;
    return pair.reads(u"wW", kStops) && is_w(before) && is_w(before->prev) && after && !after->reads_any(kStops);
}

// The merge of two good characters into a third that looks like them together.
bool is_false_merge(const GlyphPair& pair, const Trial& merged) {
    const bool greek = pair.family() == MergeFamily::Greek;
    // With a gap between the parts, a merge above their average counts as the worse reading: "r"
    // at 900 and "n" at 1100 are not given up for an "m" at 1001.
    const bool parts_read_better = pair.gaps.nearest >= 1 && 2 * merged.distance > pair.sum_of_distances();
    if (merged.reads(u'a') && pair.reads(u"oο", u".")) return true;
    if (merged.reads(u'm') && pair.reads(u"rΓ", u"n") && parts_read_better) return true;
    if (merged.reads(u'J') && pair.reads(u".", u")") && follows_open_bracket(&pair.first)) return true;
    // When both parts read under 1600 and stand 2 or more apart, they are a stroke and a low mark,
    // not an "L". is_broken_k_or_l covers strokes that stand closer to their foot.
    if (merged.reads(u'L') && pair.reads(kGreekSticks, u",._") &&
        std::max(pair.first_distance, pair.second_distance) < 1600 && pair.gaps.same_row >= 2)
        return true;
    if (greek) return is_false_greek_merge(pair, merged);
    if (pair.family() != MergeFamily::English && !is_western(pair)) return false;
    if (merged.reads(u'7') && pair.reads(u"\"", u"1l")) return true;
    if (merged.reads(u'n') && pair.reads(u"r", u"t") && parts_read_better) return true;
    return is_western(pair) && is_stop_after_www(pair);
}

bool is_broken_w_or_m(const GlyphPair& pair, const Trial& merged) {
    const bool makes_w = merged.reads_any(u"wW") && pair.reads(u"vVν", u"vVν");
    const bool makes_m = merged.reads(u'm') && pair.reads(u"rΓ", u"n");
    const bool is_fair = merged.distance < kFairMatch;
    // Overlapping boxes earn a laxer limit, 5/7 of the sum: two "v" at 1400 each become a "w"
    // below 2000, though their average is 1400. Outside English, another "w" next to the pair, as
    // in "www", makes a fair match enough.
    if ((makes_w || makes_m) && (is_fair || is_western(pair)) && pair.box_gap < 0 &&
        14 * merged.distance < 10 * pair.sum_of_distances())
        return true;
    return pair.family() != MergeFamily::English && makes_w && is_fair &&
           (is_w(pair.first.prev) || is_w(pair.second.next));
}

bool is_broken_k_or_l(const GlyphPair& pair, const Trial& merged) {
    if (!pair.first.reads_any(kGreekSticks)) return false;
    if (merged.reads_any(u"kKκΚ")) return pair.second.reads(u'<') && 10 * merged.distance < 11 * pair.second_distance;
    return merged.reads(u'L') && pair.second.reads_any(u"_-") && merged.distance < 1400 && pair.gaps.same_row <= 1;
}

// One of the two is the whole letter but for a crumb, and reads better with it.
bool completes_a_part(const GlyphPair& pair, const Trial& merged) {
    // The merge must give the same letter as a poorly read part, with case folded, and a better
    // distance. If the second is just a low or middle mark less than 3 away, it is enough that the
    // merge has the very class of the first and improves on it at all.
    const char16_t letter = fold_for_merging(pair.context, merged.best_class().character);
    const auto completes = [&](const GlyphNode& part, int distance) {
        return letter == fold_for_merging(pair.context, part.character()) && distance > kPoorMatch &&
               merged.distance < std::min(distance, kWeakMatch);
    };
    if (pair.box_gap <= 1 && pair.gaps.nearest <= 1 &&
        (completes(pair.second, pair.second_distance) || completes(pair.first, pair.first_distance)))
        return true;
    return merged.best_class() == pair.first.best_class() && ends_in_low_mark(pair) &&
           merged.distance < pair.first_distance && pair.gaps.same_row < 3;
}

bool is_known_english_merge(const GlyphPair& pair, MergeReason reason, const Trial& merged) {
    const auto is_high = [](const GlyphNode& mark) {
        return mark.positionFlags == kHighShort || mark.positionFlags == kHighDot;
    };
    const int tallest = std::max(pair.first.height(), pair.second.height());
    if (merged.reads_any(u"oO") && pair.reads(u"(L", u")")) return true;
    if (merged.reads(u'"') && pair.reads(kStops, kStops) && is_high(pair.first) && is_high(pair.second)) return true;
    if (merged.reads(u'™') && pair.reads(u"T", u"M") && 4 * pair.gaps.nearest <= pair.first.height() &&
        10 * tallest < 9 * pair.context.size.height)
        return true;
    if (reason == MergeReason::Semicolon) return merged.reads(u';');
    // The shape settled these reasons, so the distance no longer matters here, nor, for the first
    // two, the character. A "v" from a stroke and a tick that failed the limit of 2500 in
    // distances_may_decide is still accepted.
    return reason == MergeReason::DottedStem || reason == MergeReason::FleckOnH ||
           merged.reads_any(letters_with_tick(reason));
}

bool is_known_western_merge(const GlyphPair& pair, const Trial& merged) {
    const GlyphPositionFlags first = pair.first.positionFlags;
    if (merged.reads(u'"') && pair.reads(kStops, kStops))
        return first == kHighShort || (first == kHighDot && pair.second.positionFlags == kHighDot);
    return merged.reads(u'm') && pair.reads(u"n", u"7") && pair.box_gap <= 1 && pair.gaps.nearest <= 1 &&
           9 * merged.distance < 5 * pair.sum_of_distances();
}

bool is_known_russian_merge(const GlyphPair& pair, const Trial& merged) {
    const int typical_height = pair.context.size.height;
    if (merged.reads(u'"'))
        return is_quote_like(pair.first, typical_height) && is_quote_like(pair.second, typical_height);
    // The limit is laxer than kBadMatch because a soft sign with a stroke after it already points
    // to "ы".
    return merged.reads_any(u"ыЫ") && merged.distance < 2700 && pair.reads(kSoftSigns, u"1Ilft|");
}

bool is_known_merge(const GlyphPair& pair, MergeReason reason, const Trial& merged) {
    if (is_broken_k_or_l(pair, merged) || completes_a_part(pair, merged)) return true;
    switch (pair.context.profile.traits().merges) {
        case MergeFamily::English: return is_known_english_merge(pair, reason, merged);
        case MergeFamily::Russian: return is_known_russian_merge(pair, merged);
        case MergeFamily::Greek: return is_known_greek_merge(pair, merged);
        case MergeFamily::Western: return is_known_western_merge(pair, merged);
        case MergeFamily::None: return false;
    }
    return false;
}

}  // namespace

bool accepts_merge(const GlyphPair& pair, MergeReason reason, Trial& merged) {
    const auto read_as_quote = [&] { merged.candidates.best().cls = pair.context.classes[u'"']; };
    // Once the distances favour the merge, is_false_merge has the last word: what it turns down is
    // not tried against the known shapes below, and what those shapes accept does not pass through
    // it.
    if (distances_may_decide(pair, reason, merged) && reads_better_merged(pair, merged.distance)) {
        if (reason == MergeReason::QuoteTicks) read_as_quote();
        return !is_false_merge(pair, merged);
    }
    if (is_broken_w_or_m(pair, merged)) return true;
    // Ticks make a double quote whatever the merge was read as; the class is replaced and the
    // distance stays. After a first tick 4 wide the box gap may be up to 12.
    if (reason == MergeReason::QuoteTicks && pair.box_gap <= 3 * pair.first.width()) {
        read_as_quote();
        return true;
    }
    return is_known_merge(pair, reason, merged);
}

}  // namespace pg::ocr::script
