#pragma once

#include <unordered_map>

#include "base/result.h"
#include "ocr/cjk/classifier/character_set.h"

namespace pg::train::cjk {

// Orders a language's characters by how often its word lists use them.
class UsageRanks {
public:
    static Result<UsageRanks> read(ocr::cjk::CharacterSet set);

    // From 0 for the commonest; very large for a character that no list has.
    int rank_of(char32_t character) const {
        const auto found = ranks_.find(character);
        return found == ranks_.end() ? 1'000'000 : found->second;
    }

private:
    std::unordered_map<char32_t, int> ranks_;
};

}  // namespace pg::train::cjk
