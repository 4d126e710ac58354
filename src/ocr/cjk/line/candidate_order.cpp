/*
 * Moves a code to a wanted rank in a candidate list of limited length, whose codes and distances
 * lie in parallel arrays. Each entry point looks the code up first and leaves a missing one to
 * insert_code.
 */
#include "ocr/cjk/line/candidate_order.h"

#include <algorithm>
#include <utility>

namespace pg::ocr::cjk {
namespace {

// Overwrites the candidate at `vacated` by moving those from `rank` on one place down.
void shift_down(CjkCandidates& candidates, int rank, int vacated) {
    // Runs from the bottom up, since the other direction would copy one candidate over all the
    // rest.
    for (int i = vacated; i > rank; --i) {
        candidates.codes[i] = candidates.codes[i - 1];
        candidates.distances[i] = candidates.distances[i - 1];
    }
}

void insert_code(CjkCandidates& candidates, Code code, int rank) {
    if (rank >= candidates.count) {
        candidates.append(code, candidates.distances[std::max(candidates.count - 1, 0)]);
        return;
    }
    // Growing first makes the last place a free one; in a full list it holds the candidate to be
    // dropped.
    if (!candidates.full()) ++candidates.count;
    shift_down(candidates, rank, candidates.count - 1);
    candidates.codes[rank] = code;
}

}  // namespace

void exchange_code(CjkCandidates& candidates, Code code, int rank) {
    const int listed = candidates.rank_of(code);
    if (listed < 0) return insert_code(candidates, code, rank);
    if (listed > rank) std::swap(candidates.codes[listed], candidates.codes[rank]);
}

void exchange_candidate(CjkCandidates& candidates, Code code) {
    const int listed = candidates.rank_of(code);
    if (listed < 0) return insert_code(candidates, code, 0);
    std::swap(candidates.codes[listed], candidates.codes[0]);
    std::swap(candidates.distances[listed], candidates.distances[0]);
}

void lift_code(CjkCandidates& candidates, Code code, int rank) {
    const int listed = candidates.rank_of(code);
    if (listed < 0) return insert_code(candidates, code, rank);
    if (listed <= rank) return;
    // Lifting D to rank 1 in A B C D with distances 10, 20, 30, 40 gives A D B C with 10, 20, 20,
    // 30.
    shift_down(candidates, rank, listed);
    candidates.codes[rank] = code;
}

}  // namespace pg::ocr::cjk
