/*
 * Gathers the letters around a glyph into a word and uses the word list to decide where a merge
 * may be tried and whether its reading is worth taking. RejectedPairs walks the linked glyphs and
 * stops only in words that the list turns down, keeping the last word between calls so that a pass
 * can go on from a later glyph. For a pair and its merged reading, check_merge_word rebuilds the
 * word without the first glyph, applies the limits on distance, and then asks the list twice:
 * first for the two letters apart, then for the merged one.
 */
#include "ocr/script/repair/merge/merge_words.h"

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/word/word_checks.h"
#include "ocr/script/word/word_collection.h"

namespace pg::ocr::script {
namespace {

constexpr std::u16string_view kWordSeparators = u"!@#$%&*=+;?\"";
constexpr std::size_t kShortestCheckedWord = 3;
constexpr std::size_t kLongWord = 10;
constexpr int kLongWordAllowance = 300;

std::size_t longest_merged_word(Script script) {
    return script_traits(script).longest_merged_word;
}

// Whether the two glyphs, each read as its own reading or one nearly as near, spell a known word with the rest of
// the word around them: then they are two letters that read a little off, as "pllków" is "plików", and a merge
// that happens to spell another word ("puków") is no letter that fell apart.
bool spell_a_word_apart(const RecognizerContext& context, const GlyphNode& first, const WordAround& word) {
    const GlyphNode& second = *first.next;
    if (word.position >= word.text.size()) return false;  // the second glyph is no letter of the word
    // Readings up to a quarter worse than the best one count: with the best at 800, those up to
    // 1000.
    const auto near_readings = [&](const GlyphNode& glyph) {
        std::u16string letters;
        for (const Candidate& candidate : glyph.candidates)
            if (4 * candidate.distance <= 5 * glyph.distance() && candidate.cls.character != 0)
                letters += fold_for_merging(context, candidate.cls.character);
        return letters;
    };
    // The text already lacks the first letter, so skipping one more drops the second. For the "ll"
    // of "pllków" the text is "plków" at position 1, which leaves "p" and "ków".
    const std::u16string before = word.text.substr(0, word.position), after = word.text.substr(word.position + 1);
    for (const char16_t a : near_readings(first))
        for (const char16_t b : near_readings(second))
            if (is_word(context, before + a + b + after)) return true;
    return false;
}

}  // namespace

bool is_in_word(const GlyphNode* glyph) {
    return !is_missing_or_blank(glyph) && !glyph->reads_any(kWordSeparators);
}

char16_t letter_of(const RecognizerContext& context, const GlyphNode& glyph) {
    if (context.profile.traits().reads_zero_and_tall_one_as_letters) {
        if (glyph.reads(u'0')) return u'o';
        if (glyph.reads(u'1') && glyph.positionFlags.has(position::Tall)) return u'l';
    }
    return fold_for_merging(context, glyph.character());
}

// Outside the Western family only A to Z are folded, so Greek and Cyrillic capitals stay distinct
// from their small letters.
char16_t fold_for_merging(const RecognizerContext& context, char16_t character) {
    if (context.profile.traits().merges == MergeFamily::Western) return to_lower(context, character);
    return character >= u'A' && character <= u'Z' ? static_cast<char16_t>(character - u'A' + u'a') : character;
}

MergeWord collect_word_at(const RecognizerContext& context, const GlyphNode* start) {
    const GlyphNode* glyph = start;
    while (glyph && !is_in_word(glyph)) glyph = glyph->next;
    MergeWord word;
    // The walk goes on to the end of the word, but the text stops one letter past the longest
    // checked length, which is enough to show that the word is too long.
    for (; is_in_word(glyph); glyph = glyph->next)
        if (std::ssize(word.text) <= context.profile.traits().longest_checked_word)
            word.text += letter_of(context, *glyph);
    word.after = glyph ? glyph->next : nullptr;
    return word;
}

std::optional<WordAround> collect_word_before(const RecognizerContext& context, const GlyphNode& glyph) {
    if (!is_in_word(&glyph)) return std::nullopt;
    const GlyphNode* letter = &glyph;
    while (is_in_word(letter->prev)) letter = letter->prev;
    WordAround word;
    for (; is_in_word(letter); letter = letter->next) {
        if (letter == &glyph)
            word.position = word.text.size();
        else
            word.text += fold_for_merging(context, letter->character());
    }
    return word;
}

bool parts_outread_merge(const GlyphNode& first, const GlyphNode& second, int merged_distance) {
    return 2 * merged_distance > 3 * std::max(first.distance(), second.distance());
}

bool check_merge_word(const RecognizerContext& context, const GlyphNode& first, const GlyphCandidates& merged,
                      int same_row_gap, int threshold) {
    auto word = collect_word_before(context, first);
    if (!word || word->text.size() < kShortestCheckedWord) return false;
    const int distance = merged.best().distance;
    if (distance >= threshold + (word->text.size() > kLongWord ? kLongWordAllowance : 0)) return false;

    const char16_t letter = fold_for_merging(context, merged.best().cls.character);
    // A merge that gives the same letter as one of its parts must not read much worse than that
    // part. Against a part at 1000 it is vetoed above 1250, or above 1000 once the gap is 2 or
    // more.
    const auto vetoes = [&](const GlyphNode& part) {
        if (same_row_gap >= 4 && part.is_sign()) return true;
        const bool reads_worse =
            4 * distance > 5 * part.distance() || (same_row_gap >= 2 && distance > part.distance());
        return reads_worse && letter == fold_for_merging(context, part.character());
    };
    if (vetoes(first) || vetoes(*first.next)) return false;

    if (spell_a_word_apart(context, first, *word)) return false;
    // Overwrites the letter of the second glyph. If that glyph is outside the word, the position
    // is the end of the text and the letter is appended.
    word->text.replace(word->position, 1, 1, letter);
    return is_word(context, word->text);
}

GlyphNode* RejectedPairs::seek(GlyphNode* from) {
    for (GlyphNode* glyph = from; glyph && glyph->next; glyph = glyph->next) {
        if (glyph->blank || glyph->next->blank) {
            in_word_ = false;
            continue;
        }
        // The word is looked up on entry and the verdict holds for the rest of its glyphs;
        // word_.after shows where a separator has ended it. Words under 2 letters or over the
        // limit count as rejected, so their pairs are offered.
        if (!in_word_ || glyph == word_.after) {
            in_word_ = true;
            word_ = collect_word_at(context_, glyph);
            const std::size_t length = word_.text.size();
            accepted_ =
                length >= 2 && length <= longest_merged_word(context_.script()) && is_word(context_, word_.text);
        }
        if (!accepted_) return glyph;
    }
    return nullptr;
}

// Speaks of the word that seek collected last, so seek must have run first.
bool RejectedPairs::word_can_be_checked() const {
    const std::size_t length = word_.text.size();
    return length >= kShortestCheckedWord && length <= longest_merged_word(context_.script()) &&
           count_digits(word_.text) <= 1;
}

}  // namespace pg::ocr::script
