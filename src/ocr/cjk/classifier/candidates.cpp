/*
 * Reorders a candidate list in place when a rule prefers another reading; in a full list a new
 * code pushes out the last.
 */
#include "ocr/cjk/classifier/candidates.h"

#include <algorithm>

namespace pg::ocr::cjk {

void promote_code(CjkCandidates& candidates, Code code, int rank) {
    const int old_rank = candidates.rank_of(code);
    const bool listed = old_rank >= 0;
    rank = std::min(rank, candidates.count);
    if ((listed && old_rank <= rank) || rank >= CjkCandidates::kCapacity) return;

    if (!listed && !candidates.full()) ++candidates.count;
    for (int i = listed ? old_rank : candidates.count - 1; i > rank; --i) {
        candidates.codes[i] = candidates.codes[i - 1];
        candidates.distances[i] = candidates.distances[i - 1];
    }
    candidates.codes[rank] = code;
    // A listed code moved to a rank other than 0 takes the distance already standing there, which
    // equals the next one's, so the order holds.
    if ((!listed || rank == 0) && rank + 1 < candidates.count)
        candidates.distances[rank] = just_ahead_of(candidates.distances[rank + 1]);
}

}  // namespace pg::ocr::cjk
