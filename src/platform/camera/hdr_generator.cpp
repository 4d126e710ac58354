/*
 * Aligns a bracket of exposures and relates their brightness before the kernels fuse them.
 * alignmentOffsets turns the middle of each exposure into a map of what is brighter or darker than
 * its own median, then searches from coarse to fine for the shift at which two maps disagree
 * least. hdrImageByImages fits a line from each side exposure to the reference and hands pictures,
 * offsets and lines to generateHDR. The two share no state: offsets reach the second only as its
 * argument.
 */
#include "platform/camera/hdr_generator.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace pg::VXHDRGenerator {
namespace {

constexpr size_t kReference = 1;
constexpr int kGridSide = 10;
constexpr size_t kFewestSamples = 4;
constexpr double kNegligible = 1e-5;

// The place of the n-th of ten points that divide a length evenly, counted from 1.
int gridPosition(int n, int length) {
    // For a length of 110 the points are 10, 20 and so on up to 100; dividing by eleven keeps the
    // last one inside the picture.
    return n * length / (kGridSide + 1);
}

double averageRGBWithColor(QRgb pixel) {
    return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3.0;
}

// The kernels read scan lines directly as QRgb, so an exposure in another format has to be
// converted first.
QImage asExposure(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// One exposure's brightness at the points of a grid.
class Samples {
public:
    // Each new level can move the extremes that weight() measures from, so weights are final only
    // after the last call.
    void add(QRgb pixel) {
        levels_.push_back(averageRGBWithColor(pixel));
        sum_ += levels_.back();
        lowest_ = std::min(lowest_, levels_.back());
        highest_ = std::max(highest_, levels_.back());
    }

    size_t size() const { return levels_.size(); }
    double sum() const { return sum_; }
    double operator[](size_t index) const { return levels_[index]; }
    // Nothing at the ends of the range, where a level may be clipped, and most in its middle.
    double weight(size_t index) const { return std::min(levels_[index] - lowest_, highest_ - levels_[index]); }

private:
    std::vector<double> levels_;
    double sum_ = 0;
    // The extremes start at the opposite ends of the range, so the first level sets both.
    double lowest_ = 255;
    double highest_ = 0;
};

// Weighted least squares for y = a x + b; both sample sets must have the same size. Sums of sw 2,
// sx 30, sy 70, sxx 500 and sxy 1150 give a = 2 and b = 5.
hdr::BrightnessMapping fitLine(const Samples& x, const Samples& y) {
    // Beside a darker exposure it is the reference that clips.
    const bool sideIsDarker = x.sum() < y.sum();
    double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t k = 0; k < x.size(); ++k) {
        const double weight = sideIsDarker ? std::min(x.weight(k), y.weight(k)) : x.weight(k);
        sw += weight;
        sx += weight * x[k];
        sy += weight * y[k];
        sxx += weight * x[k] * x[k];
        sxy += weight * x[k] * y[k];
    }

    // With no weight at all every sum is zero and so is the determinant, so this test also keeps
    // the division by sw from meeting a zero.
    if (const double determinant = sx * sx - sxx * sw; std::abs(determinant) >= kNegligible) {
        const auto a = static_cast<float>((sx * sy - sxy * sw) / determinant);
        const auto b = static_cast<float>((sy - sx * a) / sw);
        if (a >= kNegligible && b >= kNegligible) return {a, b};
    }
    // An exposure of one even level has no weight anywhere and gets the unchanged mapping, a = 1
    // and b = 0.
    if (sxx < kNegligible) return {};
    // The best line through the origin, for when the full fit is unstable or gives a slope or
    // intercept that is not positive. The floor matters because the tone curve divides by a.
    return {static_cast<float>(std::max(sxy / sxx, kNegligible)), 0};
}

// Of the middle quarter of the picture; null for a noisy one.
QImage medianMapOf(const QImage& image) {
    const QRect middle(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2);
    if (middle.isEmpty()) return {};
    const LuminanceInfo luminance = computeMedianLuminance(image, middle);
    return luminance.noisy ? QImage() : hdr::createMapping(asExposure(image), middle, luminance.medianValue);
}

// Steps of 16, 8, 4, 2 and 1 can add up to 31 pixels in each direction. A first step of 0 skips
// the search and leaves the offset at (0, 0).
QPoint searchOffset(const QImage& base, const QImage& map, int firstStep) {
    QPoint offset;
    for (int step = firstStep; step >= 1; step /= 2) {
        const std::array<int, 9> disagreements = hdr::alignmentOffset(base, map, offset, step);
        const auto best = static_cast<int>(std::ranges::min_element(disagreements) - disagreements.begin());
        // Index 5 means column 1 and row 0, one step to the right. Without an answer the offset
        // stays, and the next finer step tries from there.
        if (disagreements[best] != hdr::kNoAnswer) offset += step * QPoint(best % 3 - 1, best / 3 - 1);
    }
    return offset;
}

}  // namespace

LuminanceInfo computeMedianLuminance(const QImage& image, const QRect& rect) {
    constexpr int kFewestDarkSamples = 20;
    std::vector<int> levels;
    for (int row = 1; row <= kGridSide; ++row) {
        for (int column = 1; column <= kGridSide; ++column) {
            const QPoint point(gridPosition(column, rect.width()), gridPosition(row, rect.height()));
            levels.push_back(hdr::luminanceOf(image.pixel(rect.topLeft() + point)));
        }
    }
    std::ranges::sort(levels);
    // The fiftieth of the hundred sorted levels.
    const int median = levels[levels.size() / 2 - 1];
    // Counts levels at least kNoiseLevels below the median, the same limit by which createMapping
    // calls a pixel dark. For a median of 100 that is 96 and less.
    const auto dark = std::ranges::upper_bound(levels, median - hdr::kNoiseLevels) - levels.begin();
    return {median, dark < kFewestDarkSamples};
}

std::vector<QPoint> alignmentOffsets(const std::vector<QImage>& bracket) {
    std::vector<QPoint> offsets(bracket.size());
    if (bracket.size() <= kReference) return offsets;
    const QImage base = medianMapOf(bracket[kReference]);
    if (base.isNull()) return offsets;

    // A hand moves the picture by about this share of its longer side between two exposures.
    constexpr unsigned kShakeDivisor = 150;
    const unsigned longerSide = std::max(bracket[kReference].width(), bracket[kReference].height());
    // A longer side of 4000 gives 26, rounded up to 32, so the search starts at 16 and halves
    // evenly down to 1. Below 300 pixels the first step is 0 and nothing is shifted.
    const auto reach = static_cast<int>(std::bit_ceil(longerSide / kShakeDivisor));
    for (size_t k = 0; k < bracket.size(); ++k) {
        if (k == kReference) continue;
        if (const QImage map = medianMapOf(bracket[k]); !map.isNull()) offsets[k] = searchOffset(base, map, reach / 2);
    }
    return offsets;
}

std::optional<hdr::BrightnessMapping> calculateHdrParam(const QImage& side, const QImage& reference, QPoint offset) {
    Samples x, y;
    // The rows lie in the middle third of the height.
    for (int row = kGridSide; row < 2 * kGridSide; ++row) {
        for (int column = 1; column <= kGridSide; ++column) {
            const QPoint point(gridPosition(column, side.width()), row * side.height() / (3 * kGridSide));
            // A point that the shift pushes outside is dropped from both sets, which keeps them
            // paired.
            if (!side.valid(point + offset) || !reference.valid(point)) continue;
            x.add(side.pixel(point + offset));
            y.add(reference.pixel(point));
        }
    }
    if (x.size() < kFewestSamples) return std::nullopt;
    return fitLine(x, y);
}

QImage hdrImageByImages(const std::vector<QImage>& bracket, std::vector<QPoint> offsets) {
    if (bracket.size() < 3) return bracket.empty() ? QImage() : bracket.back();
    offsets.resize(3);

    const QImage& reference = bracket[kReference];
    const auto dark = calculateHdrParam(bracket[0], reference, offsets[0]);
    const auto bright = calculateHdrParam(bracket[2], reference, offsets[2]);
    if (!dark || !bright) return reference;
    // The order matters: the kernels treat the first source as the darkest and take the shadow
    // gain from the last. The reference keeps the default mapping because the others are mapped to
    // its levels.
    return hdr::generateHDR({{{asExposure(bracket[0]), offsets[0], *dark},
                              {asExposure(reference), {}, {}},
                              {asExposure(bracket[2]), offsets[2], *bright}}});
}

}  // namespace pg::VXHDRGenerator
