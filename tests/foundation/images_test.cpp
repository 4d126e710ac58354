#include "foundation/images.h"

#include <gtest/gtest.h>

#include <numbers>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include "foundation/engine_image.h"
#include "foundation/image_effects.h"

namespace pg::images {
namespace {

template <typename ColorAt>
QImage drawn(QSize size, ColorAt colorAt, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, colorAt(x, y));
    }
    return image;
}

// No two pixels alike, and rows that need padding at every depth.
QImage pattern() {
    return drawn({37, 5}, [](int x, int y) { return qRgb(6 * x, 50 * y, 255 - x); });
}

QRgb grey(int level) {
    return qRgb(level, level, level);
}

TEST(EngineImage, APictureSurvivesTheRoundTripAtEveryDepth) {
    const std::pair<int, QImage> cases[] = {
        {1, drawn({37, 5}, [](int x, int y) { return grey(x % (y + 2) == 0 ? 0 : 255); })},
        {8, drawn({37, 5}, [](int x, int y) { return grey(6 * x + y); })},
        {24, pattern()},
        {32, pattern()},
    };
    for (const auto& [depth, picture] : cases) {
        const ocr::DibImage bitmap = createBitmapPTR(picture, depth);
        EXPECT_EQ(bitmap.bit_count(), depth);
        EXPECT_EQ(imageWithBitmapPTR(bitmap), picture) << depth;
    }
    EXPECT_EQ(QImage::fromData(bmpData(pattern())), pattern());
    EXPECT_EQ(bmpData(pattern()).mid(38, 8), QByteArray(8, '\0')) << "a picture's resolution is not known";
    EXPECT_TRUE(createBitmapPTR(pattern(), 12).empty() && createBitmapPTR({}).empty() &&
                createBitmapPTR({}, 1).empty());
}

// A grey scan goes to black and white as its copy in colour does: ink below the middle level, paper from there up;
// and a picture of one bit a pixel as its copy in colour, whatever its two colours.
TEST(EngineImage, AGreyOrOneBitPictureIsThresholdedAsItsCopyInColourIs) {
    const QImage colour = drawn({256, 2}, [](int x, int y) { return grey(y == 0 ? x : 255 - x); });
    const QImage levels = colour.convertToFormat(QImage::Format_Grayscale8);
    const ocr::DibImage fromGrey = createBitmapPTR(levels, 1), fromColour = createBitmapPTR(colour, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 256; ++x) {
            EXPECT_EQ(fromGrey.is_ink(x, y), fromColour.is_ink(x, y)) << x << ", " << y;
            EXPECT_EQ(fromGrey.is_ink(x, 1 - y), qGray(levels.pixel(x, y)) < 128) << x << ", " << y;
        }
    const QImage checks = drawn({11, 3}, [](int x, int y) { return grey((x + y) % 2 ? 255 : 0); });
    for (const QList<QRgb>& colours :
         {QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}, QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)},
          QList<QRgb>{qRgb(200, 40, 40), qRgb(90, 200, 90)}})
        for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
            QImage oneBit = checks.convertToFormat(format);
            oneBit.setColorTable(colours);
            const ocr::DibImage bits = createBitmapPTR(oneBit, 1);
            const ocr::DibImage inColour = createBitmapPTR(oneBit.convertToFormat(QImage::Format_RGB32), 1);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 11; ++x) EXPECT_EQ(bits.is_ink(x, y), inColour.is_ink(x, y)) << x << ", " << y;
        }
}

TEST(EngineImage, RowsRunBottomUpAndTransparencyBecomesPaper) {
    const QImage picture = drawn(
        {1, 2}, [](int, int y) { return y == 1 ? qRgb(255, 0, 0) : 0; }, QImage::Format_ARGB32);
    EXPECT_EQ(dataOfRGBA(picture).toHex(), "ff0000ff00000000");
    EXPECT_EQ(rgbaData(picture).toHex(), "ff0000ffffffffff");
    EXPECT_EQ(createBitmapPTR(picture, 24).row(0)[2], 255);
    EXPECT_EQ(createBitmapPTR(picture, 24).row(0)[0], 0);
    EXPECT_FALSE(createBitmapPTR(picture, 1).is_ink(0, 1));

    ocr::DibImage bitmap = createBitmapPTR(picture, 32);
    bitmap.row(0)[3] = 0;
    EXPECT_EQ(imageWithBitmapPTR(bitmap).pixel(0, 1), qRgb(255, 0, 0));
}

TEST(Images, EveryRecordedOrientationIsUndone) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("photo.tiff");
    for (int transformation = 0; transformation < 8; ++transformation) {
        {
            QImageWriter writer(path);
            writer.setTransformation(QImageIOHandler::Transformations(transformation));
            ASSERT_TRUE(writer.write(pattern()));
        }
        QImageReader reference(path);
        reference.setAutoTransform(true);
        const Photo photo = loadPhoto(path).value();
        EXPECT_EQ(photo.orientation == Orientation::Up, transformation == 0);
        EXPECT_EQ(imageByAdjustOrientationWithMaxLength(photo, 0), reference.read()) << transformation;
    }
    EXPECT_FALSE(loadPhoto(folder.filePath("missing.png")));
}

TEST(Images, TurnClockwiseAndOnlyEverShrink) {
    const QImage photo = imageWithColor(Qt::red, {400, 300});
    EXPECT_EQ(imageRotatedByDegrees(photo, 0, 100).size(), QSize(100, 75));
    EXPECT_EQ(imageRotatedByDegrees(photo, -90, 100).size(), QSize(75, 100));
    EXPECT_EQ(imageRotatedByDegrees({photo, Orientation::Right}, 90, 100).size(), QSize(100, 75));
    EXPECT_EQ(imageRotatedByDegrees(photo, 360, 1000).constBits(), photo.constBits());
    EXPECT_EQ(imageScalingMaxLength(imageWithColor(Qt::red, {1000, 1}), 10).size(), QSize(10, 1));
    EXPECT_EQ(sizeRotatedByDegrees(photo, 90, QSize(800, 800)), QSize(600, 800));

    EXPECT_EQ(imageRotatedByDegrees(pattern(), 90).pixel(4, 0), pattern().pixel(0, 0));
    EXPECT_EQ(imageRotatedByDegrees({pattern(), Orientation::Right}, -90), pattern());
    EXPECT_EQ(imageRotatedByRadians(photo, -std::numbers::pi / 2).size(), QSize(300, 400));
    EXPECT_EQ(imageRotatedByRadians(pattern(), std::numbers::pi / 2), imageRotatedByDegrees(pattern(), 90));
    const QImage tilted = imageRotatedByDegrees(photo, 30);
    EXPECT_EQ(tilted.size(), photo.size());
    EXPECT_EQ(qAlpha(tilted.pixel(0, 299)), 0);
}

TEST(Images, CropAndStretch) {
    EXPECT_EQ(imageCroppedByRect({pattern(), Orientation::Down}, {-1, -1, 2, 2}), pattern().copy(36, 4, 1, 1));
    EXPECT_TRUE(imageCroppedByRect(pattern(), {37, 0, 5, 5}).isNull());

    const QImage wide = imageExpandedWithFixedCornerCap(pattern(), 2, {100, 50}).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(wide.copy(0, 0, 2, 2), pattern().copy(0, 0, 2, 2));
    EXPECT_EQ(wide.copy(98, 48, 2, 2), pattern().copy(35, 3, 2, 2));
    EXPECT_EQ(wide.pixel(0, 2), pattern().pixel(0, 2));
    EXPECT_EQ(wide.pixel(0, 47), pattern().pixel(0, 2));

    const QImage longer = imageHorzExpanded(pattern(), 2, 3, 100).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(longer.size(), QSize(100, 5));
    EXPECT_EQ(longer.copy(0, 0, 2, 5), pattern().copy(0, 0, 2, 5));
    EXPECT_EQ(longer.copy(97, 0, 3, 5), pattern().copy(34, 0, 3, 5));

    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(pngRepresentation(pattern()), "PNG"));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), pattern());
}

TEST(ImageEffects, BrightnessAndContrastMapLevels) {
    struct Case {
        int brightness, contrast, from, to;
    };
    for (const Case& c : {Case{0, 0, 255, 255},
                          {0, 0, 128, 128},
                          {10, 0, 50, 60},
                          {0, 100, 127, 0},
                          {0, 100, 128, 255},
                          {0, -100, 3, 128}})
        EXPECT_EQ(imageAdjustWithBrightness(imageWithColor(grey(c.from)), c.brightness, c.contrast).pixel(0, 0),
                  grey(c.to));
}

TEST(ImageEffects, BlursSpreadALineEvenlyAndExtendEdges) {
    const QImage line = drawn({31, 3}, [](int x, int) { return grey(x == 15 ? 255 : 0); });
    for (const int side : {-1, 1}) {
        EXPECT_EQ(blurByNumberOfPoints(line, 2).pixel(15 + 2 * side, 0), grey(51));
        EXPECT_EQ(blurByNumberOfPoints(line, 2).pixel(15 + 3 * side, 0), grey(0));
        EXPECT_EQ(gaussianBlur(line).pixel(15 + side, 2), grey(49));
    }
    EXPECT_EQ(blurByNumberOfPoints(line, 0).convertToFormat(line.format()), line);
    EXPECT_EQ(applyBlurWithRadius(line, 0, {}, 1).convertToFormat(line.format()), line);
}

TEST(ImageEffects, FrostDesaturatesUnderItsMaskAndTints) {
    const QImage red = imageWithColor(Qt::red, {2, 1});
    const QImage mask = drawn(
        {2, 1}, [](int x, int) { return qRgba(0, 0, 0, 255 * x); }, QImage::Format_ARGB32);
    const QImage frosted = applyBlurWithRadius(red, 3, {}, 0, mask);
    EXPECT_EQ(frosted.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(frosted.pixel(1, 0), grey(54));
    EXPECT_NEAR(qGreen(applyLightEffect(red).pixel(0, 0)), 77, 1);
    // Without a blur the saturation still changes, and the mask still bounds it; radius 0 and factor 1 change nothing.
    const QImage unblurred = applyBlurWithRadius(red, 0, {}, 0, mask);
    EXPECT_EQ(unblurred.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(unblurred.pixel(1, 0), grey(54));
    EXPECT_EQ(applyBlurWithRadius(red, 0, {}, 0).pixel(0, 0), grey(54));
    EXPECT_EQ(applyBlurWithRadius(red, 0, {}, 1).pixel(1, 0), qRgb(255, 0, 0));

    // Over plain red, whose saturation cannot grow, each preset leaves its tint; the tint's own effect inverts it.
    const struct {
        const char* name;
        QImage effect;
        QRgb colour;
    } presets[] = {
        {"subtle", applySubtleEffect(red), qRgb(255, 77, 77)},
        {"extra light", applyExtraLightEffect(red), qRgb(249, 203, 203)},
        {"dark", applyDarkEffect(red), qRgb(89, 20, 20)},
        {"tint", applyTintEffectWithColor(red, Qt::blue), qRgb(0, 43, 196)},
    };
    for (const auto& [name, effect, colour] : presets) {
        const QRgb pixel = effect.pixel(1, 0);
        EXPECT_NEAR(qRed(pixel), qRed(colour), 2) << name;
        EXPECT_NEAR(qGreen(pixel), qGreen(colour), 2) << name;
        EXPECT_NEAR(qBlue(pixel), qBlue(colour), 2) << name;
    }
}

TEST(ImageEffects, RemoveWhiteAndReflect) {
    const QImage cleared =
        removeWhiteBackgroundColor(drawn({2, 1}, [](int x, int) { return qRgb(250 - x, 255, 255); }));
    EXPECT_EQ(qAlpha(cleared.pixel(0, 0)), 0);
    EXPECT_EQ(cleared.pixel(1, 0), qRgb(249, 255, 255));

    const QImage reflected = imageReflectionByFraction(imageWithColor(Qt::red, {4, 200}), 0.5);
    ASSERT_EQ(reflected.size(), QSize(4, 300));
    EXPECT_EQ(qAlpha(reflected.pixel(0, 199)), 255);
    EXPECT_NEAR(qAlpha(reflected.pixel(0, 200)), 127, 2);
    EXPECT_NEAR(qAlpha(reflected.pixel(0, 299)), 0, 2);
}

TEST(Images, CapInsetsNeedAllFourNumbers) {
    const QTemporaryDir folder;
    QDir(folder.path()).mkdir("plists");
    const auto write_list = [&](const QString& name, const QString& entries) {
        QFile file(folder.filePath("plists/" + name + ".plist"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
                    "</dict></plist>\n")
                       .toUtf8());
    };
    const QString three =
        "<key>CapInsetsLeft</key><integer>4</integer><key>CapInsetsTop</key><integer>6</integer>"
        "<key>CapInsetsBottom</key><integer>8</integer>";
    write_list("Whole", three + "<key>CapInsetsRight</key><integer>5</integer>");
    write_list("NoRight", three);
    const Bundle bundle(folder.path());

    EXPECT_EQ(capInsetsForImageName("Whole", bundle), QMargins(4, 6, 5, 8));
    EXPECT_EQ(capInsetsForImageName("NoRight", bundle), QMargins());
    EXPECT_EQ(capInsetsForImageName("Missing", bundle), QMargins());
}

}  // namespace
}  // namespace pg::images
