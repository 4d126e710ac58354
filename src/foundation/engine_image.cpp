#include "foundation/engine_image.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "base/bytes.h"

namespace pg::images {
namespace {

// The format whose rows are those of the engine's bitmaps, byte for byte.
QImage::Format formatOfDepth(int bitCount) {
    switch (bitCount) {
        case 8: return QImage::Format_Grayscale8;
        case 16: return QImage::Format_RGB555;
        case 24: return QImage::Format_BGR888;
        case 32: return QImage::Format_RGBX8888;
        default: return QImage::Format_Invalid;
    }
}

// The pictures made here come from the screen or the camera and have no known resolution; the engine's own
// builders record theirs.
constexpr int kUnknownResolution = 0;

ocr::DibImage thresholded(const QImage& picture) {
    constexpr int kDarkestPaper = 128;
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ocr::DibImage bitmap(grey.width(), grey.height(), 1, kUnknownResolution);
    // Eight pixels a byte, the first in its highest bit, which is clear for ink; the padding past the last stays paper.
    const int width = grey.width(), height = grey.height();
    for (int y = 0; y < height; ++y) {
        const uchar* levels = grey.constScanLine(height - 1 - y);
        std::uint8_t* bits = bitmap.row(y);
        for (int x = 0; x < width; x += 8) {
            std::uint8_t byte = 0xFF;
            for (int bit = 0; bit < 8 && x + bit < width; ++bit)
                byte &= static_cast<std::uint8_t>(~((levels[x + bit] < kDarkestPaper ? 0x80 : 0) >> bit));
            bits[x / 8] = byte;
        }
    }
    return bitmap;
}

// A picture of one bit a pixel, without transparency, goes pixel by pixel as its two colours do, each judged once as
// a picture of that colour alone would be; nothing is copied in colour.
ocr::DibImage thresholdedByColours(const QImage& picture) {
    std::array<bool, 2> inkOf{};
    for (int index = 0; index < 2; ++index) {
        QImage one(1, 1, QImage::Format_RGB32);
        one.setPixel(0, 0, index < picture.colorCount() ? picture.color(index) : qRgb(0, 0, 0));
        inkOf[static_cast<std::size_t>(index)] = thresholded(one).is_ink(0, 0);
    }
    ocr::DibImage bitmap(picture.width(), picture.height(), 1, kUnknownResolution);
    const bool lowBitFirst = picture.format() == QImage::Format_MonoLSB;
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        const uchar* indexes = picture.constScanLine(height - 1 - y);
        std::uint8_t* bits = bitmap.row(y);
        for (int x = 0; x < width; x += 8) {
            std::uint8_t byte = 0xFF;
            for (int bit = 0; bit < 8 && x + bit < width; ++bit) {
                const int shift = lowBitFirst ? bit : 7 - bit;
                const bool ink = inkOf[static_cast<std::size_t>((indexes[(x + bit) / 8] >> shift) & 1)];
                byte &= static_cast<std::uint8_t>(~((ink ? 0x80 : 0) >> bit));
            }
            bits[x / 8] = byte;
        }
    }
    return bitmap;
}

QImage imageOfPalettedBitmap(const ocr::DibImage& bitmap) {
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_Indexed8);
    if (image.isNull()) return image;
    QList<QRgb> colors;
    for (const ocr::RgbQuad& color : bitmap.palette()) colors << qRgb(color.red, color.green, color.blue);
    image.setColorTable(colors);

    const int depth = bitmap.bit_count();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* packed = bitmap.row_from_top(y);
        uchar* indexes = image.scanLine(y);
        for (int x = 0, bit = 0; x < image.width(); ++x, bit += depth)
            indexes[x] = (packed[bit / 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
    }
    return image;
}

QByteArray asByteArray(ByteView bytes) {
    return QByteArrayView(bytes).toByteArray();
}

}  // namespace

QImage flattenedOntoWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(flat.rect(), image);
    flat.setDevicePixelRatio(image.devicePixelRatio());
    return flat;
}

ocr::DibImage createBitmapPTR(const QImage& image, int bitCount) {
    // A grey picture has nothing to flatten, and a copy of a large scan in colour would be four times its size.
    if (bitCount == 1) {
        const bool oneBit = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
        if (oneBit && !image.hasAlphaChannel()) return thresholdedByColours(image);
        return thresholded(image.format() == QImage::Format_Grayscale8 ? image : flattenedOntoWhite(image));
    }
    if (bitCount != 8 && bitCount != 24 && bitCount != 32) return {};
    const QImage rows = flattenedOntoWhite(image).convertToFormat(formatOfDepth(bitCount));
    ocr::DibImage bitmap(rows.width(), rows.height(), bitCount, kUnknownResolution);
    for (int y = 0; y < bitmap.height(); ++y)
        std::copy_n(rows.constScanLine(y), rows.width() * (bitCount / 8), bitmap.row_from_top(y));
    return bitmap;
}

QImage imageWithBitmapPTR(const ocr::DibImage& bitmap) {
    if (bitmap.empty()) return {};
    if (!bitmap.is_colour()) return imageOfPalettedBitmap(bitmap).convertToFormat(QImage::Format_RGB32);
    // Read as having no alpha at all: the fourth byte of the engine's pixels may hold anything.
    const QImage bottomUp(bitmap.row(0), bitmap.width(), bitmap.height(), static_cast<qsizetype>(bitmap.stride()),
                          formatOfDepth(bitmap.bit_count()));
    return bottomUp.convertToFormat(QImage::Format_RGB888).mirrored().convertToFormat(QImage::Format_RGB32);
}

QByteArray bmpData(const QImage& image) {
    return asByteArray(createBitmapPTR(image, 24).bmp_data());
}

QByteArray dataOfRGBA(const QImage& image) {
    const QImage bottomUp = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied).mirrored();
    QByteArray bytes;
    bytes.reserve(qsizetype{bottomUp.width()} * bottomUp.height() * 4);
    for (int y = 0; y < bottomUp.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(bottomUp.constScanLine(y)), qsizetype{bottomUp.width()} * 4);
    return bytes;
}

QByteArray rgbaData(const QImage& image) {
    return asByteArray(createBitmapPTR(image, 32).bits());
}

}  // namespace pg::images
