#pragma once

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace pg::test {

// Edits that turn one text into the other, counted in characters.
inline std::size_t edit_distance(std::u16string_view from, std::u16string_view to) {
    std::vector<std::size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = std::exchange(row[0], i);
        for (std::size_t j = 1; j <= to.size(); ++j)
            diagonal = std::exchange(
                row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)}));
    }
    return row.back();
}

// The share of the true text's characters that a reading gets right; below 0 when it adds more than it gets.
inline double accuracy(std::u16string_view truth, std::u16string_view reading) {
    return 1.0 - static_cast<double>(edit_distance(truth, reading)) / static_cast<double>(truth.size());
}

}  // namespace pg::test
