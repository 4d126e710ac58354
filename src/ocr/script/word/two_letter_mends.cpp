#include "ocr/script/word/two_letter_mends.h"

#include "ocr/script/word/substitution.h"
#include "ocr/script/word/word_checks.h"
#include "ocr/script/word/word_collection.h"

namespace pg::ocr::script {
namespace {

// Shorter words than this become other known words by two changes too easily.
constexpr int kShortestMended = 8;
// The first of the two readings lies within a quarter of the distance of the one it replaces.
constexpr int kCloseRival[] = {5, 4};

bool is_close_rival(const GlyphNode& glyph, const Candidate& rival) {
    const bool has_case = rival.cls.is_small() || rival.cls.is_capital();
    return has_case && kCloseRival[1] * rival.distance <= kCloseRival[0] * glyph.distance();
}

// Tries each close rival of one glyph with every single mend of the glyphs after it.
bool mend_two(const RecognizerContext& context, const CollectedWord& word) {
    std::u16string trial = word.text;
    for (int first = 0; first < word.length(); ++first) {
        GlyphNode& glyph = *word.glyphs[first];
        for (int rank = 1; rank < glyph.candidates.count(); ++rank) {
            const Candidate& rival = glyph.candidates[rank];
            if (!is_close_rival(glyph, rival)) continue;
            trial[first] = to_lower(context, rival.cls.character);
            for (int second = first + 1; second < word.length(); ++second) {
                if (!try_substitutions(context, *word.glyphs[second], trial, second)) continue;
                glyph.candidates.promote_candidate(rank);
                return true;
            }
        }
        trial[first] = word.text[first];
    }
    return false;
}

}  // namespace

void mend_two_letters_of_long_words(RecognizerContext& context) {
    for (GlyphNode* next = context.line.first(); next;) {
        const CollectedWord word = collect_word(context, next);
        const bool needs_repair =
            word.length() >= kShortestMended && word.length() <= context.profile.traits().longest_checked_word &&
            std::ssize(word.glyphs) == word.length() && count_digits(word.text) == 0 && is_rejected(context, word.text);
        if (needs_repair) mend_two(context, word);
        next = word.after;
    }
}

}  // namespace pg::ocr::script
