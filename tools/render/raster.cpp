/*
 * Finds, cuts out, combines and saves rectangles of coverage. crop is a stamp onto blank paper, so
 * both share one clipping rule, and scan turns coverage into the brightness that save writes.
 */
#include "tools/render/raster.h"

#include <algorithm>

#include "base/files.h"

namespace pg::render {

Area ink_bounds(const Ink& ink) {
    int left = ink.width, right = -1, top = ink.height, bottom = -1;
    for (int y = 0; y < ink.height; ++y) {
        const std::uint8_t* row = ink.row(y);
        int first = 0, last = ink.width - 1;
        while (first <= last && row[first] == 0) ++first;
        // Blank rows leave the bounds alone. Past this check the row has ink, so the search from
        // the right needs no limit.
        if (first > last) continue;
        while (row[last] == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return bottom < 0 ? Area{} : Area{left, top, right - left + 1, bottom - top + 1};
}

Ink crop(const Ink& ink, const Area& area) {
    Ink part(area.width, area.height);
    // An area starting at (-2, -2) puts the old corner at (2, 2), leaving two pixels of margin.
    stamp(part, ink, -area.x, -area.y);
    return part;
}

void stamp(Ink& page, const Ink& piece, int x, int y) {
    // Clips to the page: at x = -3 the piece's first three columns are skipped. Taking the maximum
    // makes the order of overlapping stamps irrelevant.
    const int first_column = std::max(0, -x), end_column = std::min(piece.width, page.width - x);
    for (int row = std::max(0, -y); row < std::min(piece.height, page.height - y); ++row) {
        const std::uint8_t* from = piece.row(row);
        std::uint8_t* to = page.row(y + row);
        for (int column = first_column; column < end_column; ++column)
            to[x + column] = std::max(to[x + column], from[column]);
    }
}

Grey scan(const Ink& ink) {
    Grey picture(ink.width, ink.height);
    std::ranges::transform(ink.values, picture.values.begin(), [](std::uint8_t coverage) { return 255 - coverage; });
    return picture;
}

Status save(const Grey& picture, const std::filesystem::path& path) {
    // The single newline ends the header; raw bytes follow, row by row.
    const std::string header = "P5 " + std::to_string(picture.width) + ' ' + std::to_string(picture.height) + " 255\n";
    return write_file(path, header + std::string(text_of(picture.values)));
}

}  // namespace pg::render
