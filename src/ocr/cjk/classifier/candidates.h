#pragma once

#include <array>

#include "ocr/core/code.h"

namespace pg::ocr::cjk {

constexpr bool is_double_byte(Code code) {
    return code > 0xFF;
}

// The readings of one box, best first and all different. Entries past `count` are zero until a rule writes them.
// A right match scores about 800 to 1500, and anything over 2000 is doubtful.
struct CjkCandidates {
    static constexpr int kCapacity = 10;

    int count = 0;
    std::array<Code, kCapacity> codes{};
    std::array<int, kCapacity> distances{};
    bool reject = false;

    Code best() const { return codes[0]; }
    int best_distance() const { return distances[0]; }

    // The rank of `code`, or -1.
    int rank_of(Code code) const {
        for (int rank = 0; rank < count; ++rank)
            if (codes[rank] == code) return rank;
        return -1;
    }
    bool contains(Code code) const { return rank_of(code) >= 0; }
    bool full() const { return count == kCapacity; }

    // Does nothing when the list is full.
    void append(Code code, int distance) {
        if (full()) return;
        codes[count] = code;
        distances[count++] = distance;
    }
};

// The distance of a reading that a rule puts in front of one at `distance`.
constexpr int just_ahead_of(int distance) {
    return distance > 4 ? distance - 4 : 0;
}

// Moves `code` up to `rank`, or inserts it there. A new or leading code scores just ahead of the one that follows.
void promote_code(CjkCandidates& candidates, Code code, int rank = 0);

}  // namespace pg::ocr::cjk
