#pragma once

// Repairs of the path that Chinese and Japanese both make. Each language states its exceptions in the arguments.
// Those that go by the ideograph width do nothing in a line that has shown none.

#include <functional>
#include <optional>

#include "ocr/cjk/line/line_context.h"

namespace pg::ocr::cjk {

using EntryTest = std::function<bool(const SegHypothesis&)>;

// Searches again within the joined entries that are too wide or too low for one ideograph.
// Entries lower than half of `full_height` are marks, and stay.
void resplit_wide_entries(CjkLineContext& line, int full_height, const EntryTest& exempt);

// Gives a speck to the nearer double-byte neighbour that it almost touches, and also a mark that is no punctuation.
void join_fragments(CjkLineContext& line, const std::function<bool(int mark, int neighbour)>& is_punctuation);

// `entry` with as many neighbours on one side as keep the box about square: the side that comes out squarer.
std::optional<Range> squarest_group(const CjkLineContext& line, int entry, bool may_go_left = true);

// The cost of reading a box that is `tenths` / 10 times as high as wide, or more, as a square character.
int narrowness_penalty(const Glyph& glyph, int tenths);

// The entries from `first` on, all narrow and close, that together have the size of an ideograph.
std::optional<Range> ideograph_sized_run(const CjkLineContext& line, int first);

// Joins a slim mark or letter between ideographs with the neighbour that it completes.
void join_half_characters(CjkLineContext& line);

// How a language mends a dash that has broken into several flat marks in the middle of the line.
struct DashRule {
    int longest = 0;  // from the left edge of the first mark to the right edge of the last
    bool at_line_end = false;
    bool needs_a_flat_mark = false;
    std::function<void(int entry)> after_joining;  // called for a dash long enough to be the ideograph for "one"
    // Of a mark. Without it the limit follows the typical height, and a line that has shown no ideograph is left alone.
    std::optional<int> thickest;
};

void join_broken_dashes(CjkLineContext& line, const DashRule& rule);

// How a language cuts a run of ill-fitting entries anew, at the ideograph width.
struct RecutRule {
    EntryTest is_boundary;
    // Narrows a run or refuses it.
    std::function<std::optional<Range>(Range entries)> admit;
    int widest_tenths = 0;  // of a group's height
    bool last_segment_extends = false;
    std::function<bool(Range segments)> refuses_whole = {};  // asked when the run has become one group
};

void recut_runs(CjkLineContext& line, const RecutRule& rule);

}  // namespace pg::ocr::cjk
