#pragma once

// The ways in which a rule puts its verdict into a candidate list. They agree on a code that is not listed yet: it is
// inserted with the distance of the candidate that it displaces, and a tenth candidate drops out. They differ in what
// happens to the distances when the code is listed further down, and later rules read those distances.

#include "ocr/cjk/classifier/candidates.h"

namespace pg::ocr::cjk {

// The two codes change places; every distance stays at its rank.
void exchange_code(CjkCandidates& candidates, Code code, int rank = 0);

// The code changes places with the best one, and each takes its distance along.
void exchange_candidate(CjkCandidates& candidates, Code code);

// The candidates in between move down with their distances, and the code takes the distance of `rank`.
void lift_code(CjkCandidates& candidates, Code code, int rank = 0);

// The best-ranked candidate after the first that `wanted` accepts, or 0.
template <typename Predicate>
Code first_alternative(const CjkCandidates& candidates, Predicate wanted) {
    for (int rank = 1; rank < candidates.count; ++rank)
        if (wanted(candidates.codes[rank])) return candidates.codes[rank];
    return 0;
}

}  // namespace pg::ocr::cjk
