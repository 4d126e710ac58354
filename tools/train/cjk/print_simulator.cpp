/*
 * Draws random degraded bitmaps of a character from one large rendering. The constructor crops
 * that rendering and keeps a half-size copy; print() picks an em size, warps the better suited
 * copy to it, wears and binarises the result, and tries again if too much ink was lost. Chance
 * comes from the caller's generator alone, so adding or moving a draw changes the prints that
 * follow.
 */
#include "tools/train/cjk/print_simulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

#include "base/vectorised.h"
#include "tools/render/degrade.h"

namespace pg::train::cjk {
namespace {

using render::Ink;
using render::Random;

constexpr double kLargeEm = 76;
constexpr double kSmallestEm = 22;
// Any smaller, and commas and quotes all come out as the same blot as a full stop.
constexpr double kSmallestEmOfMarks = 30;
constexpr double kLargestEm = 74;
constexpr double kUsualStroke = 0.065;  // ems
constexpr int kMargin = 2;
constexpr int kMostAttempts = 6;

// Averages blocks of four pixels, and the 2 rounds to nearest: 255, 255, 0, 0 give 128. An odd
// last row or column is dropped, which costs nothing here because it lies in the blank margin.
Ink halved(const Ink& ink) {
    Ink half(ink.width / 2, ink.height / 2);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            half.at(x, y) = (ink.at(2 * x, 2 * y) + ink.at(2 * x + 1, 2 * y) + ink.at(2 * x, 2 * y + 1) +
                             ink.at(2 * x + 1, 2 * y + 1) + 2) /
                            4;
    return half;
}

// A smooth random displacement along one axis. Most of it moves whole rows or columns, which keeps strokes straight.
class Displacement {
public:
    Displacement(double size, int width, int height, bool horizontal, Random& random)
        : across_(width), down_(height), across_local_(width), down_local_(height) {
        // Only one of the two whole-line curves is filled and the other stays zero: a sideways
        // field shifts columns, an upward one shifts rows. The product of the local curves adds a
        // smaller bend that varies over both axes.
        fill(horizontal ? across_ : down_, size, 5, random);
        fill(across_local_, 1, 4, random);
        fill(down_local_, 0.6 * size, 4, random);
    }

    float at(int x, int y) const { return across_[x] + down_[y] + across_local_[x] * down_local_[y]; }

private:
    // Joins random heights by straight lines. With 5 knots and 100 values, value 30 sits at 1.2, a
    // fifth of the way from height 1 to height 2. The position stays below knots - 1, so up to 6
    // knots fit the array.
    static void fill(std::vector<float>& values, double size, int knots, Random& random) {
        std::array<float, 6> heights{};
        for (float& height : heights) height = static_cast<float>(size) * random.bell();
        for (std::size_t i = 0; i < values.size(); ++i) {
            const float position = static_cast<float>(i * (knots - 1)) / static_cast<float>(values.size());
            const int knot = static_cast<int>(position);
            values[i] = std::lerp(heights[knot], heights[knot + 1], position - static_cast<float>(knot));
        }
    }

    std::vector<float> across_, down_, across_local_, down_local_;
};

// `source` must have a blank margin, which is what a point outside it reads.
PG_VECTORISED Ink warped(const Ink& source, double scale, double redesign_pixels, Random& random) {
    const double angle = 1.3 * random.bell() * std::numbers::pi / 180;
    const double slant = 0.015 * random.bell();
    const double stretch = 1 + 0.04 * random.bell();
    // Room for the parts that tilt and displacement push outwards; without it they would be cut
    // off at the edge.
    const double slack = 4 * redesign_pixels + 0.08 * std::max(source.width, source.height);
    Ink result(static_cast<int>((source.width + slack) * scale * stretch) + 2,
               static_cast<int>((source.height + slack) * scale) + 2);
    const Displacement sideways(redesign_pixels, result.width, result.height, true, random);
    const Displacement upwards(redesign_pixels, result.width, result.height, false, random);

    // These run backwards, from a pixel of the result to its place in the source, so that no pixel
    // is missed. The angle is small enough to stand for its own sine, with a cosine of 1.
    const auto x_by_x = static_cast<float>(1 / (scale * stretch));
    const auto x_by_y = static_cast<float>((angle + slant) / scale);
    const auto y_by_x = static_cast<float>(-angle / scale);
    const auto y_by_y = static_cast<float>(1 / scale);
    const auto middle_x = static_cast<float>(result.width / 2.0 + random.within(0.5));
    const auto middle_y = static_cast<float>(result.height / 2.0 + random.within(0.5));
    const auto width = static_cast<float>(source.width), height = static_cast<float>(source.height);
    for (int y = 0; y < result.height; ++y) {
        std::uint8_t* row = result.row(y);
        for (int x = 0; x < result.width; ++x) {
            const float across = static_cast<float>(x) - middle_x, down = static_cast<float>(y) - middle_y;
            const float from_x = width / 2 + x_by_x * across + x_by_y * down + sideways.at(x, y);
            const float from_y = height / 2 + y_by_x * across + y_by_y * down + upwards.at(x, y);
            // The blend below reads one pixel further right and one row further down, so the last
            // column and row are out of bounds as starting points.
            if (from_x < 0 || from_y < 0 || from_x >= width - 1 || from_y >= height - 1) continue;
            // Positions in 256ths of a pixel: 10.5 becomes 2688, which splits into pixel 10 and
            // fraction 128.
            const int fixed_x = static_cast<int>(from_x * 256), fixed_y = static_cast<int>(from_y * 256);
            const std::uint8_t* upper = source.row(fixed_y >> 8) + (fixed_x >> 8);
            const auto along = [&](const std::uint8_t* pair) {
                // The result is 256 times the ink. Values 100 and 200 at fraction 128 give 38400,
                // or 150. The blend of the two rows multiplies by 256 again, hence the shift by
                // 16.
                return 256 * pair[0] + (fixed_x & 255) * (pair[1] - pair[0]);
            };
            const int top = along(upper);
            row[x] =
                static_cast<std::uint8_t>((256 * top + (fixed_y & 255) * (along(upper + source.width) - top)) >> 16);
        }
    }
    return result;
}

// A binariser sets its threshold by the darkest ink that it sees, and blur makes that paler.
render::Wear random_wear(double em, Random& random) {
    const double blur = random.between(0.006, 0.034);
    // The peak that a stroke of the usual width keeps after a Gaussian blur: almost 1 at a blur of
    // 0.006 ems, about 0.66 at 0.034.
    const double darkest = std::erf(kUsualStroke / (2 * std::numbers::sqrt2 * blur));
    // The mean of two draws, so the threshold runs from 0.25 to 0.64 of the darkest ink and
    // favours the middle.
    const double threshold = darkest * (random.between(0.2, 0.68) + random.between(0.3, 0.6)) / 2;
    // Noise frays the edges, but leaves no specks on the paper: those are removed before a line is read.
    const double noise = random.between(0.005, random.chance(0.3) ? 0.1 : 0.04);
    // The noise is capped in proportion to the threshold: 0.16 allows at most 0.05. Blur turns
    // from ems into pixels here.
    return {.blur = blur * em, .noise = std::min(noise, threshold / 3.2), .threshold = threshold};
}

}  // namespace

std::optional<PrintSimulator> PrintSimulator::of(render::Font& font, char32_t character, double extra_weight) {
    if (!font.has(character)) return std::nullopt;
    const Ink ink = font.render(std::u32string(1, character), {.em = kLargeEm, .weight = extra_weight}).ink;
    return render::ink_bounds(ink).empty() ? std::nullopt : std::optional(PrintSimulator(ink));
}

// `small_` is made from `large_`, so the members must stay declared in that order. The margin is
// doubled so that the half-size copy still has kMargin blank pixels for warped() to read.
PrintSimulator::PrintSimulator(const Ink& master)
    : large_(crop(master, render::ink_bounds(master).grown(2 * kMargin))),
      small_(halved(large_)),
      area_(std::accumulate(master.values.begin(), master.values.end(), 0.0) / 255 / (kLargeEm * kLargeEm)) {}

PrintSimulator::Print PrintSimulator::print(double redesign, Random& random) const {
    // A mark is known by its extent: under 38 pixels both ways, margin included.
    const double smallest_em = std::max(large_.width, large_.height) < kLargeEm / 2 ? kSmallestEmOfMarks : kSmallestEm;
    for (int attempt = 1;; ++attempt) {
        // Even on a logarithmic scale, so that small sizes get their due: a draw of 0.5 between 22
        // and 74 gives 40.3, not 48.
        const double em = smallest_em * std::pow(kLargestEm / smallest_em, random.between(0, 1));
        // Up to 39.9 pixels the half-size copy serves. Shrinking the large one that far would step
        // over pixels, since the blend reads only two by two.
        const bool from_small = em <= 1.05 * kLargeEm / 2;
        const double source_em = from_small ? kLargeEm / 2 : kLargeEm;
        const Ink& source = from_small ? small_ : large_;
        // The strokes of a small mark are not moved by more than a share of the mark itself.
        const double extent = std::min<double>(source_em, 1.2 * std::max(source.width, source.height));
        const Ink sharp = warped(source, em / source_em, redesign * extent * random.between(0.3, 1.4), random);
        const Ink worn = binarise_and_crop(sharp, random_wear(em, random), random);

        Print print{ocr::cjk::CjkCharBitmap(worn.width, worn.height), em};
        std::ranges::transform(worn.values, print.image.row(0), [](std::uint8_t value) { return value & 1; });
        const auto ink = static_cast<double>(std::ranges::count(worn.values, 255));
        // Compares the ink left with 60% of what the character should have at this size. Each new
        // attempt draws another size and wear, and the sixth is returned however pale it is.
        if (ink > 0.6 * area_ * em * em || attempt == kMostAttempts) return print;
    }
}

}  // namespace pg::train::cjk
