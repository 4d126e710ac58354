#pragma once

#include <QImage>

#include "ocr/core/dib_image.h"

// Between Qt's pictures and the engine's. The pixels are taken as stored, so a photo is made upright first.
namespace pg::images {

// The opaque picture that a sheet of paper would show through the transparent parts.
QImage flattenedOntoWhite(const QImage& image);

// The picture, flattened onto white, at 1 bit (the darker half of the greys is ink), 8 bits (grey), 24 or 32 bits.
// Empty for any other depth and for a null picture.
ocr::DibImage createBitmapPTR(const QImage& image, int bitCount = 24);

// Null for an empty bitmap.
QImage imageWithBitmapPTR(const ocr::DibImage& bitmap);

// The picture as a 24-bit BMP file.
QByteArray bmpData(const QImage& image);

// Red, green, blue and alpha for each pixel, the colours premultiplied by alpha, the bottom row first.
QByteArray dataOfRGBA(const QImage& image);
// Red, green, blue and a byte that carries nothing (255) for each pixel of the flattened picture, the bottom row
// first: the rows of a 32-bit bitmap.
QByteArray rgbaData(const QImage& image);

}  // namespace pg::images
