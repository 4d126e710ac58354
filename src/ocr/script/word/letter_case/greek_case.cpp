/*
 * Settles the case of Greek letters whose capital and small form look alike, in two rounds. The
 * first goes glyph by glyph and promotes the other case only where it is already a near candidate
 * and the neighbours agree. The second judges whole words by the letters that do show their case,
 * and there it may write a class that was no candidate at all.
 */
#include "ocr/script/word/characters.h"
#include "ocr/script/word/letter_case/case_evidence.h"
#include "ocr/script/word/letter_case/letter_case.h"

namespace pg::ocr::script {
namespace {

// γ and Υ stand in neither list: each is taken for the other, so neither can prove the case of a
// word.
constexpr std::u16string_view kDistinctCapitals = u"ΆΈΉΊΌΎΏΑΒΔΕΗΜΝΞΣΩΫ";
constexpr std::u16string_view kDistinctSmallLetters = u"ΐάέήίΰαβδεζηλμξςσωϊϋόύώ";

bool has_one_shape(const GlyphNode& glyph) {
    return !is_ascii(glyph.character()) && glyph.best_class().attributes.has(position::CaseShared);
}

bool is_low_final_iota(const GlyphNode& glyph) {
    // After a capital 40 high, the iota's top must lie more than 8 lower.
    return glyph.reads(u'Ι') && !is_glyph(glyph.next) && is_capital(glyph.prev) &&
           5 * (glyph.prev->box.top - glyph.box.top) > glyph.prev->height();
}

void settle_by_neighbours(const RecognizerContext& context, GlyphNode& glyph) {
    std::optional<int> other;
    // θ is tall even as a small letter, so its height over the next letter proves nothing.
    if (glyph.is_small() && (stands_among_capitals(glyph) || (towers_over_next(glyph) && !glyph.reads(u'θ'))))
        other = find_other_case(context, glyph, 3, 13);
    else if (glyph.is_capital() && (stands_among_small_letters(glyph, Signs::StartWords) || is_low_final_iota(glyph)))
        other = find_other_case(context, glyph, 3, 14);
    if (other) glyph.candidates.promote_candidate(*other);
}

// A small gamma is taken for a capital upsilon, and the other way round.
const GlyphClass* lookalike_in_other_case(const RecognizerContext& context, const GlyphNode& glyph) {
    // Asked first, so that a misplaced Υ becomes γ and not its own small form.
    if (glyph.reads_any(u"γΥ")) return &context.classes[glyph.reads(u'γ') ? u'Υ' : u'γ'];
    return has_one_shape(glyph) ? other_case_class(context, glyph.character()) : nullptr;
}

}  // namespace

void fix_greek_letter_case(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line)
        if (has_one_shape(glyph)) settle_by_neighbours(context, glyph);

    for (auto word = collect_word(context, context.line.first()); word; word = collect_word(context, word.after)) {
        const WordCase word_case = case_of_word(word, kDistinctCapitals, kDistinctSmallLetters);
        for (int place = 0; place < std::ssize(word.glyphs); ++place) {
            if (!is_in_wrong_case(word, place, word_case)) continue;
            GlyphNode& glyph = *word.glyphs[place];
            // In a word read as "ΟδΟς" the δ proves small letters, so the second Ο is lowered if
            // its shape is shared, and the first stays.
            if (const GlyphClass* other = lookalike_in_other_case(context, glyph)) change_case(glyph, *other);
        }
    }
}

}  // namespace pg::ocr::script
