/*
 * Wears clean ink as printing and capture do, by reshaping it, inking it unevenly, redrawing it in
 * dots, or blurring it and then adding noise. The blur turns bytes of coverage into floating
 * shares of full ink, from 0 for blank to 1 for solid. binarise and worn_grey send those shares
 * through the JPEG step when its quality is above zero, then add noise and return to bytes, while
 * photograph goes from the blur straight to light and noise. Chance comes from the caller's
 * Random, and how many numbers are drawn can depend on the picture, so the order of calls shapes
 * the outcome.
 */
#include "tools/render/degrade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace pg::render {
namespace {

// How far the blur reaches, in whole pixels: a deviation of 0.8 gives 2, and 0 gives 0. The
// weights, the padding in blurred and the margin in binarise_and_crop rest on this one value and
// have to agree.
int blur_radius(double deviation) {
    return static_cast<int>(std::ceil(2.5 * deviation));
}

// Gives 2 * radius + 1 weights that add up to 1, so that the inside of a solid area stays at full
// ink. The middle weight bypasses the formula, which would divide zero by zero at a deviation of
// 0; the curve is then the single weight 1.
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
    // Sums down the columns first, then along the row, so a pixel costs two short passes instead
    // of a whole square of weights. The extra radius at both ends stays zero and stands for blank
    // paper, which lets the second pass read past the sides without a test.
    std::vector<float> column_sums(width + 2 * radius);
    for (int y = 0; y < ink.height; ++y) {
        std::ranges::fill(column_sums, 0.0F);
        float* __restrict sums = column_sums.data();
        // Rows beyond the picture are skipped, which counts them as blank too, so solid ink that
        // touches the frame fades there.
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
    // Points a pixel or more outside have no neighbour with ink. Nearer ones blend with zeros, so
    // edges fade out smoothly.
    if (x <= -1 || y <= -1 || x >= ink.width || y >= ink.height) return 0;
    // Adding 1 before the cast makes it round down just left of or above the picture: -0.3 gives
    // column -1, where a plain cast would give 0.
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
    // Works out to scale * scale * stretch whatever the slant and angle, so neither scale nor
    // stretch may be zero.
    const double determinant = a * d - b * c;
    // The box around the transformed frame, with 2 pixels to spare for the fading edge. Ink of 100
    // by 20 at scale 0.5 gets a frame of 52 by 12.
    const auto extent = [&](double of_width, double of_height) {
        return static_cast<int>(std::ceil(std::abs(of_width) * ink.width + std::abs(of_height) * ink.height)) + 2;
    };

    Ink result(extent(a, b), extent(c, d));
    // Works backwards, from each pixel of the result to its point in the source, so the result has
    // no holes. One pixel to the right moves that point by (d, -c) / determinant. At scale 0.5
    // that is 2 source pixels, as far as the two blended neighbours reach; smaller scales would
    // skip ink.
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

void compress_as_jpeg(Raster<float>& shares, int quality) {
    // The luminance table of the standard, scaled by quality as its reference coder scales it.
    constexpr int kTable[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    // Clamped first, since 0 would divide by zero below. Quality 50 gives a scale of 100 and the
    // table as it stands; 75 halves it, so that 16 becomes (16 * 50 + 50) / 100 = 8; 100 brings
    // each step down to 1.
    quality = std::clamp(quality, 1, 100);
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::array<float, 64> steps{};
    for (int i = 0; i < 64; ++i) steps[i] = static_cast<float>(std::clamp((kTable[i] * scale + 50) / 100, 1, 255));
    // Row u holds the cosine wave of frequency u over eight pixels. The factors make the rows
    // orthonormal, which is why the transposed table undoes the transform.
    std::array<float, 64> basis{};  // basis[u * 8 + x]
    for (int u = 0; u < 8; ++u)
        for (int x = 0; x < 8; ++x)
            basis[u * 8 + x] = static_cast<float>((u == 0 ? std::sqrt(0.125) : 0.5) *
                                                  std::cos((2 * x + 1) * u * std::numbers::pi / 16));

    std::array<float, 64> block{}, half{}, coefficients{};
    // Blocks do not overlap, and the repeated edge comes from the block's own pixels, so writing
    // one back in place cannot alter the input of the next.
    for (int top = 0; top < shares.height; top += 8) {
        for (int left = 0; left < shares.width; left += 8) {
            // In grey levels about the middle, as the coder sees them; beyond the picture the edge repeats.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    block[y * 8 + x] =
                        255 * shares.at(std::min(left + x, shares.width - 1), std::min(top + y, shares.height - 1)) -
                        128;
            const auto transform = [&](const std::array<float, 64>& from, std::array<float, 64>& to, bool forward) {
                // Along rows, then along columns; the inverse uses the transposed basis.
                for (int y = 0; y < 8; ++y)
                    for (int u = 0; u < 8; ++u) {
                        float sum = 0;
                        for (int x = 0; x < 8; ++x)
                            sum += from[y * 8 + x] * (forward ? basis[u * 8 + x] : basis[x * 8 + u]);
                        half[y * 8 + u] = sum;
                    }
                for (int v = 0; v < 8; ++v)
                    for (int u = 0; u < 8; ++u) {
                        float sum = 0;
                        for (int y = 0; y < 8; ++y)
                            sum += half[y * 8 + u] * (forward ? basis[v * 8 + y] : basis[y * 8 + v]);
                        to[v * 8 + u] = sum;
                    }
            };
            transform(block, coefficients, true);
            // Detail is lost here: with a step of 16, a coefficient of 37 becomes 32 and one of 7
            // becomes 0.
            for (int i = 0; i < 64; ++i) coefficients[i] = std::round(coefficients[i] / steps[i]) * steps[i];
            transform(coefficients, block, false);
            // The repeated edge is not written back. Shares are left unclamped and can fall below
            // 0 or rise above 1 where edges ring, so code that turns them into bytes has to clamp.
            for (int y = 0; y < 8 && top + y < shares.height; ++y)
                for (int x = 0; x < 8 && left + x < shares.width; ++x)
                    shares.at(left + x, top + y) = (block[y * 8 + x] + 128) / 255;
        }
    }
}

void ink_unevenly(Ink& ink, double grain, double strength, Random& random) {
    // One random value per grain, plus 2 because field_at also reads the next column and row. A
    // width of 100 with a grain of 30 gives 5 columns; the last pixel lies at 3.3 and reads
    // columns 3 and 4. The grain must be above zero.
    Raster<float> field(static_cast<int>(ink.width / grain) + 2, static_cast<int>(ink.height / grain) + 2);
    for (float& value : field.values) value = random.bell();
    const auto field_at = [&](double x, double y) {
        const int left = static_cast<int>(x), top = static_cast<int>(y);
        const auto along = [&](int row) {
            return std::lerp(double(field.at(left, row)), double(field.at(left + 1, row)), x - left);
        };
        return std::lerp(along(top), along(top + 1), y - top);
    };
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (ink.at(x, y) == 0) continue;
            // Multiplying keeps blank paper blank. Solid ink can only get lighter, as the clamp
            // holds it at 255, so strokes thicken through their partly covered edges.
            const double gain = 1 + strength * field_at(x / grain, y / grain);
            ink.at(x, y) = static_cast<std::uint8_t>(std::clamp(ink.at(x, y) * gain, 0.0, 255.0));
        }
    }
}

Ink printed_in_dots(const Ink& ink, const DotHead& head, Random& random) {
    const double radius = head.size * head.pitch / 2;
    // A random start for the grid, so that the same strokes meet the dots differently from call to
    // call.
    const double phase_x = random.between(0, head.pitch), phase_y = random.between(0, head.pitch);
    Ink result(ink.width, ink.height);
    const int reach = static_cast<int>(std::ceil(radius + 0.5));
    // Starts one pitch early because a centre just outside the picture, down to about -0.5, still
    // rounds to its first row or column. The pitch must be above zero for the loops to advance.
    for (double cy = phase_y - head.pitch; cy < ink.height + head.pitch; cy += head.pitch) {
        for (double cx = phase_x - head.pitch; cx < ink.width + head.pitch; cx += head.pitch) {
            const int column = static_cast<int>(std::lround(cx)), row = static_cast<int>(std::lround(cy));
            if (!ink.contains(column, row) || ink.at(column, row) < 128) continue;
            if (random.chance(head.loss)) continue;
            for (int y = row - reach; y <= row + reach; ++y) {
                for (int x = column - reach; x <= column + reach; ++x) {
                    if (!result.contains(x, y)) continue;
                    // The share of the pixel that the disc covers, from its distance to the rim.
                    const double inside = radius + 0.5 - std::hypot(x - cx, y - cy);
                    // A pixel centred on the rim gets half coverage, 127; the value reaches full
                    // half a pixel further in and zero half a pixel further out.
                    const auto coverage = static_cast<std::uint8_t>(255 * std::clamp(inside, 0.0, 1.0));
                    // The larger value wins, so overlapping dots merge without a darker seam.
                    result.at(x, y) = std::max(result.at(x, y), coverage);
                }
            }
        }
    }
    return result;
}

Ink binarise(const Ink& ink, const Wear& wear, Random& random) {
    Raster<float> soft = blurred(ink, wear.blur);
    if (wear.jpeg_quality > 0) compress_as_jpeg(soft, wear.jpeg_quality);
    const auto noise = static_cast<float>(wear.noise), threshold = static_cast<float>(wear.threshold);
    Ink result(ink.width, ink.height);
    for (std::size_t i = 0; i < soft.values.size(); ++i) {
        float excess = soft.values[i] - threshold;
        // Noise matters only near the threshold, so farther pixels are decided without a draw.
        // With noise of 0.05 and a threshold of 0.5, a share of 0.7 is ink at once, as 0.2 exceeds
        // 0.15. Without noise nothing is drawn.
        if (std::abs(excess) < 3 * noise) excess += noise * random.bell();
        result.values[i] = excess >= 0 ? 255 : 0;
    }
    return result;
}

Grey worn_grey(const Ink& ink, const Wear& wear, Random& random) {
    Raster<float> soft = blurred(ink, wear.blur);
    if (wear.jpeg_quality > 0) compress_as_jpeg(soft, wear.jpeg_quality);
    Grey picture(ink.width, ink.height);
    for (std::size_t i = 0; i < soft.values.size(); ++i) {
        const double share = soft.values[i] + wear.noise * random.bell();
        // Turns ink into brightness and rounds: a share of 0 gives 255, 0.5 gives 128 and 1 gives
        // 0.
        picture.values[i] = static_cast<std::uint8_t>(std::clamp(255.5 - 255 * share, 0.0, 255.0));
    }
    return picture;
}

Ink binarise_and_crop(const Ink& ink, const Wear& wear, Random& random) {
    // The margin is the blur's full reach, so spread ink is not cut off before the threshold. It
    // also shifts the JPEG blocks against the ink, since they start at the frame's corner.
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
            // Ink share blends from paper to ink: with the defaults, 0.5 gives 215 - 85 = 130, and
            // the light of 0.85 at the page's middle lowers it to 110.5. Noise is added after the
            // light, so shadows are as noisy as bright parts.
            const double reflected = camera.paper + soft.at(x, y) * (camera.ink - camera.paper);
            const double level = light * reflected + camera.noise * random.bell();
            picture.at(x, y) = static_cast<std::uint8_t>(std::clamp(level + 0.5, 0.0, 255.0));
        }
    }
    return picture;
}

}  // namespace pg::render
