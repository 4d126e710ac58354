#pragma once

#include <functional>

#include "ocr/cjk/line/line_context.h"

namespace pg::ocr::cjk {

// The segment before or after another as its language's position tests see it, or null. In a vertical line they
// look the other way.
const SegHypothesis* neighbour_before(const CjkLineContext& line, int segment);
const SegHypothesis* neighbour_after(const CjkLineContext& line, int segment);

// Groups the segments from the left into characters of at most one and a half pitches. Nothing is classified.
Path greedy_path(CjkLineContext& line, const PitchGuess& guess);

// Sets the line's path and pitch from its typical sizes. When those fall into two groups, both are tried, and the
// stretches where the two paths differ are read to see which is right.
void choose_first_path(CjkLineContext& line);

// Reads the entries that are still unread, each with a preference for what may follow the one before it.
// `after_reading` sees every entry in turn.
void classify_path(CjkLineContext& line, const std::function<void(SegHypothesis&)>& after_reading = {});

// A heading before a colon is often set larger than the rest of its line.
struct Heading {
    int end_segment = -1;  // where the first colon begins
    int character_size = 0;

    // The character size for a search around `entry`.
    int size_at(const SegHypothesis& entry, int line_size) const {
        return entry.first < end_segment ? std::max(character_size, line_size) : line_size;
    }
};

Heading find_heading(const CjkLineContext& line);

}  // namespace pg::ocr::cjk
