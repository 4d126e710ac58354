#include "platform/camera/hdr_kernels.h"

#include <algorithm>

namespace pg::hdr {
namespace {

constexpr float kWhite = 255;
constexpr int kClippedLevel = 250;
constexpr float kMostShadowGain = 2;

using Components = std::array<float, 3>;

const QRgb* rowOf(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

float mapped(int level, BrightnessMapping mapping) {
    return mapping.a * static_cast<float>(level) + mapping.b;
}

// Middle levels are trusted most and clipped ones not at all, and an exposure counts for less the more it is amplified.
// A trace of weight always remains for the darkest exposure in highlights, and for the others in shadows.
float weightOf(QRgb pixel, BrightnessMapping mapping, bool darkest) {
    constexpr float kTrace = 0.001F;
    const int level = luminanceOf(pixel);
    if (level >= kClippedLevel) return darkest ? kTrace : kTrace * kTrace;
    const float amplification = std::max(mapping.a, 1 / kMostShadowGain);
    return (static_cast<float>(std::min(level, kClippedLevel - level)) + kTrace) / (amplification * amplification);
}

// The light at a pixel in the reference's levels, which go on beyond white here.
Components lightAt(const std::array<Source, 3>& sources, QPoint point) {
    Components sum{};
    float weights = 0;
    for (const Source& source : sources) {
        const QPoint shifted = point + source.offset;
        if (!source.image.valid(shifted)) continue;
        const QRgb pixel = rowOf(source.image, shifted.y())[shifted.x()];
        const float weight = weightOf(pixel, source.mapping, &source == &sources.front());
        sum[0] += weight * mapped(qRed(pixel), source.mapping);
        sum[1] += weight * mapped(qGreen(pixel), source.mapping);
        sum[2] += weight * mapped(qBlue(pixel), source.mapping);
        weights += weight;
    }
    if (weights > 0) {
        for (float& component : sum) component /= weights;
    }
    return sum;
}

int brightestLevelOf(const QImage& image) {
    int brightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = rowOf(image, y);
        for (int x = 0; x < image.width(); ++x) brightest = std::max(brightest, luminanceOf(row[x]));
    }
    return brightest;
}

// Shows shadows as the brightest exposure has them, and bends so that the scene's brightest light just reaches white.
// For three equal exposures it changes nothing.
class ToneCurve {
public:
    explicit ToneCurve(const std::array<Source, 3>& sources)
        : gain_(std::clamp(1 / sources.back().mapping.a, 1.0F, kMostShadowGain)),
          peak_(gain_ *
                std::max(1.0F, mapped(brightestLevelOf(sources.front().image), sources.front().mapping) / kWhite)) {}

    int operator()(float level) const {
        const float light = gain_ * level / kWhite;
        return std::clamp(qRound(kWhite * light * (1 + light / (peak_ * peak_)) / (1 + light)), 0, 255);
    }

private:
    float gain_;
    float peak_;
};

}  // namespace

int luminanceOf(QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
}

QImage generateHDR(const std::array<Source, 3>& sources) {
    const ToneCurve tone(sources);
    QImage result(sources[1].image.size(), QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const auto [red, green, blue] = lightAt(sources, {x, y});
            row[x] = qRgb(tone(red), tone(green), tone(blue));
        }
    }
    return result;
}

QImage createMapping(const QImage& exposure, const QRect& window, int median) {
    QImage map(window.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < map.height(); ++y) {
        const QRgb* pixels = rowOf(exposure, window.top() + y) + window.left();
        uchar* classes = map.scanLine(y);
        for (int x = 0; x < map.width(); ++x) {
            const int above = luminanceOf(pixels[x]) - median;
            classes[x] = std::abs(above) < kNoiseLevels ? kUndecided : above > 0 ? 255 : 0;
        }
    }
    return map;
}

std::array<int, 9> alignmentOffset(const QImage& base, const QImage& compare, QPoint offset, int step) {
    // Every shift is judged on the same points, or one that leaves the map would win by having fewer.
    const QRect judged = base.rect() & compare.rect().adjusted(step, step, -step, -step).translated(-offset);

    std::array<int, 9> disagreements{};
    bool compared = false;
    for (int shift = 0; shift < std::ssize(disagreements); ++shift) {
        const QPoint moved = offset + step * QPoint(shift % 3 - 1, shift / 3 - 1);
        for (int y = judged.top(); y < judged.top() + judged.height(); y += step) {
            const uchar* baseRow = base.constScanLine(y);
            const uchar* compareRow = compare.constScanLine(y + moved.y());
            for (int x = judged.left(); x < judged.left() + judged.width(); x += step) {
                if (baseRow[x] == kUndecided || compareRow[x + moved.x()] == kUndecided) continue;
                compared = true;
                disagreements[shift] += baseRow[x] != compareRow[x + moved.x()];
            }
        }
    }
    if (!compared) disagreements.fill(kNoAnswer);
    return disagreements;
}

}  // namespace pg::hdr
