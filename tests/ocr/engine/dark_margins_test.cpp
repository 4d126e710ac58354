#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "tests/support/edit_distance.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"
#include "tools/render/random.h"

namespace pg::ocr {
namespace {

constexpr std::string_view kColumn =
    "The committee met on a quiet morning in early spring\n"
    "to weigh the plans for the new library and its garden.\n"
    "Several members asked whether the old reading room\n"
    "could be kept as it was, with its tall windows and\n"
    "wooden shelves, while the rest of the building grew\n"
    "around it. The architect showed drawings of a light\n"
    "hall that would join the two wings along the river.";

enum class Side { Left, Right, Top, Bottom };

constexpr Side kSides[] = {Side::Left, Side::Right, Side::Top, Side::Bottom};

const char* name_of(Side side) {
    constexpr const char* kNames[] = {"left", "right", "top", "bottom"};
    return kNames[static_cast<int>(side)];
}

bool is_across(Side side) {
    return side == Side::Left || side == Side::Right;
}

enum class Photo { None, Noise, Shapes };

// A scan of two columns of print: the scanner's dark band along one edge of the picture, and maybe a grey photograph
// beside the print, which runs to the picture's edges and so touches the band.
struct Scan {
    Side band_side = Side::Bottom;
    int band = 0;  // pixels wide
    Photo photo = Photo::None;
    Side photo_side = Side::Left;
};

constexpr double kEm = 28;
constexpr int kPaper = 60;        // around the print
constexpr int kPhotoSide = 600;   // pixels across the photograph, from the print towards its edge of the picture
constexpr int kBandLevel = 20;    // of the scanner's lid, with some noise
constexpr int kPhotoLevel = 150;  // of the photograph's ground

std::uint8_t grey(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Noise is a grey drawn anew for each pixel; shapes are flat squares and discs of any grey on a grey ground.
void paint_photo(render::Grey& picture, const render::Area& area, Photo photo, render::Random& random) {
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            picture.at(x, y) = grey(photo == Photo::Noise ? random.between(30, 230) : kPhotoLevel + 10 * random.bell());
    if (photo != Photo::Shapes) return;
    for (int shape = 0; shape < 14; ++shape) {
        const int middle_x = area.x + static_cast<int>(random.below(area.width));
        const int middle_y = area.y + static_cast<int>(random.below(area.height));
        const int radius = 20 + static_cast<int>(random.below(std::min(area.width, area.height) / 4));
        const std::uint8_t level = grey(static_cast<double>(random.below(200)));
        const bool round = shape % 2 == 1;
        for (int y = std::max(area.y, middle_y - radius); y < std::min(area.y + area.height, middle_y + radius); ++y)
            for (int x = std::max(area.x, middle_x - radius); x < std::min(area.x + area.width, middle_x + radius); ++x)
                if (!round || std::hypot(x - middle_x, y - middle_y) < radius) picture.at(x, y) = level;
    }
}

// Pixels that a strip along `side` puts before the print, across and down.
std::pair<int, int> before_print(Side side, int size) {
    return {side == Side::Left ? size : 0, side == Side::Top ? size : 0};
}

render::Grey scanned(const Scan& scan) {
    const render::Ink column = test::render_page(kColumn, {.style = {.em = kEm}, .margin = 0});
    const int gutter = static_cast<int>(2 * kEm), photo = scan.photo == Photo::None ? 0 : kPhotoSide;
    int width = 2 * kPaper + 2 * column.width + gutter, height = 2 * kPaper + column.height;
    (is_across(scan.photo_side) ? width : height) += photo;
    (is_across(scan.band_side) ? width : height) += scan.band;
    const auto [band_x, band_y] = before_print(scan.band_side, scan.band);
    const auto [photo_x, photo_y] = before_print(scan.photo_side, photo);
    render::Grey picture(width, height, 255);
    for (int c = 0; c < 2; ++c)
        for (int y = 0; y < column.height; ++y)
            for (int x = 0; x < column.width; ++x)
                picture.at(band_x + photo_x + kPaper + c * (column.width + gutter) + x, band_y + photo_y + kPaper + y) =
                    grey(255 - column.at(x, y));

    render::Random random({17, static_cast<std::uint64_t>(scan.band_side), static_cast<std::uint64_t>(scan.band),
                           static_cast<std::uint64_t>(scan.photo), static_cast<std::uint64_t>(scan.photo_side)});
    if (photo > 0) {
        render::Area area =
            is_across(scan.photo_side) ? render::Area{0, 0, photo, height} : render::Area{0, 0, width, photo};
        const int band_beyond = scan.band_side == scan.photo_side ? scan.band : 0;
        if (scan.photo_side == Side::Left) area.x = band_x;
        if (scan.photo_side == Side::Right) area.x = width - photo - band_beyond;
        if (scan.photo_side == Side::Top) area.y = band_y;
        if (scan.photo_side == Side::Bottom) area.y = height - photo - band_beyond;
        paint_photo(picture, area, scan.photo, random);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int depth = scan.band_side == Side::Left    ? x
                              : scan.band_side == Side::Right ? width - 1 - x
                              : scan.band_side == Side::Top   ? y
                                                              : height - 1 - y;
            if (depth < scan.band) picture.at(x, y) = grey(kBandLevel + 6 * random.bell());
        }
    return picture;
}

// The share of the two columns that the page reads right, line after line.
double read_right(EngineLoader& loader, const Scan& scan) {
    const auto page = OcrRecogPage(loader, test::grey_dib(scanned(scan)), PageRequest::of(Language::English));
    std::u16string read;
    if (page)
        for (const PageBlock& block : page->blocks)
            for (const PageLine& line : block.lines) read += (read.empty() ? u"" : u"\n") + text_of(line.chars);
    const std::u16string column = to_utf16(kColumn);
    return test::accuracy(column + u'\n' + column, read);
}

// The scanner's band is paper to the binariser, and no line of the page may go with it.
TEST(DarkMargins, LeaveThePageWholeOnEverySideAtEveryWidth) {
    EngineLoader loader(ocr_data_directory());
    for (const Side side : kSides)
        for (const int band : {10, 30, 60, 120, 200})
            EXPECT_GE(read_right(loader, {.band_side = side, .band = band}), 0.99)
                << name_of(side) << ", " << band << " px";
}

// A grey photograph binarises into specks that chance strings into lines, which read as rows of stray signs before or
// after the text. They are left out, wherever the photograph and the band lie.
TEST(DarkMargins, APhotographThatTouchesOneIsNotReadAsSigns) {
    EngineLoader loader(ocr_data_directory());
    for (const Photo photo : {Photo::Noise, Photo::Shapes})
        for (const Side side : kSides)
            for (const Side photo_side : {side, kSides[(static_cast<int>(side) + 1) % 4]}) {
                const Scan scan{.band_side = side, .band = 100, .photo = photo, .photo_side = photo_side};
                EXPECT_GE(read_right(loader, scan), 0.99) << (photo == Photo::Noise ? "noise" : "shapes") << " at the "
                                                          << name_of(photo_side) << ", band at the " << name_of(side);
            }
}

}  // namespace
}  // namespace pg::ocr
