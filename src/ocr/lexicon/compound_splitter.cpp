/*
 * Accepts a word as a compound when it can be cut into a tail that passes `is_root` and a head
 * that passes `is_word`, as it stands or with its linking ending changed. compoundByLanguage tries
 * the cuts from the shortest tail upwards, and is_head applies the language's links to each head.
 * Languages without a row in kCompoundRules are refused.
 */
#include <algorithm>
#include <span>

#include "ocr/lexicon/letter_case.h"
#include "ocr/lexicon/morphology.h"
#include "ocr/lexicon/suffix_tables.h"
#include "ocr/lexicon/word_buffer.h"

namespace pg::ocr {
namespace {

// Holds for head and tail alike, so a word of fewer than 8 letters is never a compound.
constexpr std::size_t kShortestPart = 4;

// How a word may change as the first part of a compound. Only the first row whose ending the head has is tried.
struct Link {
    suffixes::Endings endings;
    suffixes::Endings replacements = u"-";
};

constexpr Link kGermanLinks[] = {{u"ab an be ch en er es ig sc"}, {u"a b e i l n r s t"}};
// The order of rows matters: a head in "ra" is tried with "er" only and never reaches the row for
// "a".
constexpr Link kSwedishLinks[] = {{u"ra", u"er"}, {u"la", u"el"},     {u"el", u"la"}, {u"s t"},
                                  {u"e", u"a s"}, {u"a", u"s e u o"}, {u"-", u"e a"}};
constexpr Link kFinnishLinks[] = {{u"s"}};

struct CompoundRules {
    Language language;
    std::size_t longest_word_of_recognizer;
    std::size_t longest_word_of_engine;
    std::size_t longest_tail;
    std::span<const Link> links;
};

constexpr CompoundRules kCompoundRules[] = {
    {Language::German, 40, 29, 13, kGermanLinks},
    {Language::Swedish, 40, 29, 14, kSwedishLinks},
    {Language::Finnish, 39, 39, 14, kFinnishLinks},
};

bool is_head(std::u16string_view head, std::span<const Link> links, const WordTest& is_word) {
    if (is_word(head, kAnyCategory)) return true;
    for (const Link& link : links) {
        for (const std::u16string_view ending : link.endings) {
            if (!head.ends_with(ending)) continue;
            const std::u16string_view stem = head.substr(0, head.size() - ending.size());
            // Returns even when no replacement gives a word, which is what keeps later endings and
            // rows from being tried.
            return std::ranges::any_of(link.replacements, [&](std::u16string_view replacement) {
                return is_word(WordBuffer(stem, replacement).view(), kAnyCategory);
            });
        }
    }
    return false;
}

}  // namespace

bool compoundByLanguage(Language language, RuleSet rules, std::u16string_view word, const WordTest& is_word,
                        const WordTest& is_root) {
    const auto* found = std::ranges::find(kCompoundRules, language, &CompoundRules::language);
    if (found == std::end(kCompoundRules)) return false;
    // The limits are inclusive: under the engine's rules a German word of 29 letters is tried and
    // one of 30 is not.
    if (word.size() > (rules == RuleSet::Engine ? found->longest_word_of_engine : found->longest_word_of_recognizer)) {
        return false;
    }

    const WordBuffer buffer = WordBuffer::lowered(word, LetterCase::of_engine(language));
    const std::u16string_view lowered = buffer.view();
    // A word of 10 letters is cut with tails of 4, 5 and 6. The cuts are counted on `word` but
    // applied to `lowered`, so lowering must keep the length.
    for (std::size_t tail = kShortestPart; tail <= found->longest_tail && tail + kShortestPart <= word.size(); ++tail) {
        const std::size_t head = word.size() - tail;
        if (is_root(lowered.substr(head), kAnyCategory) && is_head(lowered.substr(0, head), found->links, is_word)) {
            return true;
        }
    }
    return false;
}

}  // namespace pg::ocr
