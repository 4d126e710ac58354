// A word that the word list lacks, where one letter read as its runner-up, nearly as close, makes a word it holds.

#include <optional>
#include <string>

#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/complex/arabic/arabic_morphology.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"

namespace pg::ocr::script::arabic {
namespace {

// How much farther than the reading a runner-up may be.
constexpr int kNearRunnerUp = 300;
// The places of the candidates tried after the reading.
constexpr int kRunnersUp = 2;

bool is_listed(const WordLexicon& lexicon, std::u16string_view word) {
    return lexicon.check_word(word) || match_affix_rules(lexicon, word).has_value();
}

struct Change {
    GlyphNode* letter = nullptr;
    int place = 0;
    char16_t code = 0;
};

// The base letter that a runner-up stands for, where it is a form of the letter's own place.
std::optional<char16_t> base_of(const GlyphNode& letter, const Candidate& runner_up) {
    const char16_t form = runner_up.cls.character;
    const Letter* found = find_letter(form);
    if (!found || found->in(traits(letter).position) != form || found->base == letter.code) return std::nullopt;
    return found->base;
}

// The word's nodes, from its last one on the left, and their text in reading order. Adds the word to `counts` as it
// stands at the end, unless it is a single letter.
void prefer_listed_word(const WordLexicon& lexicon, std::vector<GlyphNode*>& nodes, ListedWords& counts) {
    std::u16string word;
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) word += (*node)->code;
    if (word.size() < 2) return;
    if (is_listed(lexicon, word)) {
        ++counts.listed;
        return;
    }
    ++counts.unlisted;

    std::optional<Change> found;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        GlyphNode& letter = *nodes[i];
        if (!is_letter(letter)) continue;
        const std::size_t at = nodes.size() - 1 - i;
        for (int place = 1; place <= kRunnersUp && place < letter.candidates.count(); ++place) {
            const Candidate& runner_up = letter.candidates[place];
            if (runner_up.distance - letter.distance() > kNearRunnerUp) break;
            const std::optional<char16_t> base = base_of(letter, runner_up);
            if (!base) continue;
            std::u16string changed = word;
            changed[at] = *base;
            if (!is_listed(lexicon, changed)) continue;
            if (found) return;  // more than one word; the reading stands
            found = Change{&letter, place, *base};
        }
    }
    if (!found) return;
    std::swap(found->letter->candidates[0].cls, found->letter->candidates[found->place].cls);
    found->letter->code = found->code;
    --counts.unlisted;
    ++counts.listed;
}

}  // namespace

ListedWords prefer_listed_words(ArabicLine& line, const RecognizerContext& context) {
    ListedWords counts;
    if (!context.lexicon || !context.lexicon->is_loaded()) return counts;
    std::vector<GlyphNode*> word;
    for (GlyphNode* node = line.glyphs.first();; node = node->next) {
        if (node && !node->blank) {
            word.push_back(node);
            continue;
        }
        if (!word.empty()) prefer_listed_word(*context.lexicon, word, counts);
        word.clear();
        if (!node) break;
    }
    return counts;
}

bool is_listed_word(const RecognizerContext& context, std::u16string_view word) {
    return context.lexicon && context.lexicon->is_loaded() && is_listed(*context.lexicon, word);
}

}  // namespace pg::ocr::script::arabic
