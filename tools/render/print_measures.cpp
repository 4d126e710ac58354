/*
 * Turns a grey picture of text into numbers that tell how worn its print is. measure_print drives
 * the work: it binarises the picture, measures pieces, strokes and gaps on that mask, then returns
 * to the greys with the mask telling stroke, edge and paper apart. Text height and stroke width
 * come first because later measures are divided by them. A picture with too few letters leaves
 * early with a text height of 0, and median_measures passes over such results. The helpers keep no
 * state between calls.
 */
#include "tools/render/print_measures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace pg::render {
namespace {

// The threshold that best parts the histogram in two, by the variance between the parts.
int best_threshold(const Grey& picture) {
    // The split moves up one grey at a time with a running count and sum of the dark side, so the
    // light side follows by subtraction. The result is the last grey of the dark side, so a caller
    // has to compare with <=.
    std::array<double, 256> counts{};
    for (std::uint8_t value : picture.values) ++counts[value];
    const double total = static_cast<double>(picture.values.size());
    double sum = 0;
    for (int i = 0; i < 256; ++i) sum += i * counts[i];
    double below = 0, below_sum = 0, best = -1;
    int threshold = 128;
    for (int t = 0; t < 255; ++t) {
        below += counts[t];
        below_sum += t * counts[t];
        // A side without pixels has no mean. A picture of one single grey never gets past this
        // line and keeps 128.
        if (below == 0 || below == total) continue;
        const double mean_below = below_sum / below, mean_above = (sum - below_sum) / (total - below);
        const double between = below * (total - below) * (mean_below - mean_above) * (mean_below - mean_above);
        // The strict comparison keeps the lowest of equal splits: with only the greys 0 and 255,
        // each t from 0 to 254 scores the same and 0 is returned.
        if (between > best) best = between, threshold = t;
    }
    return threshold;
}

// Takes its own copy because nth_element reorders it. The position is cut to a whole index without
// interpolation: four values and a share of 0.5 give 1.5, so index 1, the second smallest. The
// share must lie between 0 and 1; an empty list gives 0.
double quantile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Both rows are inclusive, so the height is bottom - top + 1. Columns are not kept, since only
// area and height are used.
struct Piece {
    int area = 0;
    int top = 0;
    int bottom = 0;
};

// Pieces of ink that touch at their sides or corners.
std::vector<Piece> pieces_of(const Raster<std::uint8_t>& ink) {
    std::vector<Piece> pieces;
    Raster<std::uint8_t> seen(ink.width, ink.height);
    // The fill keeps its own stack, so a large blot does not deepen the call stack.
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (ink.at(x, y) == 0 || seen.at(x, y) != 0) continue;
            Piece piece{0, y, y};
            seen.at(x, y) = 1;
            stack.emplace_back(x, y);
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                ++piece.area;
                piece.top = std::min(piece.top, py);
                piece.bottom = std::max(piece.bottom, py);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (!ink.contains(nx, ny) || ink.at(nx, ny) == 0 || seen.at(nx, ny) != 0) continue;
                        // Marked when pushed rather than when popped; otherwise a pixel with
                        // several ink neighbours could be pushed, and counted in the area, more
                        // than once.
                        seen.at(nx, ny) = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// For each ink pixel, the shorter of the runs of ink through it along its row and along its column: across a stroke
// that is the stroke's width.
std::vector<double> stroke_widths(const Raster<std::uint8_t>& ink) {
    // The first pass stores at each ink pixel the length of its row run; the second walks the
    // columns and keeps the smaller length. In an upright bar 3 pixels wide and 20 tall each pixel
    // gets min(3, 20) = 3.
    Raster<std::uint16_t> across(ink.width, ink.height);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width;) {
            if (ink.at(x, y) == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < ink.width && ink.at(end, y) != 0) ++end;
            for (int i = x; i < end; ++i) across.at(i, y) = static_cast<std::uint16_t>(end - x);
            x = end;
        }
    }
    // Holds one entry for each ink pixel, so its size is also the area of the ink, which
    // measure_print relies on.
    std::vector<double> widths;
    for (int x = 0; x < ink.width; ++x) {
        for (int y = 0; y < ink.height;) {
            if (ink.at(x, y) == 0) {
                ++y;
                continue;
            }
            int end = y;
            while (end < ink.height && ink.at(x, end) != 0) ++end;
            for (int i = y; i < end; ++i) widths.push_back(std::min<int>(across.at(x, i), end - y));
            y = end;
        }
    }
    return widths;
}

// Runs of paper no longer than `longest` with ink on both sides, along rows and columns.
int short_gaps(const Raster<std::uint8_t>& ink, int longest) {
    int gaps = 0;
    const auto count_along = [&](int length, auto&& is_ink) {
        // Stays -1 until the first ink, so the margin before it is no gap. The margin after the
        // last ink is not counted either, because a gap is counted on reaching ink again.
        int last_ink = -1;
        for (int i = 0; i < length; ++i) {
            if (!is_ink(i)) continue;
            // Ink at 2 and 5 leaves 5 - 2 - 1 = 2 pixels of paper, which count when `longest` is 2
            // or more.
            if (last_ink >= 0 && i - last_ink > 1 && i - last_ink - 1 <= longest) ++gaps;
            last_ink = i;
        }
    };
    for (int y = 0; y < ink.height; ++y) count_along(ink.width, [&](int x) { return ink.at(x, y) != 0; });
    for (int x = 0; x < ink.width; ++x) count_along(ink.height, [&](int y) { return ink.at(x, y) != 0; });
    return gaps;
}

// JPEG quantises blocks of 8 by 8 pixels apart, so steps gather at their borders. The picture may have been cropped
// from a bigger one, so the borders are looked for at each of the eight offsets.
double block_steps(const Grey& picture) {
    std::array<double, 8> steps{};
    std::array<int, 8> counts{};
    for (int y = 1; y < picture.height; ++y) {
        for (int x = 1; x < picture.width; ++x) {
            const int left = std::abs(picture.at(x, y) - picture.at(x - 1, y));
            const int above = std::abs(picture.at(x, y) - picture.at(x, y - 1));
            // Only smooth ground: the edges of strokes would drown the steps.
            if (left > 24 || above > 24) continue;
            // Steps to the left are filed by column and steps from above by row, both into the
            // same eight bins.
            steps[x % 8] += left, ++counts[x % 8];
            steps[y % 8] += above, ++counts[y % 8];
        }
    }
    std::array<double, 8> means{};
    for (int i = 0; i < 8; ++i) means[i] = counts[i] == 0 ? 0 : steps[i] / counts[i];
    const double most = *std::ranges::max_element(means);
    const double rest = (std::accumulate(means.begin(), means.end(), 0.0) - most) / 7;
    // Compares the strongest offset with the average of the other seven: 3 against 1.5 gives 2.
    // When the others hold no steps at all, as in a flat picture, the answer is 1.
    return rest > 0 ? most / rest : 1;
}

}  // namespace

PrintMeasures measure_print(const Grey& picture) {
    PrintMeasures measures;
    if (picture.values.empty()) return measures;
    const int threshold = best_threshold(picture);
    Raster<std::uint8_t> ink(picture.width, picture.height);
    for (std::size_t i = 0; i < picture.values.size(); ++i) ink.values[i] = picture.values[i] <= threshold ? 1 : 0;

    const std::vector<Piece> pieces = pieces_of(ink);
    std::vector<double> areas, heights;
    for (const Piece& piece : pieces) areas.push_back(piece.area);
    // The median piece stands for a letter. Pieces under a quarter of its area, such as specks and
    // small dots, are kept out of the heights, or they would pull the text height down.
    const double letter_area = quantile(areas, 0.5);
    for (const Piece& piece : pieces)
        if (piece.area >= letter_area / 4) heights.push_back(piece.bottom - piece.top + 1);
    // Returning here leaves text_height at 0, so is_measured() is false. Past this point there is
    // ink, so the divisions by text height, stroke and ink pixels have non-zero divisors.
    if (heights.size() < 3) return measures;
    measures.text_height = quantile(heights, 0.5);

    const std::vector<double> widths = stroke_widths(ink);
    // Widths are whole pixels, too coarse for quantiles at small sizes.
    const double ink_pixels = static_cast<double>(widths.size());
    const double stroke = std::accumulate(widths.begin(), widths.end(), 0.0) / ink_pixels;
    double squares = 0;
    for (double width : widths) squares += (width - stroke) * (width - stroke);
    measures.stroke = stroke / measures.text_height;
    measures.stroke_spread = std::sqrt(squares / ink_pixels) / stroke;
    // Ink area over stroke width approximates the total length of the strokes. With a stroke of 5
    // and 3000 ink pixels that is 600; gaps of up to 2 pixels count, and 30 of them give 0.05.
    measures.gaps = short_gaps(ink, std::max(1, static_cast<int>(stroke / 2))) / (ink_pixels / stroke);
    measures.fragments = static_cast<double>(std::ranges::count_if(
                             pieces, [&](const Piece& piece) { return piece.area < letter_area / 10; })) /
                         static_cast<double>(pieces.size());

    std::vector<double> paper_greys, ink_greys, core_greys;
    int edges = 0;
    for (int y = 1; y + 1 < picture.height; ++y) {
        for (int x = 1; x + 1 < picture.width; ++x) {
            // The outermost pixels are skipped so that all four neighbours exist. Ink with four
            // ink neighbours is core and other ink is edge; paper counts only with no ink beside
            // it, which keeps the blur of strokes out of the paper's noise.
            const int neighbours = ink.at(x - 1, y) + ink.at(x + 1, y) + ink.at(x, y - 1) + ink.at(x, y + 1);
            if (ink.at(x, y) != 0) {
                ink_greys.push_back(picture.at(x, y));
                if (neighbours < 4) ++edges;
                if (neighbours == 4) core_greys.push_back(picture.at(x, y));
            } else if (neighbours == 0) {
                paper_greys.push_back(picture.at(x, y));
            }
        }
    }
    // Ink is taken at its darkest tenth because blurred edges lighten the rest; paper is taken at
    // its median.
    const double paper = quantile(paper_greys, 0.5), full_ink = quantile(ink_greys, 0.1);
    // At least 1, since the measures below divide by it.
    const double contrast = std::max(1.0, paper - full_ink);
    measures.contrast = contrast / 255;
    measures.unevenness =
        core_greys.empty() ? 0 : (quantile(core_greys, 0.75) - quantile(core_greys, 0.25)) / 1.35 / contrast;
    // Half the middle half of a normal spread is 0.674 of its deviation; the paper's outliers are specks.
    measures.noise = (quantile(paper_greys, 0.75) - quantile(paper_greys, 0.25)) / 1.35 / contrast;

    // With paper at 250 and full ink at 50 the contrast is 200, so greys strictly between 90 and
    // 210 count as neither paper nor ink. Dividing by the edge pixels gives roughly the width of
    // the blur.
    int between = 0;
    for (std::uint8_t value : picture.values)
        between += value < paper - 0.2 * contrast && value > paper - 0.8 * contrast;
    measures.edge = edges == 0 ? 0 : static_cast<double>(between) / edges;
    measures.blockiness = block_steps(picture);
    return measures;
}

// Each field gets its own median, so the result need not match any single picture. When none was
// measured all fields are 0 and the result counts as unmeasured too.
PrintMeasures median_measures(const std::vector<PrintMeasures>& measures) {
    const auto median = [&](double PrintMeasures::*field) {
        std::vector<double> values;
        for (const PrintMeasures& m : measures)
            if (m.is_measured()) values.push_back(m.*field);
        return quantile(values, 0.5);
    };
    // Filled by position, so the order must follow the fields of PrintMeasures; as all are
    // doubles, the compiler would not notice a swap.
    return {median(&PrintMeasures::text_height),   median(&PrintMeasures::stroke),
            median(&PrintMeasures::stroke_spread), median(&PrintMeasures::gaps),
            median(&PrintMeasures::fragments),     median(&PrintMeasures::edge),
            median(&PrintMeasures::contrast),      median(&PrintMeasures::unevenness),
            median(&PrintMeasures::noise),         median(&PrintMeasures::blockiness)};
}

std::string measure_names() {
    return "height  stroke  spread  gaps  fragments  edge  contrast  unevenness  noise  blocks";
}

// The values come in the order of measure_names, so a change to one needs the same change in the
// other.
std::string measure_values(const PrintMeasures& m) {
    char line[160];
    std::snprintf(line, sizeof line, "%6.1f  %6.3f  %6.2f  %4.3f  %9.3f  %4.2f  %8.2f  %10.3f  %5.3f  %6.2f",
                  m.text_height, m.stroke, m.stroke_spread, m.gaps, m.fragments, m.edge, m.contrast, m.unevenness,
                  m.noise, m.blockiness);
    return line;
}

}  // namespace pg::render
