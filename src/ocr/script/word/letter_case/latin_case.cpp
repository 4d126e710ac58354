/*
 * Corrects the case of letters in scripts other than Greek, along with a few confusions that
 * neighbours can settle. Each word is first compared with the lexicon and made to agree with the
 * case of its majority; then each glyph goes through the one neighbour rule that the profile
 * selects. The rules work on candidates, so the variant for codes loads the codes into the first
 * candidates beforehand and writes the characters back afterwards.
 */
#include <algorithm>

#include "ocr/script/word/candidate_edits.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/letter_case/case_evidence.h"
#include "ocr/script/word/letter_case/letter_case.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

void agree_with_majority(const RecognizerContext& context, const CollectedWord& word) {
    // "GmbH" is right as it is.
    const bool mixed_by_custom = context.profile.traits().keeps_mixed_case_of_gmbh && word.text == u"gmbh";
    // The first glyph has no vote, since its capital fits either kind of word. "HaUs" gives two
    // small letters against one capital, a lead of -1, and the U is lowered.
    int lead_of_capitals = 0;
    for (const GlyphNode* glyph : word.glyphs)
        if (glyph != word.first) lead_of_capitals += glyph->is_capital() - glyph->is_small();
    // A tie decides nothing. "GmbH" has a lead of -1 as well and would lose its last capital
    // without the exception.
    if (word.length() < 4 || lead_of_capitals == 0 || mixed_by_custom) return;

    const WordCase word_case = lead_of_capitals > 0 ? WordCase::Capitals : WordCase::SmallAfterFirst;
    std::optional<bool> known;
    for (int place = 0; place < std::ssize(word.glyphs); ++place) {
        if (!is_in_wrong_case(word, place, word_case)) continue;
        // Looked up at the first misfit and at most once per word; a word of consistent case costs
        // no lookup.
        if (!known) known = is_word(context, word.text);
        GlyphNode& glyph = *word.glyphs[place];
        const GlyphClass* other = other_case_class(context, glyph.character());
        if (*known && other) give_reading(glyph, *other);
    }
}

// An English word is looked up with an l for a tall one, so no other pass finds fault with it.
void write_ones_as_letters(const RecognizerContext& context, const CollectedWord& word) {
    if (!context.profile.traits().reads_zero_and_tall_one_as_letters ||
        std::ranges::count_if(word.glyphs, &GlyphNode::is_small) < 3)
        return;
    // The collected text may hold an l where the glyph still reads 1. "wi1l" has the three small
    // letters required, "i1l" only two.
    for (int place = 0; place < word.length(); ++place) {
        GlyphNode& glyph = *word.glyphs[place];
        if (glyph.reads(u'1') && word.text[place] == u'l' && is_word(context, word.text))
            give_reading(glyph, context.classes[u'l']);
    }
}

// No higher than a small letter with its accent, by the measure of the small letter after it.
bool is_low_initial(const GlyphNode& glyph) {
    if (is_glyph(glyph.prev) || !is_small(glyph.next)) return false;
    const GlyphNode& next = *glyph.next;
    // Beside a tall letter 30 high the initial may measure up to 33, beside a plain one 20 high up
    // to 30.
    return (next.positionFlags.has(position::Tall) && 10 * glyph.height() <= 11 * next.height()) ||
           (next.positionFlags.has(position::XHeightBody) && 10 * glyph.height() <= 15 * next.height());
}

void lower_european_capital(const RecognizerContext& context, GlyphNode& glyph) {
    const bool east = context.profile.traits().lowers_any_national_capital;
    if (!(east ? glyph.is_capital() && !is_ascii(glyph.character()) : glyph.reads_any(u"ÇÌÍÎÏÒÓÔÕÖ"))) return;
    const auto small = glyph.candidates.find(to_lower(context, glyph.character()), 1);
    // Unlike `find_other_case`, this has no fixed limit that lets a candidate through: at a best
    // distance of 1000 the small letter may have 1300 at most.
    if (!small || 10 * glyph.candidates[*small].distance > 13 * glyph.distance()) return;
    if (stands_among_small_letters(glyph, Signs::AreNeutral) || (east && is_low_initial(glyph)))
        glyph.candidates.promote_candidate(*small);
}

void settle_turkish_letter(const RecognizerContext& context, GlyphNode& glyph) {
    std::optional<int> other;
    // `stands_among_capitals` also accepts the first letter of a word, so the test of prev keeps
    // the first glyph of the line out.
    if (glyph.reads_any(u"çöüşi") && glyph.prev && stands_among_capitals(glyph))
        other = find_other_case(context, glyph, 3, 13);
    else if (glyph.reads_any(u"ÇÖÜŞİ") && stands_among_small_letters(glyph, Signs::StartWords))
        other = find_other_case(context, glyph, 3, 14);
    if (other) glyph.candidates.promote_candidate(*other);
}

void lower_vietnamese_capital(const RecognizerContext& context, GlyphNode& glyph) {
    // No distance is asked for here; the neighbours alone decide.
    if (glyph.reads_any(kCapitalOAndUFamilies) && stands_among_small_letters(glyph, Signs::AreNeutral))
        promote_code(glyph, to_lower(context, glyph.character()));
}

// The nearest Thai letter of full height on one side, no further away than three times the typical height.
const GlyphNode* thai_letter_beside(const GlyphNode& glyph, GlyphNode* GlyphNode::*onward, int typical_height) {
    for (const GlyphNode* node = glyph.*onward; node; node = node->*onward) {
        // The left node goes first in either direction, so the gap is measured the same way on
        // both sides.
        const int gap = onward == &GlyphNode::prev ? step_between(*node, glyph) : step_between(glyph, *node);
        if (gap > 3 * typical_height) break;
        const bool thai = !node->blank && node->best_class().kind == ClassKind::CaselessLetter;
        // At a typical height of 40 a node must be more than 20 high, which passes over small
        // marks. Nodes that do not qualify are skipped and do not end the search.
        if (thai && 2 * node->height() > typical_height) return node;
    }
    return nullptr;
}

// ๅ is า drawn on below the baseline.
void shorten_thai_long_vowel(const RecognizerContext& context, GlyphNode& glyph) {
    if (!glyph.reads(u'ๅ')) return;
    const int height = context.size.height;
    // The letter before is preferred, and the one after serves only when there is none. Without
    // either there is no baseline to compare with, and the reading stands.
    const GlyphNode* letter = thai_letter_beside(glyph, &GlyphNode::prev, height);
    if (!letter) letter = thai_letter_beside(glyph, &GlyphNode::next, height);
    if (!letter) return;
    const int rise = glyph.box.bottom - letter->box.bottom;
    const bool above_descender = letter->best_class().attributes.has(position::Descender) && 5 * rise > height;
    // At a height of 40, bottoms less than 8 apart mean that the vowel stops at the baseline.
    // Beside a letter with a descender, ending more than 8 above its bottom shows the same.
    if (above_descender || 5 * std::abs(rise) < height) promote_code(glyph, u'า');
}

void settle_by_neighbours(const RecognizerContext& context, GlyphNode& glyph) {
    switch (context.profile.traits().settling) {
        case NeighbourSettling::EuropeanCapital: return lower_european_capital(context, glyph);
        case NeighbourSettling::TurkishLetter: return settle_turkish_letter(context, glyph);
        case NeighbourSettling::VietnameseCapital: return lower_vietnamese_capital(context, glyph);
        case NeighbourSettling::ThaiLongVowel: return shorten_thai_long_vowel(context, glyph);
        case NeighbourSettling::None: return;
    }
}

}  // namespace

void dictionary_word_pass(RecognizerContext& context) {
    for (auto word = collect_word(context, context.line.first()); word; word = collect_word(context, word.after)) {
        write_ones_as_letters(context, word);
        agree_with_majority(context, word);
    }
    // A round of its own after the words, so that the neighbours' case is already settled when a
    // glyph is judged by it.
    for (GlyphNode& glyph : context.line) settle_by_neighbours(context, glyph);
}

void dictionary_word_pass_on_codes(RecognizerContext& context) {
    // A code that an earlier pass wrote becomes the glyph's first candidate, as the rules expect.
    for (GlyphNode& glyph : context.line)
        if (const GlyphClass* cls = context.classes.find(glyph.code)) glyph.candidates.best().cls = *cls;
    dictionary_word_pass(context);
    // The rules promote candidates, so without this step the codes would not show the outcome.
    for (GlyphNode& glyph : context.line) glyph.code = glyph.character();
}

}  // namespace pg::ocr::script
