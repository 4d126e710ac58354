#pragma once

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ocr/engine/page_request.h"

// What a page request read, as text, and how far that is from what was printed.
namespace pg::ocr {

// Edits that turn one text into the other, counted in characters.
inline std::size_t distance(std::u16string_view from, std::u16string_view to) {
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

// The lines of every block, in order.
inline std::vector<std::u16string> lines_of(const PageResult& page) {
    std::vector<std::u16string> lines;
    for (const PageBlock& block : page.blocks)
        for (const PageLine& line : block.lines) lines.push_back(text_of(line.chars));
    return lines;
}

}  // namespace pg::ocr
