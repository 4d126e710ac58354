#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "ocr/script/repair/merge/glyph_pair.h"

// What the searches over the groupings of a word's broken pieces share, the one that spells words of letters and the
// one that spells numbers: the beam that keeps the best spellings at each piece, and the installing of the spelling
// that a search takes. Each search keeps its own spellings and joins, for what they record beside the following
// differs; these templates ask of them only what is named here.
namespace pg::ocr::script {

// Above this distance, the splitting passes would cut a joined glyph again, so an installed join reads no worse.
constexpr int kWorstKeptDistance = 2300;

// Sorts the spellings best first, drops the worse of two alike, and keeps at most `width` of them. A spelling has a
// `text` and a `cost`, the lower the better; of equal costs, the one that came first stays first.
template <class Spelling>
void keep_best_spellings(std::vector<Spelling>& spellings, std::size_t width) {
    std::stable_sort(spellings.begin(), spellings.end(),
                     [](const Spelling& a, const Spelling& b) { return a.cost < b.cost; });
    std::vector<Spelling> kept;
    for (Spelling& spelling : spellings) {
        if (kept.size() == width) break;
        const bool seen =
            std::any_of(kept.begin(), kept.end(), [&](const Spelling& k) { return k.text == spelling.text; });
        if (!seen) kept.push_back(std::move(spelling));
    }
    spellings = std::move(kept);
}

// Puts the spelling that a search took into the line. Its `rereads` are pairs of a place in `word` and the candidate
// that the piece there is read as; its `joins` are pairs of a place in `joins` and the candidate of that join's trial
// that it is read as. A join runs over the pieces of `word` from its `first` to its `last`, and its `trial` (held as
// an optional) is spent: the pieces become one glyph of it, with a distance no worse than kWorstKeptDistance.
template <class Spelling, class Join>
void install_spelling(GlyphLine& line, const std::vector<GlyphNode*>& word, std::vector<Join>& joins,
                      const Spelling& spelling) {
    for (const auto& [place, k] : spelling.rereads) word[place]->candidates.promote_candidate(k);
    for (const auto& [j, k] : spelling.joins) {
        Join& join = joins[j];
        Trial trial = std::move(*join.trial);
        trial.candidates.promote_candidate(k);
        GlyphNode& first = *word[join.first];
        install_merge(line, first, *word[join.last], std::move(trial));
        first.candidates.best().distance = std::min(first.distance(), kWorstKeptDistance);
    }
}

}  // namespace pg::ocr::script
