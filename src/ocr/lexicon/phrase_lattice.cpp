/*
 * Finds the cheapest ways to read a line of uncertain characters as phrases and single characters.
 * A scorer fills a cell of readings for each span, `PathTable` finds the cheapest segmentations
 * using the first reading of each cell, and `cheapest_readings` then varies the readings within
 * them. The outcomes compete in one ranked list. Cell costs are per character and path costs are
 * totals, so a cell's cost is multiplied by its length whenever it enters a path. Korean words are
 * added after a run, since they build on its results and cells.
 */
#include "ocr/lexicon/phrase_lattice.h"

#include <algorithm>

#include "ocr/lexicon/phrase_dictionary.h"
#include "ocr/lexicon/ranked_list.h"
#include "ocr/lexicon/span_scoring.h"

namespace pg::ocr {
namespace {

constexpr int kImpossible = 1'000'000;
constexpr std::size_t kMostEntriesPerState = 5;
constexpr std::size_t kMostPaths = 10;

// The cheapest segmentations of every beginning of the line, kept apart by how many phrases they hold.
class PathTable {
public:
    // Phrases here have two or more characters, so a line holds at most half its length of them;
    // single characters are not counted. States are filled by rising phrase count and then rising
    // end, because each draws on the state one position shorter and on states with one phrase
    // fewer.
    explicit PathTable(const PhraseLattice& lattice)
        : lattice_(lattice), most_phrases_(lattice.size() / 2), states_((most_phrases_ + 1) * (lattice.size() + 1)) {
        state(0, 0).push_back({});
        // Without phrases there is one path to each end, the one made of single characters.
        for (std::size_t end = 1; end <= lattice.size(); ++end) {
            state(0, end).push_back({state(0, end - 1).front().cost + single_cost(end - 1), 1, 0});
        }
        for (std::size_t phrases = 1; phrases <= most_phrases_; ++phrases) {
            for (std::size_t end = 2 * phrases; end <= lattice.size(); ++end) fill_state(phrases, end);
        }
    }

    // Of two paths that cost the same, the one with fewer phrases comes first.
    std::vector<PhraseResult> collectPaths() {
        std::vector<PhraseResult> paths;
        for (std::size_t phrases = 0; phrases <= most_phrases_; ++phrases) {
            for (const Entry& entry : state(phrases, lattice_.size())) {
                insert_by_cost(paths, trace_back(phrases, entry), kMostPaths);
            }
        }
        return paths;
    }

private:
    // The last step of a path: how many positions it covers, and which entry of the state before
    // it was extended. That index stays valid because a state is complete before others draw on
    // it.
    struct Entry {
        int cost = 0;
        std::size_t last_length = 0;
        std::size_t predecessor = 0;
    };

    std::vector<Entry>& state(std::size_t phrases, std::size_t end) {
        return states_[phrases * (lattice_.size() + 1) + end];
    }

    int single_cost(std::size_t position) const { return lattice_.positions()[position].candidates.front().cost; }

    void fill_state(std::size_t phrases, std::size_t end) {
        const auto extend = [&](const std::vector<Entry>& shorter, std::size_t length, int cost) {
            for (std::size_t index = 0; index < shorter.size(); ++index) {
                const Entry entry{shorter[index].cost + cost, length, index};
                if (entry.cost < kImpossible) insert_by_cost(state(phrases, end), entry, kMostEntriesPerState);
            }
        };
        // A single character leaves the phrase count as it is, whereas a phrase below comes from
        // the state with one fewer.
        extend(state(phrases, end - 1), 1, single_cost(end - 1));
        for (std::size_t length = 2; length <= std::min(end, lattice_.options().longest_span); ++length) {
            const auto readings = lattice_.cell(end - length, length).readings();
            if (readings.empty()) continue;
            // A phrase of three characters at cost 40 adds 120 to the path.
            extend(state(phrases - 1, end - length), length, static_cast<int>(length) * readings.front().cost);
        }
    }

    PhraseResult trace_back(std::size_t phrases, const Entry& last) {
        PhraseResult path{last.cost, {}};
        const Entry* entry = &last;
        for (std::size_t end = lattice_.size(); end > 0;) {
            end -= entry->last_length;
            path.segments.push_back({end, entry->last_length, {}});
            // The count must drop before the predecessor is looked up, as that entry lies in the
            // state without this phrase. For a phrase of three followed by two single characters,
            // `end` goes 5, 4, 3, 0 and the count falls from 1 to 0 at the last step.
            if (entry->last_length > 1) --phrases;
            entry = &state(phrases, end)[entry->predecessor];
        }
        std::ranges::reverse(path.segments);
        return path;
    }

    const PhraseLattice& lattice_;
    std::size_t most_phrases_;
    std::vector<std::vector<Entry>> states_;  // By phrase count and by how many positions are covered.
};

// The cheapest choices of one reading for each phrase of a path. Costs add up, so a choice that is not among the
// cheapest for the first phrases cannot become so with the later ones.
std::vector<PhraseResult> cheapest_readings(const PhraseLattice& lattice, const PhraseResult& path) {
    const std::size_t limit = lattice.options().results_per_path;
    std::vector<PhraseResult> choices = {path};
    for (std::size_t index = 0; index < path.segments.size(); ++index) {
        const PhraseSegment& segment = path.segments[index];
        // Single characters keep rank 0, their first candidate.
        if (segment.length == 1) continue;
        const auto readings = lattice.cell(segment.start, segment.length).readings();
        std::vector<PhraseResult> extended;
        for (const PhraseResult& choice : choices) {
            for (const SpanReading& reading : readings.first(std::min(limit, readings.size()))) {
                PhraseResult next = choice;
                next.segments[index].ranks = reading.ranks;
                // The path's cost already includes the first reading, so only the difference is
                // added: three characters read at 55 instead of 40 add 45.
                next.cost += static_cast<int>(segment.length) * (reading.cost - readings.front().cost);
                insert_by_cost(extended, std::move(next), limit);
            }
        }
        choices = std::move(extended);
    }
    return choices;
}

}  // namespace

bool LatticePosition::is_outside_phrase_scripts() const {
    // One candidate within the scripts is enough for the position to be searched.
    return std::ranges::all_of(candidates, PhraseDictionary::isOutsidePhraseScripts, &Candidate::code);
}

void PhraseCell::insert(const SpanReading& reading) {
    insert_by_cost(readings_, reading, kMostReadings);
}

void PhraseCell::append(const SpanReading& reading) {
    // A full cell gives up its last reading, and the new one goes to the end whatever it costs.
    if (is_full()) readings_.pop_back();
    readings_.push_back(reading);
}

void PhraseCell::lower_costs(int bonus) {
    // Taking off the same bonus and stopping at zero leaves the readings in their order, though
    // some may become equal.
    for (SpanReading& reading : readings_) reading.cost = std::max(reading.cost - bonus, 0);
}

bool PhraseCell::contains(const SpanReading::Ranks& ranks) const {
    return std::ranges::find(readings_, ranks, &SpanReading::ranks) != readings_.end();
}

std::vector<std::uint8_t> PhraseResult::ranks() const {
    std::vector<std::uint8_t> all;
    for (const PhraseSegment& segment : segments) {
        // Only the first `length` ranks of a segment have a meaning, one for each position it
        // covers.
        all.insert(all.end(), segment.ranks.begin(), segment.ranks.begin() + segment.length);
    }
    return all;
}

PhraseLattice::PhraseLattice(std::vector<LatticePosition> positions) : PhraseLattice(std::move(positions), Options{}) {}

PhraseLattice::PhraseLattice(std::vector<LatticePosition> positions, Options options)
    : positions_(std::move(positions)), options_(options) {
    // Limited before the cells are sized by it, and to what a reading's ranks can hold.
    options_.longest_span = std::min(options_.longest_span, SpanReading::kLongestSpan);
    cells_.resize(positions_.size() * options_.longest_span);
    // A character that was not read stands as a single character that no phrase contains.
    for (LatticePosition& position : positions_) {
        position.candidates.resize(
            std::clamp<std::size_t>(position.candidates.size(), 1, LatticePosition::kMostCandidates));
    }
}

void PhraseLattice::run(const PhraseDictionary& dictionary) {
    run([&](const PhraseLattice& lattice, std::size_t start, std::size_t length, PhraseCell& readings) {
        lookupPhrase(dictionary.phrases(), lattice.positions().subspan(start, length), readings);
    });
}

void PhraseLattice::run(const SpanScorer& score) {
    // Cleared before the size test, so a line that is empty or too long has no results, even after
    // an earlier run.
    results_.clear();
    if (positions_.empty() || size() > kMostPositions) return;
    fillCells(score);
    rankResults(PathTable(*this).collectPaths());
}

void PhraseLattice::fillCells(const SpanScorer& score) {
    // With `first_start_only`, phrases are sought only from the first position, and the rest of
    // the line is left to single characters.
    const std::size_t starts = options_.first_start_only ? 1 : size();
    for (std::size_t start = 0; start < starts; ++start) {
        if (positions_[start].is_outside_phrase_scripts()) continue;
        for (std::size_t length = 2; length <= std::min(options_.longest_span, size() - start); ++length) {
            // Longer spans from this start would contain the same position, so none of them needs
            // a try.
            if (positions_[start + length - 1].is_outside_phrase_scripts()) break;
            PhraseCell readings;
            score(*this, start, length, readings);
            readings.lower_costs(bonus(length));
            cell(start, length) = std::move(readings);
        }
    }
}

void PhraseLattice::rankResults(std::span<const PhraseResult> paths) {
    for (const PhraseResult& path : paths) {
        for (PhraseResult& result : cheapest_readings(*this, path)) {
            insert_by_cost(results_, std::move(result), kMostResults);
        }
    }
}

void PhraseLattice::addKoreanWords(const PhraseDictionary& dictionary, UnrankedWords unranked) {
    constexpr std::size_t kCandidatesTried = 2;
    // Nothing is added when the best result is already one segment, which also covers a line of
    // one character. The whole line must fit a single span, as its ranks and its cell are used
    // below.
    if (results_.empty() || size() > options_.longest_span || results_.front().segments.size() == 1) return;

    PhraseCell& whole = cell(0, size());
    PhraseSegment segment{0, size(), {}};
    // Tries spellings from the first two candidates of each position, at most 16 for four
    // syllables, beginning with rank 0 throughout. A `continue` in this loop still runs the
    // condition, and so moves on to the next spelling.
    do {
        if (whole.contains(segment.ranks)) continue;
        const std::u16string word = text(segment);
        if (!dictionary.stripKoreanAffix(word) && !dictionary.checkKoreanCompound(word)) continue;
        // Ends the search, not just this spelling, once the cell can take no more words.
        if (whole.is_full()) return;
        const int cost = phrase_cost(segment);
        // The cost per character is multiplied by the length to compare with the other results: 30
        // over four syllables counts as 120.
        const bool is_ranked =
            insert_by_cost(results_, PhraseResult{cost * static_cast<int>(size()), {segment}}, kMostResults);
        // A word too dear for the results takes up room in the cell only if the caller wants it
        // counted.
        if (is_ranked || unranked == UnrankedWords::CountTowardsLimit) whole.append({segment.ranks, cost});
    } while (next_combination(positions_, kCandidatesTried, size() - 1, segment.ranks));
}

std::u16string PhraseLattice::text(const PhraseSegment& segment) const {
    std::u16string codes;
    for (std::size_t i = 0; i < segment.length; ++i) {
        codes += positions_[segment.start + i].candidates[segment.ranks[i]].code;
    }
    return codes;
}

int PhraseLattice::mean_cost(const PhraseSegment& segment) const {
    int total = 0;
    for (std::size_t i = 0; i < segment.length; ++i) {
        total += positions_[segment.start + i].candidates[segment.ranks[i]].cost;
    }
    // Rounds down: costs of 10, 20 and 25 give 18. The segment must not be empty.
    return total / static_cast<int>(segment.length);
}

int PhraseLattice::phrase_cost(const PhraseSegment& segment) const {
    // Matches the scale of the cells after `lower_costs`: a mean of 18 with a bonus of 5 gives 13,
    // and a larger bonus stops at 0.
    return std::max(mean_cost(segment) - bonus(segment.length), 0);
}

}  // namespace pg::ocr
