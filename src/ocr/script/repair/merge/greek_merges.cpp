// Mind that the lists hold Greek letters beside the Latin ones that look the same.

#include "ocr/script/repair/merge/merge_rules.h"

namespace pg::ocr::script {
namespace {

using namespace position;

// The accent of a capital stands apart, to its left.
bool is_accent(const GlyphNode& glyph) {
    // A stop must be flagged as a high mark, or one at the foot of the line would pass for an
    // accent.
    return glyph.reads(u'\'') || (glyph.reads_any(kStops) && glyph.positionFlags.has(HighMark));
}

bool is_capital_epsilon(const GlyphNode& glyph) {
    return glyph.reads_any(u"EΕ") || (glyph.reads(u'ε') && glyph.positionFlags.has(Tall));
}

bool are_high_commas(const GlyphPair& pair) {
    return pair.reads(u",", u",") && pair.first.positionFlags.has(HighMark) && pair.second.positionFlags.has(HighMark);
}

// Rows count upwards, so the result is positive when the first glyph reaches higher than the
// second.
int top_step(const GlyphPair& pair) {
    return pair.first.box.top - pair.second.box.top;
}

bool are_guillemet_halves(const GlyphPair& pair) {
    // A half is known by fitting no character well, so a distance above 2300 is wanted here. It
    // must also be upright: at 10 columns wide it needs at least 14 rows.
    const auto is_unread_sliver = [](const GlyphNode& glyph) {
        return glyph.positionFlags.has(SmallMark) && glyph.distance() > 2300 &&
               10 * glyph.height() > 13 * glyph.width();
    };
    return is_unread_sliver(pair.first) && is_unread_sliver(pair.second) && std::abs(top_step(pair)) <= 3 &&
           std::abs(pair.first.box.bottom - pair.second.box.bottom) <= 3 &&
           3 * pair.gaps.same_row < pair.first.height() && pair.width <= pair.context.size.width;
}

bool is_broken_eta(const GlyphPair& pair) {
    // The second glyph is the long right leg of the eta, so it must touch the first and reach at
    // least 4 rows further down. A pair 10 columns wide must be at least 14 rows high.
    return pair.reads(u"TrΤτΓ", kGreekSticks) && pair.gaps.same_row < 1 && std::abs(top_step(pair)) < 3 &&
           pair.first.box.bottom - pair.second.box.bottom >= 4 && 10 * pair.width < 12 * pair.context.size.width &&
           13 * pair.width < 10 * pair.box.height();
}

bool is_accented_capital(const GlyphPair& pair, const Trial& merged) {
    const GlyphNode& letter = pair.second;
    if (!is_accent(pair.first) || top_step(pair) >= 4) return false;
    // Iota is too thin for its width to set the gap: at 4 columns, the quarter used for the other
    // letters would forbid even one blank column. By height, a letter of 30 rows allows 5.
    if (merged.reads(u'Ί'))
        return letter.reads_any(kGreekSticks) && 5 * pair.gaps.same_row < letter.height() &&
               pair.box.height() > 2 * pair.width;
    // The joined reading has to agree with what the second glyph reads as alone, so that an accent
    // cannot turn one letter into another.
    const bool is_its_letter = (merged.reads(u'Έ') && is_capital_epsilon(letter)) ||
                               (merged.reads(u'Ή') && letter.reads_any(u"HΗ")) ||
                               (merged.reads(u'Ό') && letter.reads_any(u"0OoΟο"));
    return is_its_letter && 4 * pair.gaps.same_row < letter.width();
}

bool is_iota_with_dialytika(const GlyphPair& pair) {
    return is_accent(pair.first) && pair.second.reads_any(u"[ί") && std::abs(top_step(pair)) < 3 &&
           2 * pair.width < pair.box.height();
}

}  // namespace

bool is_greek_merge_pattern(const GlyphPair& pair) {
    const GlyphNode& letter = pair.second;
    // The accent may rise at most 3 rows above the letter, while its top may lie any distance
    // below the letter's.
    if (is_accent(pair.first) && top_step(pair) < 4) {
        const bool takes_accent = is_capital_epsilon(letter) || letter.reads_any(u"0HOoΗΟο");
        if (takes_accent && 4 * pair.gaps.same_row < letter.width()) return true;
        // Here the boxes set the gap, not the ink: a letter 8 columns wide allows at most 2 blank
        // columns.
        if (letter.reads_any(u"[ί") && 2 * (pair.box_gap + 1) < letter.width()) return true;
    }
    return pair.reads(u"(<", u"(<") || pair.reads(u")>", u")>") || are_high_commas(pair) || are_guillemet_halves(pair);
}

bool is_false_greek_merge(const GlyphPair& pair, const Trial& merged) {
    if (merged.reads(u'M')) return pair.reads(u"λ", u"λ");
    // Two sticks are refused as a quotation mark once they are taller than half the typical
    // height.
    if (merged.reads(u'"'))
        return pair.reads(kGreekSticks, kGreekSticks) && 2 * pair.box.height() > pair.context.size.height;
    return merged.reads_any(u"wW") && pair.reads(u"Vvν", u"rΓ") && merged.distance > 1800 && pair.gaps.same_row < 1;
}

bool is_known_greek_merge(const GlyphPair& pair, const Trial& merged) {
    // The order of the tests sets their limits. Guillemets and iota with dialytika only have to
    // stay below kPoorMatch, the others must also be below 1600, and pi below 1400. A reading that
    // none of the tests names ends in is_accented_capital, which refuses it.
    if (merged.distance >= kPoorMatch) return false;
    if (merged.reads_any(u"«»")) return true;
    if (merged.reads_any(u"Ϊϊ")) return is_iota_with_dialytika(pair);
    if (merged.distance >= 1600) return false;
    if (merged.reads_any(u"Ππ")) return merged.distance < 1400 && pair.gaps.same_row < 2 && pair.reads(u"TΤτ", u"rΓ");
    if (merged.reads(u'η')) return is_broken_eta(pair);
    if (merged.reads(u'"')) return are_high_commas(pair);
    return is_accented_capital(pair, merged);
}

}  // namespace pg::ocr::script
