#include "tools/render/degrade.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace pg::render {
namespace {

int blur_radius(double deviation) {
    return static_cast<int>(std::ceil(2.5 * deviation));
}

std::vector<float> bell_curve(double deviation) {
    const int radius = blur_radius(deviation);
    std::vector<float> weights;
    for (int i = -radius; i <= radius; ++i)
        weights.push_back(i == 0 ? 1.0F : static_cast<float>(std::exp(-i * i / (2 * deviation * deviation))));
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.0F);
    for (float& weight : weights) weight /= sum;
    return weights;
}

// Shares of full ink.
Raster<float> blurred(const Ink& ink, double deviation) {
    const std::vector<float> weights = bell_curve(deviation);
    const int radius = blur_radius(deviation), width = ink.width;
    Raster<float> result(width, ink.height);
    std::vector<float> column_sums(width + 2 * radius);
    for (int y = 0; y < ink.height; ++y) {
        std::ranges::fill(column_sums, 0.0F);
        float* __restrict sums = column_sums.data();
        for (int row = std::max(0, y - radius); row <= std::min(ink.height - 1, y + radius); ++row) {
            const float weight = weights[row - y + radius] / 255;
            const std::uint8_t* from = ink.row(row);
            for (int x = 0; x < width; ++x) sums[radius + x] += weight * from[x];
        }
        float* __restrict to = result.row(y);
        for (int i = 0; i <= 2 * radius; ++i)
            for (int x = 0; x < width; ++x) to[x] += weights[i] * sums[x + i];
    }
    return result;
}

// The coverage between the centres of pixels.
std::uint8_t interpolate(const Ink& ink, float x, float y) {
    if (x <= -1 || y <= -1 || x >= ink.width || y >= ink.height) return 0;
    const int left = static_cast<int>(x + 1) - 1, top = static_cast<int>(y + 1) - 1;
    const auto at = [&](int column, int row) { return ink.contains(column, row) ? ink.at(column, row) : 0.0F; };
    const auto along = [&](int row) { return at(left, row) + (x - left) * (at(left + 1, row) - at(left, row)); };
    const float upper = along(top);
    return static_cast<std::uint8_t>(upper + (y - top) * (along(top + 1) - upper) + 0.5F);
}

}  // namespace

Ink distort(const Ink& ink, const Distortion& distortion) {
    // With y downwards: x' = a x + b y and y' = c x + d y.
    const double angle = distortion.degrees * std::numbers::pi / 180;
    const double cosine = distortion.scale * std::cos(angle), sine = distortion.scale * std::sin(angle);
    const double a = cosine * distortion.stretch, b = sine - cosine * distortion.slant;
    const double c = -sine * distortion.stretch, d = cosine + sine * distortion.slant;
    const double determinant = a * d - b * c;
    const auto extent = [&](double of_width, double of_height) {
        return static_cast<int>(std::ceil(std::abs(of_width) * ink.width + std::abs(of_height) * ink.height)) + 2;
    };

    Ink result(extent(a, b), extent(c, d));
    const auto step_x = static_cast<float>(d / determinant), step_y = static_cast<float>(-c / determinant);
    for (int y = 0; y < result.height; ++y) {
        const double across = -(result.width - 1) / 2.0, down = y - (result.height - 1) / 2.0;
        const auto start_x = static_cast<float>((d * across - b * down) / determinant + (ink.width - 1) / 2.0);
        const auto start_y = static_cast<float>((a * down - c * across) / determinant + (ink.height - 1) / 2.0);
        for (int x = 0; x < result.width; ++x)
            result.at(x, y) = interpolate(ink, start_x + x * step_x, start_y + x * step_y);
    }
    return result;
}

Ink binarise(const Ink& ink, const Wear& wear, Random& random) {
    const Raster<float> soft = blurred(ink, wear.blur);
    const auto noise = static_cast<float>(wear.noise), threshold = static_cast<float>(wear.threshold);
    Ink result(ink.width, ink.height);
    for (std::size_t i = 0; i < soft.values.size(); ++i) {
        float excess = soft.values[i] - threshold;
        if (std::abs(excess) < 3 * noise) excess += noise * random.bell();
        result.values[i] = excess >= 0 ? 255 : 0;
    }
    return result;
}

Ink binarise_and_crop(const Ink& ink, const Wear& wear, Random& random) {
    const Area frame = Area{0, 0, ink.width, ink.height}.grown(blur_radius(wear.blur));
    const Ink worn = binarise(crop(ink, frame), wear, random);
    return crop(worn, ink_bounds(worn));
}

Grey photograph(const Ink& page, const Camera& camera, Random& random) {
    const Raster<float> soft = blurred(page, camera.blur);
    Grey picture(page.width, page.height);
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            const double light = 1 - camera.shade * (x + y) / (page.width + page.height);
            const double reflected = camera.paper + soft.at(x, y) * (camera.ink - camera.paper);
            const double level = light * reflected + camera.noise * random.bell();
            picture.at(x, y) = static_cast<std::uint8_t>(std::clamp(level + 0.5, 0.0, 255.0));
        }
    }
    return picture;
}

}  // namespace pg::render
