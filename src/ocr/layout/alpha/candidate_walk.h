#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// One step of a growing line: judges the candidates in its window, each against the last one that was taken.
// Corrects body bands on the way, but leaves moving the components to the caller.
class CandidateWalk {
public:
    // The candidates are sorted by left edge.
    CandidateWalk(const AlphaLine& line, const std::vector<AlphaComponent*>& candidates)
        : line_(line), candidates_(candidates), decisions_(candidates.size(), Decision::Undecided) {}

    // From left to right. A candidate of at most 0.6 of `seed_height` is punctuation, and is left for later.
    void walk_letters(AlphaComponent& reference, int seed_height);

    // Arabic and Hindi: rightwards from candidate `start`, then leftwards from the one before it.
    void walk_words(AlphaComponent& reference, int start);

    bool is_taken(std::size_t index) const { return decisions_[index] == Decision::Take; }

private:
    enum class Decision { Undecided, Take, Refuse };
    // Which other candidates of a taken candidate's line are taken with it.
    enum class Companions { Later, All };

    bool is_settled(int index);
    bool judge_letter(int index, int seed_height);
    bool judge_word(int index);
    void take(int index, Companions companions);
    void refuse_line_of(const AlphaComponent& candidate);
    void take_by_top_edge(int index, Companions companions);
    void take_stepped(int index);
    void alignBody(int index, AlphaComponent& upper, AlphaComponent& lower);

    const AlphaLine& line_;
    const std::vector<AlphaComponent*>& candidates_;
    std::vector<Decision> decisions_;
    AlphaComponent* reference_ = nullptr;
};

}  // namespace pg::ocr::layout
