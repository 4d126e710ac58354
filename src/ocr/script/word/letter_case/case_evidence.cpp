/*
 * Gathers the evidence that a glyph was read in the wrong case, and makes the change. It draws on
 * the distance of the other case among the glyph's candidates, on the case and height of the
 * neighbours, and on the word as a whole. The tests leave the glyphs as they are; the script's own
 * pass combines them and decides what to promote.
 */
#include "ocr/script/word/letter_case/case_evidence.h"

#include <algorithm>

#include "ocr/script/word/characters.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {

const GlyphClass* other_case_class(const RecognizerContext& context, char16_t letter) {
    const char16_t small = to_lower(context, letter);
    const char16_t other = small != letter ? small : to_upper(context, letter);
    // A character without case maps to itself both ways and ends up here with null.
    return other != letter ? context.classes.find(other) : nullptr;
}

std::optional<int> find_other_case(const RecognizerContext& context, const GlyphNode& glyph, int places, int tenths) {
    constexpr int kGoodEnough = 1600;
    const GlyphClass* other = other_case_class(context, glyph.character());
    const auto place = other ? glyph.candidates.find(other->id, 1) : std::nullopt;
    if (!place || *place >= places) return std::nullopt;
    const int distance = glyph.candidates[*place].distance;
    // With 13 tenths, a best distance of 2000 admits anything below 2600; at a best of 1000 the
    // fixed limit of 1600 is the wider one.
    return distance < kGoodEnough || 10 * distance < tenths * glyph.distance() ? place : std::nullopt;
}

bool stands_among_capitals(const GlyphNode& glyph) {
    // The order matters: next->next is reached only once next is known to be a capital.
    return is_capital(glyph.next) && is_capital(is_glyph(glyph.prev) ? glyph.prev : glyph.next->next);
}

bool stands_among_small_letters(const GlyphNode& glyph, Signs signs) {
    if (is_small(glyph.prev)) return !is_glyph(glyph.next) || glyph.next->is_small();
    const auto is_counted_sign = [&](const GlyphNode* node) { return signs == Signs::StartWords && is_sign(node); };
    // With neutral signs only a capital may come before, so a letter that follows a hyphen or
    // quote finds no support here.
    if (!(is_capital(glyph.prev) || is_counted_sign(glyph.prev)) || !is_small(glyph.next)) return false;
    const GlyphNode* third = glyph.next->next;
    return is_space(third) || is_small(third) || is_counted_sign(third);
}

bool towers_over_next(const GlyphNode& glyph) {
    // Coordinates grow upwards. A glyph 30 high must rise more than 5 above the next one.
    return !is_glyph(glyph.prev) && is_glyph(glyph.next) && !glyph.next->is_sign() &&
           6 * (glyph.box.top - glyph.next->box.top) > glyph.height();
}

WordCase case_of_word(const CollectedWord& word, std::u16string_view distinct_capitals,
                      std::u16string_view distinct_small_letters) {
    if (word.glyphs.size() < 2) return WordCase::Unclear;
    const auto capitals = std::ranges::count_if(word.glyphs, &GlyphNode::is_capital);
    const auto small_letters = std::ranges::count_if(word.glyphs, &GlyphNode::is_small);
    const auto any_from = [&](int first, std::u16string_view letters) {
        return std::any_of(word.glyphs.begin() + first, word.glyphs.end(),
                           [&](const GlyphNode* glyph) { return glyph->reads_any(letters); });
    };
    const bool surely_small = any_from(0, distinct_small_letters);
    // The first glyph is no proof, as a capital there fits either kind of word. Two capitals
    // against two small letters make a word of capitals; one against one does not.
    if (any_from(1, distinct_capitals) || (!surely_small && capitals >= 2 && capitals >= small_letters))
        return WordCase::Capitals;
    return surely_small || small_letters >= capitals ? WordCase::SmallAfterFirst : WordCase::Unclear;
}

bool is_in_wrong_case(const CollectedWord& word, int place, WordCase word_case) {
    const GlyphNode& glyph = *word.glyphs[place];
    if (word_case == WordCase::Capitals) return glyph.is_small();
    return word_case == WordCase::SmallAfterFirst && place > 0 && glyph.is_capital();
}

void change_case(GlyphNode& glyph, const GlyphClass& cls) {
    if (glyph.candidates.promote(cls.id)) return;
    // The promotion comes first, so that the class overwritten is that of the last candidate and
    // not the former best. The list must not be empty.
    glyph.candidates.promote_candidate(glyph.candidates.count() - 1);
    glyph.candidates.best().cls = cls;
}

}  // namespace pg::ocr::script
