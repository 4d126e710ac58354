#pragma once

#include <QColor>

#include "foundation/images.h"

// Pixel filters. Each answers a new picture, or a null one for a null input. Lengths are in points, which the
// picture's own pixel ratio turns into pixels.
namespace pg::images {

// Upright and opaque. Brightness runs from -255 to 255; contrast from -100 (all grey) to 100 (two levels).
QImage imageAdjustWithBrightness(const Photo& photo, int brightness, int contrast);

// Makes transparent every pixel whose three components are all at least 250.
QImage removeWhiteBackgroundColor(const QImage& image);

// Averages over the square that reaches `points` in every direction.
QImage blurByNumberOfPoints(const QImage& image, int points);

// A binomial blur over 13 pixels.
QImage gaussianBlur(const QImage& image);

// The picture above its own mirror image, which takes `fraction` of the height and fades from half opaque to nothing.
QImage imageReflectionByFraction(const QImage& image, double fraction);

// Frosted glass: a Gaussian blur with the saturation multiplied, shown where the mask (if any) is opaque, under a tint
// (if valid). Without a blur only the tint shows.
QImage applyBlurWithRadius(const QImage& image, double radius, const QColor& tintColor, double saturationDeltaFactor,
                           const QImage& maskImage = {});

QImage applySubtleEffect(const QImage& image);
QImage applyLightEffect(const QImage& image);
QImage applyExtraLightEffect(const QImage& image);
QImage applyDarkEffect(const QImage& image);
QImage applyTintEffectWithColor(const QImage& image, QColor color);

}  // namespace pg::images
