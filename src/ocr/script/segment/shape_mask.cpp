#include "ocr/script/segment/position_tests.h"

namespace pg::ocr::script {
namespace {

using namespace position;

// The better the best match, the more a rival may lag: the position then is what tells them apart.
int ratio_for_placed_glyph(const GlyphNode& glyph, int place, const ShapeMaskRules& rules) {
    const GlyphPositionFlags flags = glyph.positionFlags;
    const Candidate& rival = glyph.candidates[place];
    const bool is_spared_quote = rules.spares_double_quote && glyph.reads(u'"');
    if (flags.has(SmallMark) || (flags.has(FlatMark) && !glyph.reads(u'~') && !is_spared_quote)) return 18;
    if (flags.has(Narrow | XHeightBody) && glyph.reads(u'Ί')) return 16;
    if (flags.has(XHeightBody) && glyph.best_class().attributes.has(Descender)) return 11;
    if (flags.has(HighMark) && is_spared_quote && rival.cls.is(u'~')) return 10;
    if (glyph.distance() < 1000) return 15;

    const int ratio = (glyph.distance() < 1400 ? 12 : 11) + (glyph.best_class().easy_override ? 2 : 0);
    const bool is_far = rules.distrusts_far_candidates && place >= 7 && rival.distance > 2500;
    return is_far ? ratio - 1 : ratio;
}

// How far the rival at `place` may lie, in tenths of the best distance, and still be promoted.
int acceptance_ratio(const GlyphNode& glyph, int place, const ClassTable& classes, const ShapeMaskRules& rules) {
    const GlyphClass& rival = glyph.candidates[place].cls;
    if (classes.in_confusable_group(glyph.best_class(), rival)) return 20;
    if (!glyph.positionFlags.has(SmallMark) && rival.attributes.has(SmallMark) && !rival.is(u'-'))
        return rival.is(u',') ? 12 : 11;
    return glyph.flagSource == FlagSource::None ? 11 : ratio_for_placed_glyph(glyph, place, rules);
}

// Tone marks make small letters as tall as capitals, so height alone must not change them; but a letter that bears
// no mark, as c, s, v and x never do, is as tall as its case.
bool is_blocked_in_vietnamese(const GlyphNode& glyph, const GlyphClass& rival) {
    const bool bears_a_mark = glyph.character() > u'\x7F';
    return (glyph.is_small() && rival.is_capital() && bears_a_mark) ||
           (glyph.reads(u'l') && rival.is(u'\\') && glyph.height() > 2 * glyph.width()) ||
           (glyph.reads(u'ì') && rival.is(u'l'));
}

}  // namespace

void apply_shape_mask(const RecognizerContext& context, GlyphNode& glyph) {
    GlyphCandidates& candidates = glyph.candidates;
    if (candidates.empty()) return;
    const auto fitting = first_candidate_matching(candidates, glyph.positionFlags, context.language);
    if (fitting == 0) return;
    if (!fitting) {
        glyph.flagSource = FlagSource::ReadingKept;
        return;
    }

    const ShapeMaskRules& rules = context.profile.traits().shape_mask;
    int place = *fitting;
    const int fitting_distance = candidates[place].distance;
    const bool is_c_or_g = glyph.reads(u'c') && candidates[place].cls.is(u'G');
    const auto capital_c = is_c_or_g ? candidates.find(u'C') : std::nullopt;
    if (rules.capital_c == CapitalC::JudgedInstead && capital_c == place + 1 &&
        10 * fitting_distance > 9 * candidates[place + 1].distance)
        ++place;

    const bool is_close =
        10 * candidates[place].distance < acceptance_ratio(glyph, place, context.classes, rules) * glyph.distance();
    if (!is_close ||
        (context.profile.traits().tone_marks_hide_case && is_blocked_in_vietnamese(glyph, candidates[place].cls))) {
        glyph.flagSource = FlagSource::ReadingKept;
        return;
    }
    if (rules.capital_c == CapitalC::PromotedInstead && capital_c &&
        10 * candidates[*capital_c].distance < 12 * fitting_distance) {
        place = *capital_c;
        candidates[place].distance = fitting_distance - 1;
    }
    candidates.promote_candidate(place);
}

}  // namespace pg::ocr::script
