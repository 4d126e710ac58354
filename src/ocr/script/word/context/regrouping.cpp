/*
 * Moves the borders between neighbouring glyphs of a line when their readings suggest that ink was
 * divided in the wrong place. Joining, cutting and sharing out anew work alike: the ink is copied
 * into a PlacedInk, the classifier reads it, and the nodes of the line are rewritten. Position
 * flags are measured against the neighbours outside the regrouped ink, so they depend on which
 * nodes are still linked at that moment. Nodes are freed only after their ink has been copied, and
 * the tests that can refuse a change come before the first write to the line.
 */
#include "ocr/script/word/context/regrouping.h"

#include <algorithm>
#include <vector>

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/glyph/placed_ink.h"
#include "ocr/script/segment/position_tests.h"
#include "ocr/script/word/candidate_edits.h"
#include "ocr/script/word/characters.h"

namespace pg::ocr::script {
namespace {

// An upper bound that is itself excluded: smaller distances are better, so a union at 2099 passes
// and one at 2100 does not.
constexpr int kAcceptableMerge = 2100;
constexpr int kMostCuts = 4;

// The glyphs from `first` to `last` as one picture.
PlacedInk merge_with_next(const GlyphNode& first, const GlyphNode& last) {
    // `last` must be `first` itself or stand after it, since the loop ends only at the node behind
    // `last`. With `first` as `last` nothing is added.
    PlacedInk ink{first.box, first.bitmap};
    for (const GlyphNode* node = first.next; node != last.next; node = node->next)
        ink = merge_glyph_pair(ink.box, node->box, ink.bitmap, node->bitmap);
    return ink;
}

// Both columns count from the glyph's left edge and belong to the piece: columns 0 to 9 of a glyph
// at 40 give a box from 40 to 49.
PlacedInk columns_of(const GlyphNode& glyph, int first, int last) {
    PlacedInk ink{{glyph.box.left + first, glyph.box.top, glyph.box.left + last, glyph.box.bottom}, {}};
    ink.bitmap = crop_glyph(glyph.bitmap, ink.box, first, last);
    return ink;
}

GlyphPositionFlags flags_between(const RecognizerContext& context, const GlyphBox& box, const GlyphNode* prev,
                                 const GlyphNode* next) {
    return position_flags_near(box, prev, next, line_gauge(context, false));
}

void take_ink(GlyphNode& glyph, PlacedInk ink, GlyphPositionFlags flags, FlagSource source) {
    glyph.box = ink.box;
    glyph.bitmap = std::move(ink.bitmap);
    // Counted from the glyph's bitmap, because the one in `ink` has just been moved away.
    glyph.pixelCount = glyph.bitmap.ink_count();
    glyph.positionFlags = flags;
    glyph.flagSource = flags.empty() ? FlagSource::None : source;
}

void read_piece(const RecognizerContext& context, GlyphNode& glyph, PlacedInk ink, const GlyphNode* prev,
                const GlyphNode* next) {
    // The flags need the box of the ink, so they are taken before the ink is handed over; the
    // classifier comes last because it reads the glyph itself.
    const GlyphPositionFlags flags = flags_between(context, ink.box, prev, next);
    take_ink(glyph, std::move(ink), flags, FlagSource::Rebuilt);
    context.classifier.recognize_component(glyph, context.size);
}

std::optional<GlyphCandidates> read_as_letter_or_digit(const RecognizerContext& context, const PlacedInk& ink) {
    std::vector<ClassId> classes;
    for (ClassId id : context.classifier.candidate_classes(glyph_shape(ink.box, context.size)))
        if (context.classes[id].set != CharacterSets::Signs) classes.push_back(id);
    return context.classifier.classify_among(ink.bitmap, classes);
}

// Up to this distance, pieces that nearly touch are merged wherever their union stands.
int acceptable_touching_merge(Script script) {
    return script_traits(script).touching_merge_distance;
}

// Goes down the list once, cuts each wanted distance by a tenth and moves that candidate ahead of
// the first one that is now worse. With 1000 and a wanted 1050, the second becomes 945 and leads;
// with 1000 and 1200 it becomes 1080 and stays second. On a tie the earlier candidate keeps its
// place.
void favour(GlyphCandidates& candidates, std::u16string_view wanted) {
    if (candidates.best().cls.is_any(wanted)) return;
    for (int place = 1; place < candidates.count(); ++place) {
        if (!candidates[place].cls.is_any(wanted)) continue;
        const int distance = candidates[place].distance = candidates[place].distance * 9 / 10;
        int to = 0;
        while (to < place && candidates[to].distance <= distance) ++to;
        candidates.promote_candidate(place, to);
    }
}

// How sharply the profile bends at a column, against its value there.
int curvature(const InkProfile& profile, int x, int reach) {
    // An empty column counts as a very sharp bend, which also keeps the division below from
    // meeting a zero. Values of 10, 2 and 10 give 16 / 2 = 8, squared 64.
    if (profile[x] == 0 || x - reach < 0 || x + reach >= std::ssize(profile)) return 1000;
    const int bend = std::abs(profile[x - reach] + profile[x + reach] - 2 * profile[x]) / profile[x];
    return bend * bend;
}

std::vector<int> neck_columns(const RecognizerContext& context, const GlyphBitmap& bitmap) {
    // No piece gets narrower than about this margin. It is at least as large as either reach
    // below, so the 1000 from curvature can only mean an empty column here.
    const int margin = 2 * context.size.width / 5;
    const InkProfile spans = column_ink_spans(bitmap);
    const InkProfile counts = column_ink_counts(bitmap);
    std::vector<int> span_bends;
    std::vector<int> count_bends;
    for (int x = margin; x < bitmap.width() - margin; ++x) {
        span_bends.push_back(curvature(spans, x, context.size.width / 3));
        count_bends.push_back(curvature(counts, x, context.size.width / 6));
    }
    // A bitmap no wider than two margins has no column to test, and the maxima below need at least
    // one.
    if (span_bends.empty()) return {};

    const int sharp_span = 4 * std::ranges::max(span_bends) / 5;
    const int sharp_count = 4 * std::ranges::max(count_bends) / 5;
    // Entry i of both bend lists belongs to column margin + i. The cuts come out in ascending
    // order, as cut_at needs.
    std::vector<int> cuts;
    for (int i = 0; i < std::ssize(span_bends); ++i) {
        const bool both_sharp = span_bends[i] >= sharp_span && count_bends[i] >= sharp_count;
        const bool sharp_outline = context.profile.traits().cuts_at_sharp_outlines &&
                                   3 * span_bends[i] >= 4 * sharp_span && 2 * count_bends[i] >= sharp_count;
        if (both_sharp || (sharp_outline && (cuts.empty() || margin + i > cuts.back() + 5))) cuts.push_back(margin + i);
    }
    return cuts;
}

// Each new piece goes in before the glyph, which keeps the last one. Pieces share the column of
// their cut: cuts at 10 and 22 in a width of 35 give 0 to 10, 10 to 22 and 22 to 34. The glyph's
// own ink is replaced last because all pieces are copied from it.
void cut_at(RecognizerContext& context, GlyphNode& glyph, const std::vector<int>& cuts) {
    // Kept from the start, since glyph.prev becomes the newest piece after each insertion.
    const GlyphNode* left_neighbour = glyph.prev;
    int from = 0;
    for (int cut : cuts) {
        GlyphNode* piece = context.line.addChar(glyph.prev, {});
        // When no node can be had, the columns not yet given away stay together in the glyph.
        if (!piece) break;
        read_piece(context, *piece, columns_of(glyph, from, cut), left_neighbour, glyph.next);
        from = cut;
    }
    // Nothing was inserted, so the glyph keeps its ink and its reading.
    if (glyph.prev == left_neighbour) return;
    read_piece(context, glyph, columns_of(glyph, from, glyph.bitmap.width() - 1), left_neighbour, glyph.next);
}

// A trial reading of one side of a cut, held apart from the line until both sides are accepted.
struct Half {
    PlacedInk ink;
    GlyphCandidates candidates;
    GlyphPositionFlags flags;

    bool reads(std::u16string_view any_of) const { return candidates.best().cls.is_any(any_of); }
    int distance() const { return best_distance_matching(candidates, flags); }
};

std::optional<Half> read_half(const RecognizerContext& context, const GlyphNode& glyph, int first, int last) {
    PlacedInk ink = columns_of(glyph, first, last);
    const auto candidates = context.classify_box(ink.bitmap, ink.box);
    if (!candidates) return std::nullopt;
    const GlyphPositionFlags flags = flags_between(context, ink.box, glyph.prev, glyph.next);
    return Half{std::move(ink), *candidates, flags};
}

// A true W falls into two bad Vs, and a true M into a bad N and a stroke.
bool are_halves_of_one_letter(const GlyphNode& glyph, const Half& left, const Half& right) {
    // A left half that reads well speaks for two real letters. A W at 3200 stays whole with two Vs
    // at 2500 and 2400, but is cut when either V comes to 2300 or less.
    if (left.distance() <= 2300) return false;
    if (glyph.reads_any(u"Ww"))
        return glyph.distance() < 3500 && left.reads(u"UVuv") && right.reads(u"UVuv") && right.distance() > 2300;
    if (right.distance() <= kPoorMatch) return false;
    return glyph.reads(u'M') ? left.reads(u"N") && right.reads(u"1Il|") : left.reads(u"n") && right.reads(u"n7");
}

// Both halves are read before the line is touched, so each early return leaves it as it was. The
// new node takes the left half and the glyph the right one.
void cut_in_two(RecognizerContext& context, GlyphNode& glyph, int cut) {
    auto left = read_half(context, glyph, 0, cut);
    auto right = read_half(context, glyph, cut, glyph.bitmap.width() - 1);
    if (!left || !right || are_halves_of_one_letter(glyph, *left, *right)) return;
    GlyphNode* piece = context.line.addChar(glyph.prev, {});
    if (!piece) return;
    const auto become = [&](GlyphNode& node, Half& half) {
        node.candidates = half.candidates;
        take_ink(node, std::move(half.ink), half.flags, FlagSource::Rebuilt);
        // Applied last, when the node already has its new candidates, box and flags.
        apply_shape_mask(context, node);
    };
    become(*piece, *left);
    become(glyph, *right);
}

bool overlaps_next(const GlyphNode* glyph, std::u16string_view next_reading) {
    return is_glyph(glyph) && reads(glyph->next, next_reading) && step_between(*glyph, *glyph->next) <= 0;
}

// Four tenths into the thinnest stretch of the middle half.
int cut_through_arm(const GlyphBitmap& bitmap) {
    // Widens the thinnest column to both sides while the span stays within two of the minimum. In
    // a width of 40 the search covers columns 10 to 30; a stretch from 14 to 24 is cut at 14 + 40
    // / 10 = 18.
    const InkProfile spans = column_ink_spans(bitmap);
    const int first = bitmap.width() / 4;
    const int last = 3 * bitmap.width() / 4;
    int left = static_cast<int>(std::min_element(spans.begin() + first, spans.begin() + last + 1) - spans.begin());
    int right = left;
    const int thick = spans[left] + 3;
    while (left > first && spans[left] < thick) --left;
    while (right < last && spans[right] < thick) ++right;
    return left + 4 * (right - left) / 10;
}

// Midway between the second and the third stem, when that is beyond a third of the width.
std::optional<int> cut_after_second_stem(const GlyphBitmap& bitmap) {
    // Walks along the middle row over blank, stem, gap and stem. With stems at 2 to 4, 10 to 12
    // and 19 to 21 in a width of 24, the gap starts at 13, x stops at 19 and the cut is 31 / 2 =
    // 15. Without a third stem x runs to the width and there is no cut.
    const int y = bitmap.height() / 2;
    int x = 0;
    const auto pass_over = [&](bool ink) {
        while (x < bitmap.width() && bitmap.is_ink(x, y) == ink) ++x;
    };
    for (bool ink : {false, true, false, true}) pass_over(ink);
    const int gap_start = x;
    pass_over(false);
    const int cut = (gap_start + x - 1) / 2;
    return x < bitmap.width() && gap_start < x - 1 && bitmap.width() < 3 * cut ? std::optional(cut) : std::nullopt;
}

void give_sigma_its_arm(const RecognizerContext& context, GlyphNode& glyph) {
    const PlacedInk pair = merge_with_next(*glyph.prev, glyph);
    reclassify_split(context, *glyph.prev, pair.bitmap, pair.box, cut_through_arm(pair.bitmap));
    // Tested after the split, which has just read the glyph anew without the arm.
    if (glyph.reads(u'Ί')) set_best_code(glyph, context.classes[u'ι']);
}

void regroup_stems(RecognizerContext& context, GlyphNode& glyph) {
    const bool three_pieces =
        reads(glyph.next, u"r") && step_between(glyph, *glyph.next) <= 1 && overlaps_next(glyph.next, u"r");
    if (!three_pieces && !overlaps_next(&glyph, u"π")) return;
    GlyphNode* last = three_pieces ? glyph.next->next : glyph.next;
    const PlacedInk all = merge_with_next(glyph, *last);
    const auto cut = cut_after_second_stem(all.bitmap);
    if (!cut) return;
    // Freed before the split, so that the second glyph is measured against the node beyond the
    // three pieces.
    if (three_pieces) context.line.freeChar(last);
    reclassify_split(context, glyph, all.bitmap, all.box, *cut);
}

void join_halves_of_pi(RecognizerContext& context, GlyphNode& glyph) {
    PlacedInk pair = merge_with_next(glyph, *glyph.next);
    // A union 1.3 times as wide as high, or wider, stays two letters: at a height of 30 a width of
    // 38 is joined and 39 is not.
    if (10 * (glyph.next->box.right - glyph.box.left + 1) >= 13 * pair.box.height()) return;
    context.line.freeChar(glyph.next);
    read_piece(context, glyph, std::move(pair), glyph.prev, glyph.next);
}

}  // namespace

bool try_merge_with_neighbour(RecognizerContext& context, GlyphNode& glyph, const MergeTerms& terms) {
    GlyphNode& right = *glyph.next;
    PlacedInk pair = merge_with_next(glyph, right);
    auto candidates = read_as_letter_or_digit(context, pair);
    if (!candidates) return false;

    // Measured against the node after the right one, which will be the neighbour once the two are
    // one. The caller must make sure that there is a next glyph.
    const GlyphPositionFlags flags = flags_between(context, pair.box, glyph.prev, right.next);
    const bool reads_well = best_distance_matching(*candidates, flags) < kAcceptableMerge;
    const bool touching =
        step_between(glyph, right) <= 2 && candidates->best().distance < acceptable_touching_merge(context.script());
    if (!reads_well && !touching && !terms.accept_poor) return false;
    // Asked before favour() changes the order, so the discount cannot make a union count as
    // expected.
    if (terms.only_wanted && !candidates->best().cls.is_any(terms.wanted)) return false;

    favour(*candidates, terms.wanted);
    glyph.candidates = *candidates;
    glyph.joined |= right.joined;
    glyph.merged = true;
    take_ink(glyph, std::move(pair), flags, FlagSource::Neighbours);
    context.line.freeChar(&right);
    return true;
}

void split_wide_letter(RecognizerContext& context, GlyphNode& glyph) {
    // The worse the reading, the less width is needed. At a height of 30, a distance above 3100
    // asks for a width of 46, one above 2700 for 55.
    const bool too_wide = (glyph.distance() > 3100 && 3 * glyph.height() < 2 * glyph.width()) ||
                          (glyph.distance() > 2700 && 9 * glyph.height() < 5 * glyph.width());
    if (!too_wide) return;
    const std::vector<int> cuts = neck_columns(context, glyph.bitmap);
    if (cuts.size() == 1 && context.profile.traits().cuts_wide_letter_at_one_neck)
        cut_in_two(context, glyph, cuts.front());
    else if (cuts.size() <= kMostCuts)
        cut_at(context, glyph, cuts);
}

void reclassify_split(const RecognizerContext& context, GlyphNode& node, GlyphBitmap bitmap, GlyphBox box, int cut) {
    const auto columns = [&](int first, int last) {
        return PlacedInk{{box.left + first, box.top, box.left + last, box.bottom},
                         bitmap.cropped({first, bitmap.height() - 1, last, 0})};
    };
    // The cut column goes to the first piece, and the second must keep at least one column.
    // Otherwise both nodes stay as they are.
    if (cut < 0 || cut + 1 >= bitmap.width()) return;
    GlyphNode& second = *node.next;
    read_piece(context, node, columns(0, cut), node.prev, second.next);
    read_piece(context, second, columns(cut + 1, bitmap.width() - 1), node.prev, second.next);
}

void join_percent_sign(RecognizerContext& context, GlyphNode& glyph) {
    const auto is_small_ring = [&](const GlyphNode* ring) {
        return reads(ring, u"0Oo") && 10 * ring->height() < 7 * context.size.height;
    };
    GlyphNode* lower_ring = node_after(glyph.next);
    if (!is_small_ring(&glyph) || !reads(glyph.next, u"/") || !is_small_ring(lower_ring)) return;
    // Heights grow upwards, so the second ring has to end wholly below the first: under a ring
    // whose bottom is 20, its top may be 19 at most.
    if (lower_ring->box.top >= glyph.box.bottom) return;

    PlacedInk sign = merge_with_next(glyph, *lower_ring);
    const auto candidates = context.classify_box(sign.bitmap, sign.box);
    if (!candidates) return;
    context.line.freeChar(lower_ring);
    context.line.freeChar(glyph.next);
    glyph.candidates = *candidates;
    glyph.joined = false;
    glyph.merged = true;
    // Both other nodes are gone by now, so glyph.next is the neighbour to the right of the whole
    // sign.
    const auto flags = position_flags_near(sign.box, glyph.prev, glyph.next, line_gauge(context, context.italic));
    take_ink(glyph, std::move(sign), flags, FlagSource::Neighbours);
}

void regroup_greek_letters(RecognizerContext& context, GlyphNode& glyph) {
    // Looks back from the second glyph of the pair. It comes first because an r that holds the arm
    // would otherwise be taken for a stem by the next branch.
    const bool holds_arm_of_sigma = (reads(glyph.prev, u"σ") && overlaps_next(glyph.prev, u"r")) ||
                                    (reads(glyph.prev, u"c(") && overlaps_next(glyph.prev, u"π"));
    if (holds_arm_of_sigma) {
        give_sigma_its_arm(context, glyph);
    } else if (glyph.reads(u'r')) {
        regroup_stems(context, glyph);
    } else if (glyph.reads_any(u"vVν") && 10 * glyph.height() < 11 * glyph.width() && overlaps_next(&glyph, u"Γ")) {
        const PlacedInk pair = merge_with_next(glyph, *glyph.next);
        reclassify_split(context, glyph, pair.bitmap, pair.box, pair.box.width() / 2);
    } else if (glyph.reads_any(u"TΤτ") && overlaps_next(&glyph, u"rτ")) {
        join_halves_of_pi(context, glyph);
    }
}

}  // namespace pg::ocr::script
