#pragma once

#include <string>
#include <vector>

#include "ocr/engine/page_request.h"
#include "tests/support/edit_distance.h"

namespace pg::ocr {

// What a page request read: the lines of every block, in order.
inline std::vector<std::u16string> lines_of(const PageResult& page) {
    std::vector<std::u16string> lines;
    for (const PageBlock& block : page.blocks)
        for (const PageLine& line : block.lines) lines.push_back(text_of(line.chars));
    return lines;
}

}  // namespace pg::ocr
