#include "ocr/controller/grey_pixels.h"

#include <algorithm>

#include "base/vectorised.h"
#include "foundation/engine_image.h"

namespace pg {
namespace {

constexpr unsigned kRedWeight = 5, kGreenWeight = 9, kBlueWeight = 2;
static_assert(kRedWeight + kGreenWeight + kBlueWeight == 16);

PG_VECTORISED void weighRow(const QRgb* __restrict colours, std::uint8_t* __restrict levels, int count) {
    for (int x = 0; x < count; ++x) {
        const QRgb colour = colours[x];
        const unsigned sum =
            kRedWeight * (colour >> 16 & 0xFF) + kGreenWeight * (colour >> 8 & 0xFF) + kBlueWeight * (colour & 0xFF);
        levels[x] = static_cast<std::uint8_t>(sum >> 4);
    }
}

// Rows of opaque 32-bit pixels, in the order of the picture's rows, into the rows of the grey from its top.
void weighRows(const QImage& colour, int top, ocr::DibImage& grey) {
    for (int y = 0; y < colour.height(); ++y)
        weighRow(reinterpret_cast<const QRgb*>(colour.constScanLine(y)), grey.row_from_top(top + y), colour.width());
}

// Any other format goes through Qt's own conversion a few rows at a time, which spares a photo its copies.
void weighStrips(const QImage& image, ocr::DibImage& grey) {
    constexpr int kStripHeight = 8;
    for (int top = 0; top < grey.height(); top += kStripHeight) {
        const int rows = std::min(kStripHeight, grey.height() - top);
        weighRows(images::flattenedOntoWhite(image.copy(0, top, image.width(), rows)), top, grey);
    }
}

}  // namespace

ocr::DibImage greyPixelsOf(const QImage& image) {
    if (image.isNull()) return {};
    ocr::DibImage grey(image.width(), image.height(), 8);
    switch (image.format()) {
        case QImage::Format_Grayscale8:
            for (int y = 0; y < grey.height(); ++y)
                std::copy_n(image.constScanLine(y), grey.width(), grey.row_from_top(y));
            break;
        case QImage::Format_RGB32: weighRows(image, 0, grey); break;
        default: weighStrips(image, grey); break;
    }
    return grey;
}

}  // namespace pg
