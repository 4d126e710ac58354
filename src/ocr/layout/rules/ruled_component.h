#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ocr/core/run_labeller.h"

namespace pg::ocr::layout {

// For each column of a line, the row of the rule's lower edge, where that is known.
using RulePositions = std::vector<std::optional<int>>;

// One component of a text line, taken apart into a rule and what lies above and below it.
// All coordinates are those of the line's window, with rows counted from its bottom.
class RuledComponent {
public:
    RuledComponent(const LayoutRect& box, std::span<const InkRun> runs);

    const LayoutRect& box() const { return box_; }

    // The most neighbouring columns whose lowest ink lies below `level`.
    int longest_low_stretch(int level) const;

    // Writes the course of the component's lower edge, smoothed over `reach` columns to either side, and answers the
    // thickness of the stroke that forms it.
    int rule_profile(int reach, RulePositions& positions) const;

    // Marks the band that a rule of this course and thickness would take, and answers in how many columns it has ink.
    int split_band(const RulePositions& positions, int thickness);

    // The following need split_band.

    // False when the band is broken, steps, or sags as the round bottom of a letter does.
    bool band_runs_straight(int thickness) const;
    bool band_stays_below(int row, int first_column, int last_column) const;

    // What goes when the rule is cut out: the band but for the strokes that cross it, and the crumbs left beside it.
    // Nothing when the band is the bottom of a frame in a line of `window`'s size.
    std::vector<InkRun> cut_band(int text_height, const LayoutRect& window);

private:
    enum class Cell : char { Paper, Above, Band, Below, Erased };

    // Where a stroke meets the band.
    struct Contact {
        int first, last, row;
    };

    Cell at(int x, int y) const;
    void set(int x, int y, Cell cell) { cells_[(y - box_.bottom) * box_.width() + x - box_.left] = cell; }
    void set(std::span<const InkRun> runs, Cell cell);
    std::vector<InkRun> runs_of(Cell cell) const;
    int lowest_ink(int x) const;
    std::optional<int> band_edge(int x, bool upper) const;
    std::vector<Contact> contacts_of(std::span<const InkRun> runs, int towards_band) const;
    bool bridge_stroke(std::span<const InkRun> descender, const std::vector<Contact>& strokes_above);

    LayoutRect box_;
    std::vector<Cell> cells_;
};

}  // namespace pg::ocr::layout
