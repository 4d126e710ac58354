#include "ocr/script/segment/fixed_pitch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pg::ocr::script {
namespace {

// Fewer letters than this may stand on a grid by chance, as the seven of three short words around a word at a point
// may.
constexpr int kFewestLetters = 8;
// Of the letters, at least four in five must stand on the grid...
constexpr int kOnGridShare[] = {4, 5};
// ...each within a fifth of a cell of its cell's middle, which leaves room for the wear of the print.
constexpr double kOffGrid = 0.2;
// The fit is taken again this many times, each from the cells that the last one gave.
constexpr int kRefits = 3;
// Letters of their own widths stand apart by gaps of about one width, whatever the letters; in type of a fixed pitch
// the gaps vary by at least a tenth of a cell, and more than the steps from letter to letter do.
constexpr double kLeastGapSpread = 0.1;
constexpr int kStepSpreadOverGapSpread[] = {3, 2};
// Wide capitals fill their cells nearly alike, so that their gaps vary less; but then their steps keep to the pitch
// far more closely still, where letters of their own widths step as unevenly as their widths are.
constexpr double kLeastGapSpreadOfSteadySteps = 0.05;
constexpr int kGapSpreadOverSteadyStepSpread = 3;
// Two glyphs whose middles lie less than this many cells apart stand in neighbouring cells.
constexpr double kNeighbourCells = 1.25;

double middle_of(const GlyphBox& box) {
    return (box.left + box.right) / 2.0;
}

double median_of(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The boxes of the line's letters, leaving out marks, which need not stand where a letter would.
std::vector<GlyphBox> letter_boxes(const GlyphLine& line, GlyphSize size) {
    std::vector<GlyphBox> boxes;
    for (const GlyphNode& glyph : line)
        if (!glyph.blank && 2 * glyph.height() >= size.height) boxes.push_back(glyph.box);
    return boxes;
}

double offset_from_grid(const PitchGrid& grid, double middle) {
    const double cells = (middle - grid.origin) / grid.pitch;
    return std::abs(cells - std::round(cells)) * grid.pitch;
}

bool is_on_grid(const PitchGrid& grid, const GlyphBox& box) {
    return offset_from_grid(grid, middle_of(box)) <= kOffGrid * grid.pitch;
}

// The grid that fits best, by least squares over their cell numbers, the letters that lie within `tolerance` of this
// one.
PitchGrid refit(const PitchGrid& grid, const std::vector<GlyphBox>& boxes, double tolerance) {
    double count = 0, sum_k = 0, sum_x = 0, sum_kk = 0, sum_kx = 0;
    for (const GlyphBox& box : boxes) {
        const double middle = middle_of(box);
        if (offset_from_grid(grid, middle) > tolerance) continue;
        const double k = std::round((middle - grid.origin) / grid.pitch);
        count += 1;
        sum_k += k;
        sum_x += middle;
        sum_kk += k * k;
        sum_kx += k * middle;
    }
    const double spread = count * sum_kk - sum_k * sum_k;
    if (count < 2 || spread <= 0) return grid;
    const double pitch = (count * sum_kx - sum_k * sum_x) / spread;
    if (pitch <= 0) return grid;
    return {(sum_x - pitch * sum_k) / count, pitch};
}

// The grid through the first letter with this pitch, fitted to the letters near it. The first fit takes in letters up
// to half a cell off, so that one worn letter cannot set the grid.
PitchGrid fitted(double pitch, const std::vector<GlyphBox>& boxes) {
    PitchGrid grid{middle_of(boxes.front()), pitch};
    grid = refit(grid, boxes, grid.pitch / 2);
    for (int i = 0; i < kRefits; ++i) grid = refit(grid, boxes, kOffGrid * grid.pitch);
    return grid;
}

// The letters that stand on the grid, alone or, where worn print broke a letter in two, with the piece beside them.
int count_on_grid(const PitchGrid& grid, const std::vector<GlyphBox>& boxes) {
    int count = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (is_on_grid(grid, boxes[i])) {
            ++count;
            continue;
        }
        if (i + 1 == boxes.size()) break;
        const GlyphBox both = united(boxes[i], boxes[i + 1]);
        if (both.width() <= grid.pitch && is_on_grid(grid, both)) {
            count += 2;
            ++i;
        }
    }
    return count;
}

// How far the steps from letter to letter stray from the pitch, and the gaps between the letters from the usual gap,
// each by its median. Only letters in cells side by side count.
struct Spreads {
    double step = 0;
    double gap = 0;
};

int cell_of(const PitchGrid& grid, const GlyphBox& box) {
    return static_cast<int>(std::lround((middle_of(box) - grid.origin) / grid.pitch));
}

// The letters, with the pieces of a letter that worn print broke up taken together: pieces in one cell whose ink
// spans no more than the cell.
std::vector<GlyphBox> letters_in_cells(const PitchGrid& grid, const std::vector<GlyphBox>& boxes) {
    std::vector<GlyphBox> letters;
    for (const GlyphBox& box : boxes) {
        if (!letters.empty() && cell_of(grid, letters.back()) == cell_of(grid, box)) {
            const GlyphBox both = united(letters.back(), box);
            if (both.width() <= grid.pitch) {
                letters.back() = both;
                continue;
            }
        }
        letters.push_back(box);
    }
    return letters;
}

Spreads spreads_of(const PitchGrid& grid, const std::vector<GlyphBox>& pieces) {
    const std::vector<GlyphBox> boxes = letters_in_cells(grid, pieces);
    std::vector<double> steps, gaps;
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        const double step = middle_of(boxes[i]) - middle_of(boxes[i - 1]);
        if (2 * step < grid.pitch || 2 * step > 3 * grid.pitch) continue;
        steps.push_back(std::abs(step - grid.pitch));
        gaps.push_back(boxes[i].left - boxes[i - 1].right - 1);
    }
    if (gaps.empty()) return {};
    const double usual_gap = median_of(gaps);
    for (double& gap : gaps) gap = std::abs(gap - usual_gap);
    return {median_of(steps), median_of(gaps)};
}

}  // namespace

bool PitchGrid::side_by_side(const GlyphBox& left, const GlyphBox& right) const {
    return middle_of(right) - middle_of(left) < kNeighbourCells * pitch;
}

std::optional<PitchGrid> find_fixed_pitch(const GlyphLine& line, GlyphSize size) {
    const std::vector<GlyphBox> boxes = letter_boxes(line, size);
    const int letters = static_cast<int>(boxes.size());
    if (letters < kFewestLetters) return std::nullopt;

    // Each step from a letter to the next that could be a cell is tried as the pitch; the one that puts the most
    // letters on its grid wins, and of equals the widest, since half a pitch fits whatever a whole one does.
    std::optional<PitchGrid> best;
    int most_on_grid = 0;
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        const double step = middle_of(boxes[i]) - middle_of(boxes[i - 1]);
        if (2 * step < size.height || step > 2 * size.height) continue;
        const PitchGrid grid = fitted(step, boxes);
        const int on_grid = count_on_grid(grid, boxes);
        if (on_grid > most_on_grid || (best && on_grid == most_on_grid && grid.pitch > best->pitch)) {
            best = grid;
            most_on_grid = on_grid;
        }
    }
    if (!best || kOnGridShare[1] * most_on_grid < kOnGridShare[0] * letters) return std::nullopt;

    const Spreads spreads = spreads_of(*best, boxes);
    const bool gaps_vary = spreads.gap >= kLeastGapSpread * best->pitch &&
                           kStepSpreadOverGapSpread[1] * spreads.step <= kStepSpreadOverGapSpread[0] * spreads.gap;
    const bool steps_steady = spreads.gap >= kLeastGapSpreadOfSteadySteps * best->pitch &&
                              kGapSpreadOverSteadyStepSpread * spreads.step <= spreads.gap;
    if (!gaps_vary && !steps_steady) return std::nullopt;
    return best;
}

}  // namespace pg::ocr::script
