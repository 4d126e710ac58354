/*
 * Sorts the pixels of one text-line component into a rule and what lies above and below it, and
 * works out which of them go when the rule is cut out. The grid holds one cell per pixel of the
 * box, and every step rewrites it in place. rule_profile measures the lower edge of the ink;
 * split_band turns such a course into Below, Band and Above cells, which the band tests read.
 * cut_band labels the outer two zones afresh, gives band cells back to crossing descenders and
 * answers the cells it marked Erased.
 */
#include "ocr/layout/rules/ruled_component.h"

#include <climits>
#include <cstdlib>

#include "ocr/image/ink_profile.h"
#include "ocr/image/pixel_mask.h"

namespace pg::ocr::layout {
namespace {

// Whether neither edge of a stroke moves by more than four pixels from one row, or column, to the next.
bool has_smooth_edges(const InkComponent& stroke, std::span<const InkRun> runs, bool upright) {
    // Each entry keeps the lowest and highest ink of one row or column. The parts passed in are
    // 8-connected, so none is left at its starting values, whose difference would overflow below.
    std::vector<std::pair<int, int>> edges(upright ? stroke.height() : stroke.width(), {INT_MAX, INT_MIN});
    for (const InkRun& run : runs) {
        for (int x = run.first; x <= run.last; ++x) {
            auto& [low, high] = edges[upright ? run.row - stroke.first_row : x - stroke.left];
            low = std::min(low, upright ? x : run.row);
            high = std::max(high, upright ? x : run.row);
        }
    }
    const auto jumps = [](const auto& a, const auto& b) {
        return std::abs(a.first - b.first) > 4 || std::abs(a.second - b.second) > 4;
    };
    return std::ranges::adjacent_find(edges, jumps) == edges.end();
}

// Whether all that stands on the band is the sides of a frame.
bool check_upper_parts(const Regions& parts, int text_height, const LayoutRect& window) {
    if (parts.size() == 0 || parts.size() > 2) return false;
    for (int i = 0; i < parts.size(); ++i) {
        const InkComponent& part = parts[i];
        const bool in_corner = part.last_row == window.top && (part.left == window.left || part.right == window.right);
        // With a text height of 20, an upright side needs at least 17 rows and more than twice its
        // width; a lying one needs at least 39 columns and more than twice its height.
        const bool upright = 10 * part.height() > 8 * text_height && part.height() > 2 * part.width();
        const bool lying = part.width() > 2 * part.height() && part.width() >= 2 * text_height - 1;
        if (!in_corner || !(upright || lying) || !has_smooth_edges(part, parts.runs(i), upright)) return false;
    }
    return true;
}

bool is_flat(const InkComponent& part) {
    return part.width() >= 5 * part.height();
}

}  // namespace

// All ink starts as Above, so the measurements made before split_band need only tell ink from
// Paper.
RuledComponent::RuledComponent(const LayoutRect& box, std::span<const InkRun> runs)
    : box_(box), cells_(static_cast<std::size_t>(box.width()) * box.height(), Cell::Paper) {
    set(runs, Cell::Above);
}

RuledComponent::Cell RuledComponent::at(int x, int y) const {
    // Outside the box everything is Paper. Callers rely on this when they look one column to the
    // left, climb past the top row or probe above the band.
    if (x < box_.left || x > box_.right || y < box_.bottom || y > box_.top) return Cell::Paper;
    return cells_[(y - box_.bottom) * box_.width() + x - box_.left];
}

void RuledComponent::set(std::span<const InkRun> runs, Cell cell) {
    for (const InkRun& run : runs)
        for (int x = run.first; x <= run.last; ++x) set(x, run.row, cell);
}

std::vector<InkRun> RuledComponent::runs_of(Cell cell) const {
    std::vector<InkRun> runs;
    for (int y = box_.bottom; y <= box_.top; ++y) {
        for (int x = box_.left; x <= box_.right; ++x) {
            if (at(x, y) != cell) continue;
            // A run opens where the left neighbour differs, so runs.back() exists by the next
            // line. That holds for every cell kind but Paper, which also lies outside the box and
            // must not be asked for.
            if (at(x - 1, y) != cell) runs.push_back({y, x, x});
            runs.back().last = x;
        }
    }
    return runs;
}

// A component has ink in every one of its columns.
int RuledComponent::lowest_ink(int x) const {
    int y = box_.bottom;
    while (y < box_.top && at(x, y) == Cell::Paper) ++y;
    return y;
}

int RuledComponent::longest_low_stretch(int level) const {
    int longest = 0;
    for (int x = box_.left, stretch = 0; x <= box_.right; ++x) {
        stretch = lowest_ink(x) < level ? stretch + 1 : 0;
        longest = std::max(longest, stretch);
    }
    return longest;
}

int RuledComponent::rule_profile(int reach, RulePositions& positions) const {
    std::vector<int> edges;
    std::vector<int> thicknesses;
    for (int x = box_.left; x <= box_.right; ++x) {
        const int edge = edges.emplace_back(lowest_ink(x));
        // Counts upwards from the lowest ink to the first paper, so a letter stem resting on the
        // rule adds its own height to that column.
        int& thickness = thicknesses.emplace_back(0);
        while (at(x, edge + thickness) != Cell::Paper) ++thickness;
    }
    // The stretch is clipped at the ends of the component: with a reach of 3 and a width of 10,
    // the first column draws on columns 0 to 3 and the last on 6 to 9. `positions` is indexed by
    // window column and must extend to the right edge of the box.
    for (int i = 0; i < box_.width(); ++i)
        positions[box_.left + i] = value_from_largest(
            {edges.begin() + std::max(i - reach, 0), edges.begin() + std::min(i + reach + 1, box_.width())}, 5);
    return value_from_largest(std::move(thicknesses), 8);
}

// Every column of the box needs a known position, since each one is dereferenced.
int RuledComponent::split_band(const RulePositions& positions, int thickness) {
    int columns = 0;
    for (int x = box_.left; x <= box_.right; ++x) {
        // The band has a row to spare on either side, and takes one more where the ink ends there.
        const int bottom = *positions[x] - 1;
        // For a lower edge at row 10 and a thickness of 3, the band starts at row 9. It ends at
        // row 14 if row 15 is paper, and at row 13 if ink goes on there.
        const int top = bottom + thickness + (at(x, bottom + thickness + 3) == Cell::Paper ? 2 : 1);
        for (int y = box_.bottom; y <= box_.top; ++y)
            if (at(x, y) != Cell::Paper) set(x, y, y < bottom ? Cell::Below : y <= top ? Cell::Band : Cell::Above);
        columns += band_edge(x, false).has_value();
    }
    return columns;
}

std::optional<int> RuledComponent::band_edge(int x, bool upper) const {
    for (int i = 0; i < box_.height(); ++i)
        if (const int y = upper ? box_.top - i : box_.bottom + i; at(x, y) == Cell::Band) return y;
    return std::nullopt;
}

bool RuledComponent::band_runs_straight(int thickness) const {
    // The limit is four fifths of the thickness, rounded, but 3 for thin rules: a thickness of 5
    // gives 4, and 10 gives 8.
    const int sag_limit = thickness <= 4 ? 3 : (8 * thickness + 5) / 10;
    std::optional<int> previous;
    std::optional<int> highest;
    std::optional<int> valley;  // the lowest edge that lies well below an earlier one
    for (int x = box_.left; x <= box_.right; ++x) {
        const std::optional<int> edge = band_edge(x, false);
        if (edge) {
            // Columns without band ink are allowed at either end; only ink that resumes after a
            // gap counts as a break.
            const bool interrupted = highest && !previous;
            const bool steps = previous && std::abs(*edge - *previous) >= std::max(5, thickness);
            if (interrupted || steps || (valley && *edge - *valley >= sag_limit)) return false;
            highest = std::max(highest.value_or(*edge), *edge);
            // A fall alone is no sag, because a slanting rule falls too. With a limit of 3, edges
            // at 10, 8, 7, 8, 10 fail at the last one, which has climbed 3 above the valley at 7,
            // while 10, 8, 7 passes.
            if (*highest - *edge >= sag_limit) valley = std::min(valley.value_or(*edge), *edge);
        }
        previous = edge;
    }
    return true;
}

bool RuledComponent::band_stays_below(int row, int first_column, int last_column) const {
    // Columns without band ink pass, as do columns outside the box.
    for (int x = first_column; x <= last_column; ++x)
        if (const std::optional<int> edge = band_edge(x, true); edge && *edge >= row) return false;
    return true;
}

// `towards_band` is 1 for ink below the band and -1 for ink above it. The row kept is that of the
// stroke, not of the band.
std::vector<RuledComponent::Contact> RuledComponent::contacts_of(std::span<const InkRun> runs, int towards_band) const {
    std::vector<Contact> points;
    for (const InkRun& run : runs)
        for (int x = run.first; x <= run.last; ++x)
            if (at(x, run.row + towards_band) == Cell::Band) points.push_back({x, x, run.row});
    std::ranges::sort(points, {}, &Contact::first);
    std::vector<Contact> contacts;
    for (const Contact& point : points) {
        // Points in the same or the next column merge: columns 4, 5, 5 and 8 give the contacts 4
        // to 5 and 8 to 8. The sort above is what makes this single pass enough.
        if (contacts.empty() || point.first > contacts.back().last + 1) contacts.push_back(point);
        contacts.back().last = point.last;
    }
    return contacts;
}

// Carries each stroke of the descender through the band to the nearest stroke above, if that is within a slant of 45
// degrees. Answers whether there was one.
bool RuledComponent::bridge_stroke(std::span<const InkRun> descender, const std::vector<Contact>& strokes_above) {
    bool bridged = false;
    for (const Contact& below : contacts_of(descender, 1)) {
        const auto distance = [&](const Contact& other) {
            // Counts the columns between two contacts and is zero or less where they overlap: 5 to
            // 6 against 9 to 10 gives 3.
            return std::max(other.first - below.last, below.first - other.last);
        };
        const auto above = std::ranges::min_element(strokes_above, {}, distance);
        if (above == strokes_above.end()) break;
        const int rows = above->row - below.row;
        if (distance(*above) > rows) continue;
        for (int i = 1; i < rows; ++i) {
            const auto between = [&](int from, int to) {
                // Interpolates between the two contacts and rounds to the nearest column: from 10
                // to 13 over 6 rows, row 2 gives 138 / 12 = 11.
                return (2 * (from * (rows - i) + to * i) + rows) / (2 * rows);
            };
            // Only Band cells turn into Above, so a bridge saves existing ink and never draws on
            // paper.
            for (int x = between(below.first, above->first); x <= between(below.last, above->last); ++x)
                if (at(x, below.row + i) == Cell::Band) set(x, below.row + i, Cell::Above);
        }
        bridged = true;
    }
    return bridged;
}

std::vector<InkRun> RuledComponent::cut_band(int text_height, const LayoutRect& window) {
    const Regions above(label_runs(runs_of(Cell::Above), Connectivity::Eight));
    const Regions below(label_runs(runs_of(Cell::Below), Connectivity::Eight));
    // The frame test comes before any cell is changed, and the empty answer leaves the whole
    // component standing.
    if (below.size() == 0 && check_upper_parts(above, text_height, window)) return {};

    // Crumbs above go only when something hangs below. They go before the contacts are gathered,
    // so that no descender is bridged to one.
    for (int i = 0; i < above.size() && below.size() > 0; ++i)
        if (above[i].height() < 2 || (above[i].height() < 3 && above[i].width() < 3)) set(above.runs(i), Cell::Erased);
    const std::vector<Contact> strokes = contacts_of(runs_of(Cell::Above), -1);
    for (int i = 0; i < below.size(); ++i) {
        const InkComponent& part = below[i];
        bool erase = is_flat(part);
        if (above.size() > 0) {
            const bool no_stroke = part.width() == 1 || part.height() == 1 || 10 * part.width() >= 9 * text_height;
            // bridge_stroke changes the grid as well as answering, and it is skipped for parts
            // already known to be no stroke. A part that finds no partner above is still kept if
            // it is at least 4 rows high and not flat.
            erase = no_stroke || (!bridge_stroke(below.runs(i), strokes) && (part.height() < 4 || is_flat(part)));
        }
        if (erase) set(below.runs(i), Cell::Erased);
    }
    set(runs_of(Cell::Band), Cell::Erased);
    // What is still Band by now was claimed by no bridge, so it joins the crumbs and the erased
    // lower parts in one answer.
    return runs_of(Cell::Erased);
}

}  // namespace pg::ocr::layout
