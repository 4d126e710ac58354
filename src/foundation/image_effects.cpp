#include "foundation/image_effects.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <span>
#include <vector>

#include "foundation/engine_image.h"

namespace pg::images {
namespace {

constexpr int kChannels = 4;
constexpr double kEpsilon = 0x1p-23;
constexpr double kFrostSaturation = 1.8;

template <typename Change>
void changePixels(QImage& image, Change change) {
    for (int y = 0; y < image.height(); ++y) {
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width())) pixel = change(pixel);
    }
}

// Filters each channel down the columns, then along the rows. `filter` is given a line with its edges extended, and
// leaves the result of the window that starts at each place.
template <typename Filter>
QImage filtered(const QImage& source, int windowLength, Filter filter) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    std::vector<int> line;
    const auto filterLines = [&, bits = image.bits()](int count, qsizetype lineStep, int length, qsizetype pixelStep) {
        line.resize(length + windowLength);
        for (int index = 0; index < count * kChannels; ++index) {
            uchar* const first = bits + index / kChannels * lineStep + index % kChannels;
            for (int at = 0; at < std::ssize(line); ++at)
                line[at] = first[std::clamp(at - windowLength / 2, 0, length - 1) * pixelStep];
            filter(line, length);
            for (int at = 0; at < length; ++at) first[at * pixelStep] = static_cast<uchar>(line[at]);
        }
    };
    filterLines(image.width(), kChannels, image.height(), image.bytesPerLine());
    filterLines(image.height(), image.bytesPerLine(), image.width(), kChannels);
    return image;
}

QImage boxBlurred(const QImage& image, int side) {
    return filtered(image, side, [side](std::vector<int>& line, int length) {
        int sum = std::accumulate(line.begin(), line.begin() + side, 0);
        for (int at = 0; at < length; ++at) {
            const int mean = (sum + side / 2) / side;
            sum += line[at + side] - std::exchange(line[at], mean);
        }
    });
}

// Three box blurs of this side come close to a Gaussian, as the SVG standard shows.
QImage gaussianBlurred(const QImage& image, double radius) {
    const int side = static_cast<int>(std::floor(radius * 3 * std::sqrt(2 * std::numbers::pi) / 4 + 0.5)) | 1;
    return boxBlurred(boxBlurred(boxBlurred(image, side), side), side);
}

void saturate(QImage& image, double factor) {
    constexpr int kUnit = 256;
    struct Weights {
        int own;     // of a component in its own result
        int others;  // and in those of the other two
    };
    const auto weights = [factor](double luminance, double rest) {
        return Weights{qRound(kUnit * (luminance + rest * factor)), qRound(kUnit * (luminance - luminance * factor))};
    };
    const Weights red = weights(0.2126, 0.7873);
    const Weights green = weights(0.7152, 0.2848);
    const Weights blue = weights(0.0722, 0.9278);

    changePixels(image, [&](QRgb pixel) {
        const auto mixed = [pixel](int ofRed, int ofGreen, int ofBlue) {
            const int sum = ofRed * qRed(pixel) + ofGreen * qGreen(pixel) + ofBlue * qBlue(pixel);
            return std::clamp((sum + kUnit / 2) / kUnit, 0, qAlpha(pixel));
        };
        return qRgba(mixed(red.own, green.others, blue.others), mixed(red.others, green.own, blue.others),
                     mixed(red.others, green.others, blue.own), qAlpha(pixel));
    });
}

QRectF frameOf(const QImage& image) {
    return {QPointF(), image.deviceIndependentSize()};
}

QColor grey(float white, float alpha) {
    return QColor::fromRgbF(white, white, white, alpha);
}

}  // namespace

QImage imageAdjustWithBrightness(const Photo& photo, int brightness, int contrast) {
    const qint64 steepness = std::clamp(contrast, -100, 100);
    std::array<int, 256> table{};
    for (qint64 level = 0; level < std::ssize(table); ++level) {
        const qint64 lit = brightness + level;
        const qint64 adjusted = steepness > 0 ? (lit * 25500 - 32385 * steepness) / (25500 - 254 * steepness)
                                              : (lit * (25600 + 256 * steepness) - 32640 * steepness) / 25500;
        table[level] = static_cast<int>(std::clamp<qint64>(adjusted, 0, 255));
    }
    QImage image = flattenedOntoWhite(imageRotatedByDegrees(photo, 0));
    changePixels(image,
                 [&](QRgb pixel) { return qRgb(table[qRed(pixel)], table[qGreen(pixel)], table[qBlue(pixel)]); });
    return image;
}

QImage removeWhiteBackgroundColor(const QImage& image) {
    constexpr int kNearlyWhite = 250;
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    changePixels(result, [](QRgb pixel) {
        return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= kNearlyWhite ? qRgba(0, 0, 0, 0) : pixel;
    });
    return result;
}

QImage blurByNumberOfPoints(const QImage& image, int points) {
    return boxBlurred(image, static_cast<int>(image.devicePixelRatio() * 2 * std::max(points, 0) + 1));
}

QImage gaussianBlur(const QImage& image) {
    static constexpr std::array kBinomial{1, 12, 66, 220, 495, 792, 924, 792, 495, 220, 66, 12, 1};
    constexpr int kTotal = 4096;
    return filtered(image, kBinomial.size(), [](std::vector<int>& line, int length) {
        for (int at = 0; at < length; ++at)
            line[at] = std::inner_product(kBinomial.begin(), kBinomial.end(), line.begin() + at, kTotal / 2) / kTotal;
    });
}

QImage imageReflectionByFraction(const QImage& image, double fraction) {
    const QRect band(0, image.height(), image.width(), static_cast<int>(image.height() * fraction));
    if (band.isEmpty()) return {};
    QImage result = imageWithColor(Qt::transparent, {image.width(), image.height() + band.height()});
    QLinearGradient fade(0, band.top(), 0, result.height());
    fade.setStops({{0, grey(0, 0.5F)}, {1, grey(0, 0)}});

    QPainter painter(&result);
    painter.drawImage(image.rect(), image);
    painter.drawImage(image.rect().translated(0, band.top()), image.mirrored());
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(band, fade);
    painter.end();
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

QImage applyBlurWithRadius(const QImage& image, double radius, const QColor& tintColor, double saturationDeltaFactor,
                           const QImage& maskImage) {
    const QRectF frame = frameOf(image);
    if (frame.width() < 1 || frame.height() < 1) {
        qWarning("*** error: invalid size: (%.2f x %.2f). Both dimensions must be >= 1", frame.width(), frame.height());
        return {};
    }
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    const bool blurs = radius > kEpsilon;
    const bool saturates = std::abs(saturationDeltaFactor - 1) > kEpsilon;
    // A change of saturation alone is an effect too, and is drawn like a blurred one.
    if (blurs || saturates) {
        QImage effect = blurs ? gaussianBlurred(image, radius * image.devicePixelRatio())
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (saturates) saturate(effect, saturationDeltaFactor);
        if (!maskImage.isNull()) {
            QPainter masker(&effect);
            masker.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            masker.drawImage(frame, maskImage);
        }
        painter.drawImage(frame, effect);
    }
    if (tintColor.isValid()) painter.fillRect(frame, tintColor);
    painter.end();
    return result;
}

QImage applySubtleEffect(const QImage& image) {
    return applyBlurWithRadius(image, 5, grey(1, 0.3F), kFrostSaturation);
}

QImage applyLightEffect(const QImage& image) {
    return applyBlurWithRadius(image, 30, grey(1, 0.3F), kFrostSaturation);
}

QImage applyExtraLightEffect(const QImage& image) {
    return applyBlurWithRadius(image, 20, grey(0.97F, 0.82F), kFrostSaturation);
}

QImage applyDarkEffect(const QImage& image) {
    return applyBlurWithRadius(image, 20, grey(0.11F, 0.73F), kFrostSaturation);
}

QImage applyTintEffectWithColor(const QImage& image, QColor color) {
    color.setAlphaF(0.6F);
    return applyBlurWithRadius(image, 10, color, -1);
}

}  // namespace pg::images
