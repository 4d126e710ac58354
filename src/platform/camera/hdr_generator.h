#pragma once

#include <optional>
#include <vector>

#include "platform/camera/hdr_kernels.h"

namespace pg {

struct LuminanceInfo {
    int medianValue = 127;
    bool noisy = true;  // too little is clearly darker than the median to align the picture by
};

// Makes one picture of a bracket: exposures of one size, darkest first, of which the second is the reference. Every
// pixel is visited, so this is for a worker.
namespace VXHDRGenerator {

// Where the reference's top left pixel is found in each exposure. One that is too even to align stays at (0, 0).
std::vector<QPoint> alignmentOffsets(const std::vector<QImage>& bracket);

// The first three exposures fused; a missing offset is (0, 0). The answer is the reference alone when there are only
// two or their brightness cannot be related, the only exposure of one, and null for none.
QImage hdrImageByImages(const std::vector<QImage>& bracket, std::vector<QPoint> offsets = {});

// A straight line fitted through a hundred pairs of pixels; nothing when the pictures share too few.
std::optional<hdr::BrightnessMapping> calculateHdrParam(const QImage& side, const QImage& reference, QPoint offset);

// From a hundred pixels of the rectangle, which must lie inside the picture.
LuminanceInfo computeMedianLuminance(const QImage& image, const QRect& rect);

}  // namespace VXHDRGenerator
}  // namespace pg
