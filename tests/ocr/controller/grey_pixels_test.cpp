/*
 * Holds greyPixelsOf to a slower conversion that goes through 32-bit colour, over noise in several
 * formats and sizes, and then to known grey levels. The second check does not lean on the slower
 * conversion, so it also catches an error that both might share.
 */
#include "ocr/controller/grey_pixels.h"

#include <gmock/gmock.h>

#include <QPainter>
#include <random>

#include "foundation/engine_image.h"
#include "ocr/core/image_ops.h"

namespace pg {
namespace {

// The long way round: the whole picture as 32-bit engine pixels, then their grey.
ocr::DibImage greyByWayOfColour(const QImage& image) {
    const ocr::DibImage colour = images::createBitmapPTR(image, 32);
    return ocr::crop_to_grey(colour, colour.bounds());
}

QImage noise(int width, int height, QImage::Format format) {
    // Seeding by the size makes a failure repeatable and gives every format the same colours to
    // convert: 5 x 8 is seeded with 163.
    std::mt19937 random(width * 31 + height);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, static_cast<QRgb>(random()));
    return image.convertToFormat(format);
}

TEST(GreyPixels, EqualTheGreyOfTheColourPixelsInEveryFormat) {
    const QImage::Format formats[] = {QImage::Format_Grayscale8,  QImage::Format_RGB32,
                                      QImage::Format_ARGB32,      QImage::Format_RGB888,
                                      QImage::Format_Indexed8,    QImage::Format_Mono,
                                      QImage::Format_Grayscale16, QImage::Format_ARGB32_Premultiplied};
    // Widths that leave each padding of a row; heights that are and are not whole strips.
    for (const QImage::Format format : formats) {
        for (const QSize size : {QSize(1, 1), QSize(5, 8), QSize(83, 17), QSize(64, 3)}) {
            const QImage image = noise(size.width(), size.height(), format);
            const ocr::DibImage grey = greyPixelsOf(image);
            const ocr::DibImage expected = greyByWayOfColour(image);
            // The sizes come first and stop the test, since bytes of differently sized pictures
            // are not worth comparing.
            ASSERT_EQ(grey.width(), expected.width()) << format;
            ASSERT_EQ(grey.height(), expected.height()) << format;
            EXPECT_TRUE(std::ranges::equal(grey.bits(), expected.bits()))
                << "format " << format << ", " << size.width() << " x " << size.height();
        }
    }
}

TEST(GreyPixels, KeepTheLevelsOfAGreyPictureAndSkipNothing) {
    QImage image(256, 2, QImage::Format_Grayscale8);
    // Row 0 rises from 0 to 255 and row 1 falls, so rows taken in the wrong order would show.
    for (int x = 0; x < 256; ++x) image.scanLine(0)[x] = image.scanLine(1)[255 - x] = static_cast<uchar>(x);
    // As RGB32 each pixel has three equal channels, and their grey must still be the exact level.
    for (const QImage& picture : {image, image.convertToFormat(QImage::Format_RGB32)}) {
        const ocr::DibImage grey = greyPixelsOf(picture);
        for (int x = 0; x < 256; ++x) {
            EXPECT_EQ(grey.row_from_top(0)[x], x);
            EXPECT_EQ(grey.row_from_top(1)[x], 255 - x);
        }
    }
    // A null picture gives an empty bitmap.
    EXPECT_TRUE(greyPixelsOf(QImage()).empty());
}

}  // namespace
}  // namespace pg
