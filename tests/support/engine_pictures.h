/*
 * Copies rendered pages and drawn patterns into engine images, turning the rows over where pixels
 * are set one by one.
 */
#pragma once

#include <initializer_list>
#include <string_view>

#include "ocr/core/dib_image.h"
#include "tools/render/raster.h"

// Rendered pages as the engine's images. Link ocr_core to use these.
namespace pg::test {

inline ocr::DibImage grey_dib(const render::Grey& picture) {
    ocr::DibImage image(picture.width, picture.height, 8);
    for (int y = 0; y < picture.height; ++y) std::copy_n(picture.row(y), picture.width, image.row_from_top(y));
    return image;
}

inline ocr::DibImage binary_dib(const render::Ink& ink) {
    ocr::DibImage image(ink.width, ink.height, 1);
    // set_ink counts rows from the bottom: in a picture 10 high, row 0 goes to y = 9.
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) image.set_ink(x, ink.height - 1 - y, ink.is_ink(x, y));
    return image;
}

// Rows from the top, with '#' for ink.
inline ocr::DibImage drawn_dib(std::initializer_list<std::string_view> rows) {
    // The first row sets the width, so there must be at least one row and none may be shorter.
    ocr::DibImage image(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()), 1);
    int y = image.height();
    for (const std::string_view row : rows) {
        --y;
        for (int x = 0; x < image.width(); ++x) image.set_ink(x, y, row[x] == '#');
    }
    return image;
}

}  // namespace pg::test
