#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace pg::ocr {

class PhraseDictionary;

// One recognised character: what it may be, best first.
struct LatticePosition {
    struct Candidate {
        char16_t code = 0;  // Unicode.
        int cost = 0;       // The classifier's distance; lower is better.
    };

    static constexpr std::size_t kMostCandidates = 10;

    std::vector<Candidate> candidates;

    // Whether no candidate could belong to a phrase.
    bool is_outside_phrase_scripts() const;
};

// One way to read a span of positions.
struct SpanReading {
    static constexpr std::size_t kLongestSpan = 20;
    using Ranks = std::array<std::uint8_t, kLongestSpan>;

    Ranks ranks{};  // The candidate chosen at each position of the span; 0 beyond it.
    int cost = 0;   // For each character.
};

// The cheapest readings of one span, in ascending cost.
class PhraseCell {
public:
    static constexpr std::size_t kMostReadings = 10;

    // Goes after readings of equal cost; the dearest drops out of a full cell.
    void insert(const SpanReading& reading);

    // Goes last whatever it costs, replacing the last reading of a full cell.
    void append(const SpanReading& reading);

    void lower_costs(int bonus);
    bool contains(const SpanReading::Ranks& ranks) const;
    bool is_full() const { return readings_.size() >= kMostReadings; }
    std::span<const SpanReading> readings() const { return readings_; }

private:
    std::vector<SpanReading> readings_;
};

// A phrase or a single character within a segmentation.
struct PhraseSegment {
    std::size_t start = 0;
    std::size_t length = 1;
    SpanReading::Ranks ranks{};
};

// A segmentation of all the positions, with a reading for each segment.
struct PhraseResult {
    int cost = 0;
    std::vector<PhraseSegment> segments;  // In reading order.

    // The candidate chosen at each position.
    std::vector<std::uint8_t> ranks() const;
};

// Finds the cheapest ways to cut a run of recognised characters into phrases and single characters. A phrase
// costs the mean of its characters less a bonus that grows with its length, so it can win over single characters
// that were each read a little better.
//
//     PhraseLattice lattice(positions);
//     lattice.run(dictionary);
//     const auto ranks = lattice.results().front().ranks();  // The candidates to move to the front.
class PhraseLattice {
public:
    static constexpr std::size_t kMostPositions = 79;
    static constexpr std::size_t kMostResults = 5;

    struct Options {
        std::size_t longest_span = 12;
        int bonus_factor = 30;             // A phrase of n characters earns this times n squared.
        bool first_start_only = false;     // Seek only the phrases that begin at the first position.
        std::size_t results_per_path = 1;  // How many readings of one segmentation may become results.
    };

    // Puts the readings of the span at `start` into `cell`, at their mean cost. It is called for ascending lengths.
    using SpanScorer =
        std::function<void(const PhraseLattice& lattice, std::size_t start, std::size_t length, PhraseCell& cell)>;

    // What becomes of a Korean word that is too dear to be among the results.
    enum class UnrankedWords { Forget, CountTowardsLimit };

    explicit PhraseLattice(std::vector<LatticePosition> positions);
    PhraseLattice(std::vector<LatticePosition> positions, Options options);

    // Scores the spans and ranks the segmentations. There is at least one result, unless there are no positions or
    // more than `kMostPositions`.
    void run(const PhraseDictionary& dictionary);
    void run(const SpanScorer& score);

    // After `run`: adds, as results, readings of all the positions as one Korean word that is a phrase with a
    // particle or a compound.
    void addKoreanWords(const PhraseDictionary& dictionary, UnrankedWords unranked = UnrankedWords::CountTowardsLimit);

    // Cheapest first.
    const std::vector<PhraseResult>& results() const { return results_; }
    std::vector<PhraseResult>& results() { return results_; }

    std::size_t size() const { return positions_.size(); }
    std::span<const LatticePosition> positions() const { return positions_; }
    const Options& options() const { return options_; }

    // The readings of a span of 2 to `longest_span` positions.
    const PhraseCell& cell(std::size_t start, std::size_t length) const { return cells_[cell_index(start, length)]; }
    PhraseCell& cell(std::size_t start, std::size_t length) { return cells_[cell_index(start, length)]; }

    std::u16string text(const PhraseSegment& segment) const;
    int mean_cost(const PhraseSegment& segment) const;

    // What each character of the segment costs as a phrase, bonus included.
    int phrase_cost(const PhraseSegment& segment) const;

private:
    std::size_t cell_index(std::size_t start, std::size_t length) const {
        return start * options_.longest_span + length - 1;
    }
    int bonus(std::size_t length) const { return options_.bonus_factor * static_cast<int>(length * length); }
    void fillCells(const SpanScorer& score);
    void rankResults(std::span<const PhraseResult> paths);

    std::vector<LatticePosition> positions_;
    Options options_;
    std::vector<PhraseCell> cells_;
    std::vector<PhraseResult> results_;
};

}  // namespace pg::ocr
