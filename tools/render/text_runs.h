#pragma once

#include <string_view>
#include <vector>

namespace pg::render {

// A stretch of a line in one script and one direction, which is what a shaper works on.
struct TextRun {
    int start = 0;
    int length = 0;
    bool right_to_left = false;
};

// The runs of a line, from left to right.
std::vector<TextRun> visual_runs(std::u32string_view line);

}  // namespace pg::render
