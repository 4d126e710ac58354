/*
 * Finds the dictionary phrases that can be read from a run of lattice positions, each offering
 * several candidate characters. Both lookups go through the usable candidates of the first
 * position, let the dictionary name the phrases that begin with them, and keep those whose further
 * letters are all among the candidates. What goes into the cell is ranks and a mean cost, not
 * text. The span must not be empty.
 */
#include "ocr/lexicon/span_scoring.h"

#include <algorithm>
#include <optional>

#include "ocr/lexicon/phrase_dictionary.h"
#include "ocr/lexicon/stardict_index.h"

namespace pg::ocr {
namespace {

// No phrase is built on a candidate that is further away than this.
constexpr int kWorstUsableCost = 2500;

// Relies on candidates in ascending cost: the first one over the limit ends the search.
std::optional<std::size_t> rank_of(char16_t code, const LatticePosition& position) {
    for (std::size_t rank = 0; rank < position.candidates.size(); ++rank) {
        if (position.candidates[rank].cost > kWorstUsableCost) break;
        if (position.candidates[rank].code == code) return rank;
    }
    return std::nullopt;
}

template <typename CodeAt>
void add_if_spelled(std::span<const LatticePosition> span, std::size_t first_rank, CodeAt code_at, PhraseCell& cell) {
    SpanReading reading;
    int total = 0;
    for (std::size_t i = 0; i < span.size(); ++i) {
        const auto rank = i == 0 ? first_rank : rank_of(code_at(i), span[i]);
        if (!rank) return;
        reading.ranks[i] = static_cast<std::uint8_t>(*rank);
        total += span[i].candidates[*rank].cost;
    }
    // The mean makes spans of different lengths comparable; it is a whole number, so costs of 100,
    // 200 and 301 give 200.
    reading.cost = total / static_cast<int>(span.size());
    cell.insert(reading);
}

template <typename Visitor>
void for_each_phrase_start(const LatticePosition& position, Visitor visit) {
    for (std::size_t rank = 0; rank < position.candidates.size(); ++rank) {
        const auto [code, cost] = position.candidates[rank];
        if (PhraseDictionary::isOutsidePhraseScripts(code)) continue;
        if (cost > kWorstUsableCost) return;
        visit(code, rank);
    }
}

}  // namespace

void lookupPhrase(const PhraseDictFile& phrases, std::span<const LatticePosition> span, PhraseCell& cell) {
    for_each_phrase_start(span.front(), [&](char16_t first, std::size_t rank) {
        phrases.for_each_phrase(first, [&](const PhraseEntry& phrase) {
            if (phrase.size() == span.size())
                add_if_spelled(
                    span, rank, [&](std::size_t i) { return phrase[i]; }, cell);
        });
    });
}

void lookupPhrase(const StarDictIndex& headwords, std::span<const LatticePosition> span, PhraseCell& cell) {
    const WordRun run = headwords.run(span.size());
    for_each_phrase_start(span.front(), [&](char16_t first, std::size_t rank) {
        // Found under folding, so the first letter may differ in case from the candidate; later
        // letters must match a candidate exactly.
        const auto [begin, end] = run.starting_with({&first, 1}, StarDictIndex::fold);
        for (std::size_t index = begin; index < end; ++index) {
            add_if_spelled(
                span, rank, [&](std::size_t i) { return run.code(index, i); }, cell);
        }
    });
}

bool next_combination(std::span<const LatticePosition> span, std::size_t depth, std::size_t wheel,
                      SpanReading::Ranks& ranks) {
    // With wheel 1, depth 2 and two candidates at each position, the ranks go 0 0, 0 1, 1 0, 1 1,
    // and then back to 0 0 with false.
    std::fill(ranks.begin() + static_cast<std::ptrdiff_t>(wheel) + 1, ranks.end(), 0);
    for (std::size_t i = wheel + 1; i-- > 0;) {
        if (++ranks[i] < std::min(depth, span[i].candidates.size())) return true;
        ranks[i] = 0;
    }
    return false;
}

}  // namespace pg::ocr
