#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "ocr/core/dib_image.h"

// Finds the 8-connected components of ink by joining each row's runs to those of the row before.
namespace pg::ocr {

class NodePool;
struct LayoutNode;

// Ink from column `first` to column `last` of one row.
struct InkRun {
    int row = 0;
    int first = 0;
    int last = 0;
    int component = 0;  // index into Labelling::components

    int length() const { return last - first + 1; }
};

// Rows are numbered as they were scanned, so first_row <= last_row whichever way that was.
struct InkComponent {
    int left = 0;
    int right = 0;
    int first_row = 0;
    int last_row = 0;
    int pixel_count = 0;

    int width() const { return right - left + 1; }
    int height() const { return last_row - first_row + 1; }
    LayoutRect bottom_up_box() const { return {left, last_row, right, first_row}; }  // after a bottom-up scan
    LineBox top_down_box() const { return {left, first_row, right, last_row}; }      // after a top-down scan
};

// Takes `piece` into `component`: its box grows to hold both, and its pixels are added. Inline, for the labellings
// call it for every run they join.
inline void widen(InkComponent& component, const InkComponent& piece) {
    component.left = std::min(component.left, piece.left);
    component.right = std::max(component.right, piece.right);
    component.first_row = std::min(component.first_row, piece.first_row);
    component.last_row = std::max(component.last_row, piece.last_row);
    component.pixel_count += piece.pixel_count;
}

struct Labelling {
    std::vector<InkComponent> components;  // in the order in which they were first met
    std::vector<InkRun> runs;              // row by row, left to right

    // One value a pixel, row by row as scanned: 0 for paper, else the component's index plus 1.
    std::vector<int> label_map(int width, int height) const;
};

// When a run joins two components, one keeps its place in the order and absorbs the other.
enum class Survivor {
    StartedFirst,  // the one that began on the earlier row; the left one on a tie
    Leftmost,      // always the one that the run touches first
};

enum class ScanOrder { BottomUp, TopDown };

// A 1-bit image, whole. Bottom-up, rows are stored rows; top-down, they count from the top.
Labelling label_components(const DibImage& binary, ScanOrder order = ScanOrder::BottomUp,
                           Survivor survivor = Survivor::StartedFirst);

// The part of a 1-bit image under `area`, bottom-up, in the image's own coordinates.
Labelling label_components(const DibImage& binary, const LayoutRect& area, Survivor survivor = Survivor::StartedFirst);

// One byte a pixel, rows of `width` bytes, non-zero for ink.
Labelling label_components(std::span<const std::uint8_t> pixels, int width, int height,
                           Survivor survivor = Survivor::StartedFirst);

enum class Connectivity { Four, Eight };

// Runs that are already known, ordered by row and then by column.
Labelling label_runs(std::vector<InkRun> runs, Connectivity connectivity);
// The same, with up to `threads` threads labelling strips of rows and joining them. The components are those of one
// thread, each with the same runs, box and pixel count, but they may come in another order (and a run's component
// index with them), which depends on the number of threads: only for callers that do not depend on the order.
Labelling label_runs(std::vector<InkRun> runs, Connectivity connectivity, int threads);

// Appends the runs of stored row `y` between two columns.
void append_ink_runs(const DibImage& binary, int y, int left, int right, std::vector<InkRun>& runs);

// Adds a first block holding one line of the given box, whose characters are the components of a bottom-up scan,
// each tagged with its pixel count. Answers the line.
LayoutNode* add_component_line(NodePool& pool, std::span<const InkComponent> components, const LayoutRect& line_box);

}  // namespace pg::ocr
