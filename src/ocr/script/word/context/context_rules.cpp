/*
 * Corrects the glyphs of a line by what stands beside them. The pass goes from left to right and
 * changes candidates in place, so a glyph is judged by left neighbours already corrected and right
 * ones still raw. Punctuation goes straight to its own rule; other glyphs are first brought to the
 * neighbours' category, then to their case, and then given to the rule for single characters.
 * Doubts are left in `contextOk`. Raised ordinals are a separate step that works on `code` and not
 * on the candidates, so `code` must be filled in before it.
 */
#include "ocr/script/word/context/context_rules.h"

#include "ocr/core/language_profile.h"
#include "ocr/script/segment/position_tests.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/context/decisions.h"
#include "ocr/script/word/context/shape_tests.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

using enum NeighbourKind;

constexpr int kLeastSlashSlant = 100;
// A glyph is examined again whenever a rule has changed its extent; two rules must not undo each other for ever.
constexpr int kMostExaminations = 8;

std::optional<int> first_rival(const GlyphNode& glyph, auto is_wanted) {
    // Place 0 is the present reading, so the search starts behind it. List order decides between
    // several matches.
    for (int place = 1; place < glyph.candidates.count(); ++place)
        if (is_wanted(glyph.candidates[place].cls, place)) return place;
    return std::nullopt;
}

bool fits(const GlyphClass& cls, const GlyphNode& glyph) {
    return class_matches_mask(cls, glyph.positionFlags);
}

// A double quote is a letter only between letters, or in Vietnamese when it reaches down beside its neighbours.
int margin_of_double_quote(const GlyphInContext& at) {
    const GlyphNode& glyph = at.glyph;
    if (!at.context.profile.traits().double_quote_may_be_letter) return 110;
    const bool between_letters = is_letter(glyph.prev) && is_letter(glyph.next);
    if (!at.traits().double_quote_reaching_low_is_letter) return between_letters ? 110 : 100;
    const auto reaches_low_beside = [&](const GlyphNode& node) {
        // Beside a neighbour 30 high with its bottom at 100, a quote reaches low if its bottom is
        // under 110.
        return !node.blank && glyph.box.bottom < node.box.bottom + node.height() / 3;
    };
    if (glyph.prev && glyph.next && (reaches_low_beside(*glyph.prev) || reaches_low_beside(*glyph.next))) return 130;
    return between_letters ? 115 : 100;
}

// How far, in per cent of the best distance, a reading of the neighbours' kind may lie.
int category_margin(const GlyphInContext& at) {
    const GlyphNode& glyph = at.glyph;
    int margin = glyph.reads(u'"') ? margin_of_double_quote(at) : 110;
    if (at.around.both(Digit)) margin += 5;
    // Neighbours found by widening the search are weaker evidence, so the margin drops to 105,
    // unless the script keeps margins above 110.
    if (at.around.widened && (!at.traits().wide_margins_stay_when_widened || margin <= 110)) margin = 105;
    // Multiplies the excess over 100. Between digits on both sides, not widened, 110 grows to 115
    // and then to 160, so a best distance of 1000 admits rivals below 1600. A margin of exactly
    // 100 stays 100.
    if (glyph.reads_any(context_classes(at.script()).shape_confusable))
        margin = 100 + (at.around.on_both_sides() ? 4 : 3) * (margin - 100);
    else if (glyph.distance() < 1400 || at.around.on_both_sides())
        margin += 5;
    // A reading that does not suit its own place on the line gives way a little sooner.
    return fits(glyph.best_class(), glyph) ? margin : margin + 5;
}

bool is_believable_slash(const GlyphInContext& at, int place) {
    const GlyphCandidates& candidates = at.glyph.candidates;
    if (at.traits().any_slash_is_believable) return true;
    if (at.context.profile.traits().slash_between_digits_may_be_seven && at.around.both(Digit)) {
        // Looks from the slash onwards in the list. With the slash at 1000, a 7 at 1099 makes it
        // doubtful and one at 1100 does not.
        const auto seven = candidates.find(u'7', place);
        if (seven && 10 * candidates[*seven].distance < 11 * candidates[place].distance) return false;
    }
    return slant_of(at.glyph.bitmap) >= kLeastSlashSlant;
}

void agree_in_category(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    const bool digits = at.around.only(Digit);
    const auto agrees = [&](const GlyphClass& cls, int = 0) { return digits ? cls.is_digit() : cls.is_letter(); };
    // Mixed neighbours prove nothing, and a reading that already agrees is left alone.
    if ((!digits && !at.around.only_letters()) || agrees(glyph.best_class())) return;

    int margin = category_margin(at);
    // The first search wants a rival that also suits the glyph's position. Punctuation is admitted
    // beside the wanted category, and a slash must pass its own test.
    auto rival = first_rival(glyph, [&](const GlyphClass& cls, int place) {
        if (!agrees(cls) && !cls.is_any(context_classes(at.script()).punctuation)) return false;
        const bool broken_n = at.traits().double_quote_may_be_broken_n && glyph.reads(u'"') && cls.is(u'n');
        return (fits(cls, glyph) || broken_n) && (!cls.is(u'/') || is_believable_slash(at, place));
    });
    // The second search drops position and punctuation and asks for the category alone. In the
    // cases that set the margin to 100, the rival must be strictly nearer than the best, which in
    // a list sorted by distance it cannot be.
    if (!rival) {
        if (at.around.widened || (!digits && fits(glyph.best_class(), glyph))) margin = 100;
        rival = first_rival(glyph, agrees);
    } else if (at.traits().bars_doubt_slashes && glyph.reads_any(u"1lI") && glyph.candidates[*rival].cls.is(u'/')) {
        margin -= 7;
    }
    if (rival && 100 * glyph.candidates[*rival].distance < margin * glyph.distance())
        glyph.candidates.promote_candidate(*rival);
}

bool can_stand_as(ClassKind kind, const GlyphInContext& at, const GlyphClass& cls) {
    // Punctuation passes for either case, so a mark listed before the wanted letter is the rival
    // that first_rival returns.
    return (cls.kind == kind || cls.is_any(context_classes(at.script()).punctuation)) && fits(cls, at.glyph);
}

bool promote_other_case_if_close(const GlyphInContext& at, std::optional<int> place) {
    if (!place) return false;
    GlyphNode& glyph = at.glyph;
    const Candidate& rival = glyph.candidates[*place];
    // The change is easier if the two classes are easily confused or the present reading does not
    // suit its position.
    const bool easy =
        at.context.classes.in_confusable_group(glyph.best_class(), rival.cls) || !fits(glyph.best_class(), glyph);
    // Ranges from 11 to 13 tenths. With neighbours on both sides and an easy change, a best
    // distance of 1000 admits rivals below 1300.
    const int tenths = (at.around.on_both_sides() ? 12 : 11) + (easy ? 1 : 0);
    if (10 * rival.distance >= tenths * glyph.distance()) return false;
    glyph.candidates.promote_candidate(*place);
    return true;
}

// If no rival is close enough the small letter stays, and `contextOk` is not touched.
void raise_among_capitals(const GlyphInContext& at) {
    promote_other_case_if_close(at, first_rival(at.glyph, [&](const GlyphClass& cls, int) {
                                    return can_stand_as(ClassKind::Capital, at, cls);
                                }));
}

void lower_among_small_letters(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    // Marks make a small Vietnamese letter as tall as a capital, so its height proves nothing.
    const bool size_misleads =
        at.traits().tone_marks_hide_case && glyph.best_class().attributes.has(position::CaseShared);
    const bool must_be_small = size_misleads || (at.traits().anchored_classes_are_small && glyph.best_class().anchor);
    // Null also when the table has no class for the small letter; the glyph is then treated like
    // an ordinary capital.
    const GlyphClass* small_form =
        must_be_small ? at.context.classes.find(to_lower(at.context, glyph.character())) : nullptr;
    const auto rival = first_rival(glyph, [&](const GlyphClass& cls, int) {
        // The small form is accepted without regard to position, because its marks distort the
        // height.
        if (small_form && cls == *small_form) return true;
        const bool upright_slash =
            at.traits().upright_slash_is_no_small_letter && cls.is(u'/') && slant_of(glyph.bitmap) < kLeastSlashSlant;
        return can_stand_as(ClassKind::Small, at, cls) && !upright_slash;
    });
    // No distance is asked of the small form. Any other rival has to pass the margin below.
    if (rival && small_form && glyph.candidates[*rival].cls == *small_form)
        return glyph.candidates.promote_candidate(*rival);
    if (promote_other_case_if_close(at, rival)) return;
    // With no rival promoted, a known small form replaces the class and keeps the distance.
    // Otherwise the capital stays and is marked as doubtful.
    if (small_form)
        glyph.candidates.best().cls = *small_form;
    else
        glyph.contextOk = false;
}

void examine(const GlyphInContext& at, const CharacterRules& rules) {
    at.glyph.contextOk = true;
    if (at.glyph.reads_any(context_classes(at.script()).punctuation)) return rules.for_punctuation(at);

    // A copy from before agree_in_category. A digit that this step turns into a letter is
    // therefore neither small nor capital here, and skips both case steps.
    const GlyphClass as_read = at.glyph.best_class();
    agree_in_category(at);
    if (as_read.is_small() && at.around.right == Capital && at.around.only(Capital)) raise_among_capitals(at);
    if (as_read.is_capital() && at.around.left == Small && at.around.only(Small)) lower_among_small_letters(at);
    rules.for_others(at);
}

void lower_o_and_u_families(RecognizerContext& context) {
    const auto is_of_the_families = [](const GlyphNode* node) {
        return reads(node, kCapitalOAndUFamilies) || reads(node, kSmallOAndUFamilies);
    };
    for (GlyphNode& glyph : context.line) {
        // Clears the doubts that examine noted, for all glyphs of the line.
        glyph.contextOk = true;
        if (!glyph.prev || !glyph.next || !glyph.reads_any(kCapitalOAndUFamilies)) continue;
        const Neighbours around = neighbour_kinds(context.script(), glyph, glyph.prev);
        // A capital of these families on the right has not had its turn yet and may still be
        // lowered, so it does not count as a capital.
        const bool no_capital_follows = around.right != Capital || is_of_the_families(glyph.next);
        // On the left a glyph of the families counts in either case, so a run of them is lowered
        // one after another.
        const bool inside_word =
            around.left == Small || is_of_the_families(glyph.prev) || reads(glyph.prev, u"ĐlhdđDM");
        // Happens at any distance, but only if the small form is among the candidates; otherwise
        // the capital stays.
        if (no_capital_follows && inside_word) promote_code(glyph, to_lower(context, glyph.character()));
    }
}

void apply(RecognizerContext& context, bool later_pass, const CharacterRules& rules = {decide_punctuation, decide}) {
    for (GlyphNode& glyph : context.line) {
        const GlyphNode* left = glyph.prev;
        for (int round = 0; round < kMostExaminations && !glyph.blank; ++round) {
            const int width = glyph.width();
            // The neighbours are determined anew in every round, since a merge can have changed
            // what stands on the right.
            examine({context, glyph, neighbour_kinds(context.script(), glyph, left), later_pass}, rules);
            // A change of width is what calls for another round; a new reading alone does not.
            if (glyph.width() == width) break;
        }
    }
    // Runs after the whole line, when the neighbours' readings have been through the other rules.
    if (context.profile.traits().lowers_o_and_u_families) lower_o_and_u_families(context);
}

}  // namespace

void apply_context_rules(RecognizerContext& context) {
    apply(context, /*later_pass=*/false);
}

void apply_context_rules_with(RecognizerContext& context, const CharacterRules& rules) {
    apply(context, /*later_pass=*/false, rules);
}

void reapply_context_rules(RecognizerContext& context) {
    apply(context, /*later_pass=*/true);
}

void mark_raised_letters(RecognizerContext& context) {
    if (!profile_of(context.language).raised_letters_mark_ordinals) return;
    for (GlyphNode& glyph : context.line) {
        // A high position alone is not enough: the glyph must also be flagged as a small or flat
        // mark.
        const bool raised = glyph.positionFlags.has(position::HighMark) &&
                            glyph.positionFlags.has_any(position::SmallMark | position::FlatMark);
        // Changes the output code alone; the candidates still read a or o.
        if (raised && is_one_of(glyph.code, u"ao")) glyph.code = glyph.code == u'a' ? u'ª' : u'º';
    }
}

}  // namespace pg::ocr::script
