// Nearly every Cyrillic capital is its small letter enlarged, so case has to be read from heights and neighbours.

#include <algorithm>

#include "ocr/script/word/characters.h"
#include "ocr/script/word/letter_case/case_evidence.h"
#include "ocr/script/word/letter_case/letter_case.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

constexpr int kPlacesSearched = 4;
// Letters whose two cases differ in shape. The pass by neighbours leaves them alone, and the pass
// by words judges a word's case from them.
constexpr std::u16string_view kDistinctCapitals = u"АЕ";
constexpr std::u16string_view kDistinctSmallLetters = u"ае";
constexpr std::u16string_view kDescenderLetters = u"ДРУЦЩдруцщ";
// Samples come from both alphabets, as a letter read as Latin still shows how high the line's
// letters are.
constexpr std::u16string_view kXHeightSamples = u"aemuае";
constexpr std::u16string_view kTallSamples = u"dhADEFGNQRUY2345689АБЕб";

// Any letter outside ASCII counts as Cyrillic here. One read as Latin keeps its case in all three
// passes, though its height may still serve as a measure.
bool is_cyrillic_letter(const GlyphNode& glyph) {
    return glyph.is_letter() && !is_ascii(glyph.character());
}

// Works in place from left to right, so a letter already changed is a neighbour in its new case
// when the next one is judged. When the search finds no counterpart, the reading stays.
void settle_by_neighbours(const RecognizerContext& context, GlyphNode& glyph) {
    if (glyph.reads_any(kDistinctCapitals) || glyph.reads_any(kDistinctSmallLetters)) return;
    std::optional<int> other;
    // Rising above the next glyph speaks for a capital, except in й and ф, which are tall as small
    // letters too.
    if (glyph.is_small() && (stands_among_capitals(glyph) || (towers_over_next(glyph) && !glyph.reads_any(u"йф"))))
        other = find_other_case(context, glyph, kPlacesSearched, 13);
    else if (glyph.is_capital() && stands_among_small_letters(glyph, Signs::StartWords))
        other = find_other_case(context, glyph, kPlacesSearched, 14);
    if (other) glyph.candidates.promote_candidate(*other);
}

// 0 when no glyph is a sample.
int mean_height(const GlyphLine& line, auto is_sample) {
    int sum = 0;
    int count = 0;
    for (const GlyphNode& glyph : line) {
        if (!is_sample(glyph)) continue;
        sum += glyph.height();
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

bool is_fair_letter(const GlyphNode& glyph) {
    return glyph.is_letter() && glyph.distance() < 2700;
}

// Without a letter of known height, the lower of two aligned neighbours of different heights is a small one.
int guess_x_height(const GlyphLine& line) {
    // The second mean drops outliers of the first. Heights 4, 20, 20, 28 and 28 have a mean of 20,
    // so the 4 falls out and the usual height is 24. A 20 beside a 28 on one baseline then yields
    // 20.
    const int ceiling = 2 * mean_height(line, is_fair_letter);
    const int usual = mean_height(line, [&](const GlyphNode& glyph) {
        return is_fair_letter(glyph) && glyph.height() > ceiling / 3 && glyph.height() < ceiling;
    });
    const auto is_usual = [&](const GlyphNode& glyph) {
        return is_fair_letter(glyph) && glyph.height() > 2 * usual / 3 && glyph.height() < 2 * usual;
    };
    int sum = 0;
    int count = 0;
    bool all_case_alike = true;
    for (const GlyphNode& glyph : line) {
        if (!glyph.is_letter() || !glyph.next) continue;
        all_case_alike &= is_case_alike(Script::Russian, glyph.best_class());
        const GlyphNode& next = *glyph.next;
        if (!is_usual(glyph) || !is_usual(next)) continue;
        const int lower = std::min(glyph.height(), next.height());
        // Within a tenth of the lower glyph: 2 pixels at a height of 20.
        const auto is_slight = [&](int difference) { return 10 * std::abs(difference) <= lower; };
        const bool aligned = is_slight(glyph.box.top - next.box.top) || is_slight(glyph.box.bottom - next.box.bottom);
        if (!aligned || is_slight(glyph.height() - next.height())) continue;
        sum += lower;
        ++count;
    }
    if (count > 0) return sum / count;
    // No aligned pair differs in height. If the letters checked look alike in both cases, they are
    // taken for small ones; otherwise 0 leaves the line without a measure.
    return all_case_alike ? usual : 0;
}

struct LetterHeights {
    int x_height = 0;
    int highest_small = 0;   // 0 when the line gives no measure
    int lowest_capital = 0;  // capitals are higher than this
};

// An x-height of 20 and a tall mean of 28 give the bounds 22 and 25, so a glyph 23 to 25 high
// keeps its case. A tall mean of 30 alone gives 24 and 27.
LetterHeights measure_letter_heights(const GlyphLine& line) {
    const auto mean_of = [&](std::u16string_view samples) {
        return mean_height(line,
                           [&](const GlyphNode& glyph) { return glyph.reads_any(samples) && glyph.distance() < 1800; });
    };
    int x_height = mean_of(kXHeightSamples);
    int tall = mean_of(kTallSamples);
    if (x_height == 0 && tall == 0) x_height = guess_x_height(line);
    // Tall samples less than a fifth above the x-height do not show how high capitals are. The
    // bound then comes from the x-height: 20 gives 24.
    if (10 * tall < 12 * x_height) tall = 0;
    return {.x_height = x_height,
            .highest_small = x_height > 0 ? 11 * x_height / 10 : 8 * tall / 10,
            .lowest_capital = tall > 0 ? 9 * tall / 10 : 12 * x_height / 10};
}

bool has_no_letter_before(const GlyphNode& glyph) {
    return !is_glyph(glyph.prev) || glyph.prev->is_sign();
}

// A letter with a descender is as high as a capital, so its top is compared with a neighbour's instead.
bool is_in_wrong_case_for_height(const GlyphNode& glyph, const LetterHeights& heights) {
    const auto top_offset = [&](const GlyphNode& other) { return 10 * std::abs(glyph.box.top - other.box.top); };
    const bool descends = glyph.reads_any(kDescenderLetters);
    // At the start of a word, before a glyph of plausible small height, the tops decide. With
    // `highest_small` at 22, a small letter is wrong when they lie 5 or more apart, a capital when
    // they lie 2 or less apart.
    const bool before_small_letter = descends && has_no_letter_before(glyph) && is_glyph(glyph.next) &&
                                     glyph.next->height() <= heights.highest_small &&
                                     4 * glyph.next->height() >= 3 * heights.x_height;
    if (glyph.is_small()) {
        if (before_small_letter) return top_offset(*glyph.next) > 2 * heights.highest_small;
        // These exceed a capital's bound even as small letters, so their height proves nothing.
        const bool tall_by_nature = glyph.reads(u'й') || glyph.best_class().attributes.has(position::Descender);
        return !tall_by_nature && glyph.height() > heights.lowest_capital;
    }
    if (glyph.height() <= heights.highest_small) return true;
    if (before_small_letter) return top_offset(*glyph.next) <= heights.highest_small;
    // In a word of two letters, the second is compared with a tall first one: a top well away from
    // it makes У small, as in "Ау".
    const bool second_of_two =
        is_letter(glyph.prev) && has_no_letter_before(*glyph.prev) && (!is_glyph(glyph.next) || glyph.next->is_sign());
    return descends && second_of_two && glyph.prev->height() > heights.lowest_capital &&
           top_offset(*glyph.prev) > 2 * heights.highest_small;
}

void settle_by_heights(RecognizerContext& context) {
    // Measured once, before any change, so that a letter changed on the way does not shift the
    // bounds for those after it.
    const LetterHeights heights = measure_letter_heights(context.line);
    if (heights.highest_small == 0) return;
    for (GlyphNode& glyph : context.line) {
        if (!is_cyrillic_letter(glyph) || !is_case_alike(Script::Russian, glyph.best_class())) continue;
        const auto other = find_other_case(context, glyph, kPlacesSearched, 13);
        if (other && is_in_wrong_case_for_height(glyph, heights)) glyph.candidates.promote_candidate(*other);
    }
}

}  // namespace

// The pass by words comes last and has the final say, judging the readings that neighbours and
// heights have left.
void fix_letter_case(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line)
        if (is_cyrillic_letter(glyph)) settle_by_neighbours(context, glyph);
    settle_by_heights(context);

    for (auto word = collect_word(context, context.line.first()); word; word = collect_word(context, word.after)) {
        // Found before any letter of the word changes, so its letters are all held against the
        // same result.
        const WordCase word_case = case_of_word(word, kDistinctCapitals, kDistinctSmallLetters);
        for (int place = 0; place < std::ssize(word.glyphs); ++place) {
            GlyphNode& glyph = *word.glyphs[place];
            if (is_cyrillic_letter(glyph) && is_in_wrong_case(word, place, word_case))
                change_case(glyph, *other_case_class(context, glyph.character()));
        }
    }
}

}  // namespace pg::ocr::script
