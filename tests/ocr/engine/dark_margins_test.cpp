#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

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

// Short lines, for the narrow columns of a magazine.
constexpr std::string_view kNarrowColumn =
    "The committee met on a quiet\n"
    "morning in early spring to\n"
    "weigh the plans for the new\n"
    "library and its garden. Most\n"
    "members asked whether the\n"
    "old reading room could stay\n"
    "as it was, with its windows\n"
    "and shelves, while the rest\n"
    "of the building grew around\n"
    "it. The architect showed a\n"
    "light hall that would join\n"
    "the two wings by the river.";

constexpr std::string_view kHeadline = "The Library by the River";

// A magazine's spread scanned at 300 dpi, or as a phone sends that scan, brought down to a third: a headline, two pages
// of small print in columns, the shade of the fold between them, and on one page a photograph of leaves, whose dark
// specks binarise into pieces as large as the headline's letters. The photograph runs down into the scanner's band
// along the lower edge, which is ragged and shades into the paper.
struct Spread {
    int scale = 1;  // 3 for the scan itself
    bool band = true;
    bool photo = true;
    std::uint64_t leaves = 1;  // which of the photographs
};

// At a third of 300 dpi.
constexpr int kSpreadWidth = 1654, kSpreadHeight = 1169;
constexpr double kSmallPrintEm = 14, kHeadlineEm = 37;
constexpr int kPageMargin = 66, kColumnPitch = 250, kPhotoLeft = kSpreadWidth / 2 + kPageMargin + 2 * kColumnPitch;
constexpr int kSpreadBand = 40;   // pixels deep, at most
constexpr int kBandShading = 12;  // pixels over which the band shades into the paper
constexpr int kFoldShade = 50;    // pixels on each side of the fold
constexpr int kLeafArea = 2500;   // square pixels of the photograph for each leaf
constexpr int kSmallestLeaf = 6;  // pixels across half a leaf, which is one of kLeafSizes
constexpr int kLeafSizes = 20;

// Darkens the picture by `ink`, as print does.
void print_onto(render::Grey& picture, const render::Ink& ink, int left, int top) {
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            picture.at(left + x, top + y) =
                std::min<std::uint8_t>(picture.at(left + x, top + y), grey(240 - ink.at(x, y) * 220 / 255.0));
}

void paint_leaves(render::Grey& picture, const render::Area& area, int scale, render::Random& random) {
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) picture.at(x, y) = grey(kPhotoLevel + 10 * random.bell());
    for (int leaf = 0; leaf < area.width * area.height / (kLeafArea * scale * scale); ++leaf) {
        const int middle_x = area.x + static_cast<int>(random.below(area.width));
        const int middle_y = area.y + static_cast<int>(random.below(area.height));
        const int radius = scale * (kSmallestLeaf + static_cast<int>(random.below(kLeafSizes)));
        for (int y = std::max(area.y, middle_y - radius); y < std::min(area.y + area.height, middle_y + radius); ++y)
            for (int x = std::max(area.x, middle_x - radius); x < std::min(area.x + area.width, middle_x + radius); ++x)
                if (std::hypot(x - middle_x, 1.7 * (y - middle_y)) < radius)
                    picture.at(x, y) = grey(0.35 * picture.at(x, y));
    }
}

void shade_fold(render::Grey& picture, int scale) {
    const int middle = picture.width / 2, shade = scale * kFoldShade;
    for (int y = 0; y < picture.height; ++y)
        for (int x = middle - shade; x < middle + shade; ++x) {
            const double from_fold = std::abs(x - middle) / static_cast<double>(shade);
            picture.at(x, y) = grey(picture.at(x, y) * (0.55 + 0.45 * from_fold * from_fold));
        }
}

void darken_lower_edge(render::Grey& picture, int scale, render::Random& random) {
    const double shading = scale * kBandShading;
    double ragged = 0;
    for (int x = 0; x < picture.width; ++x) {
        ragged = std::clamp(ragged + random.within(1.5 * scale), -8.0 * scale, 0.0);
        const double depth = scale * kSpreadBand + ragged;
        for (int y = picture.height - 1; y >= 0 && picture.height - 1 - y < depth + shading; --y) {
            const double share = std::clamp((depth + shading - (picture.height - 1 - y)) / shading, 0.0, 1.0);
            picture.at(x, y) = grey((1 - share) * picture.at(x, y) + share * (kBandLevel + 6 * random.bell()));
        }
    }
}

// The picture, and the text that it shows in reading order.
std::pair<render::Grey, std::string> spread_of(const Spread& spread) {
    const int scale = spread.scale;
    render::Grey picture(scale * kSpreadWidth, scale * kSpreadHeight, 240);
    std::string text(kHeadline);
    const render::Ink headline = test::render_page(
        kHeadline, {.typeface = test::Typeface::Serif, .style = {.em = scale * kHeadlineEm}, .margin = 0});
    print_onto(picture, headline, scale * kPageMargin, scale * kPageMargin);
    const render::Ink column = test::render_page(kNarrowColumn, {.style = {.em = scale * kSmallPrintEm}, .margin = 0});
    const int column_top = scale * kPageMargin + headline.height + static_cast<int>(scale * kHeadlineEm);
    const int half = kSpreadWidth / 2;
    for (const int left : {kPageMargin, kPageMargin + kColumnPitch, kPageMargin + 2 * kColumnPitch, half + kPageMargin,
                           half + kPageMargin + kColumnPitch}) {
        print_onto(picture, column, scale * left, column_top);
        text += '\n' + std::string(kNarrowColumn);
    }
    render::Random random({29, static_cast<std::uint64_t>(scale), spread.band, spread.photo, spread.leaves});
    if (spread.photo) {
        const int left = scale * kPhotoLeft, top = picture.height / 3;
        paint_leaves(picture, {left, top, picture.width - left, picture.height - top}, scale, random);
    }
    shade_fold(picture, scale);
    if (spread.band) darken_lower_edge(picture, scale, random);
    return {std::move(picture), std::move(text)};
}

std::u16string text_of(const Result<PageResult>& page) {
    std::u16string read;
    if (page)
        for (const PageBlock& block : page->blocks)
            for (const PageLine& line : block.lines) read += (read.empty() ? u"" : u"\n") + text_of(line.chars);
    return read;
}

// The share of the two columns that the page reads right, line after line.
double read_right(EngineLoader& loader, const Scan& scan) {
    const auto page = OcrRecogPage(loader, test::grey_dib(scanned(scan)), PageRequest::of(Language::English));
    const std::u16string column = to_utf16(kColumn);
    return test::accuracy(column + u'\n' + column, text_of(page));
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

// The photograph's pieces string columns of large characters. Counted as one column each, a few of them raised the
// size of the page's print so far that the small print passed for specks, and the spread read as nothing, or as its
// headline alone. Which photographs string enough of them is chance, so several are drawn. A row or two of stray
// signs from the leaves may still come through.
TEST(DarkMargins, ASpreadOfSmallPrintBesideAPhotographIsRead) {
    EngineLoader loader(ocr_data_directory());
    std::vector<Spread> spreads{{.band = false}, {.photo = false}, {.scale = 3}, {.scale = 3, .band = false}};
    for (std::uint64_t leaves = 1; leaves <= 8; ++leaves) spreads.push_back({.leaves = leaves});
    for (const Spread& spread : spreads) {
        const auto [picture, text] = spread_of(spread);
        const auto page = OcrRecogPage(loader, test::grey_dib(picture), PageRequest::of(Language::English));
        EXPECT_GE(test::accuracy(to_utf16(text), text_of(page)), 0.98)
            << "scale " << spread.scale << (spread.band ? ", band" : "")
            << (spread.photo ? ", photograph " + std::to_string(spread.leaves) : "");
    }
}

// A page of columns as a scanner saves it: dark margins along any of its edges at once, each running the picture's
// whole length so that they meet in the corners, and maybe a grey photograph in the first column's place that runs
// out into the margins beside it. Saved in grey, or with one bit a pixel as most page scanners and faxes save it, which
// reaches the engine as a grey picture of black and white alone.
struct ScannedPage {
    int margins[4] = {};  // pixels deep, by Side; 0 for none
    int gap = 100;        // pixels of paper between the print and a margin
    double em = 30;
    test::Typeface typeface = test::Typeface::Serif;
    int columns = 4;
    bool bilevel = true;
    bool photo = false;   // in the first column's place, out into the margins on its left and below
    bool spread = false;  // two pages side by side, with the columns shared between them
};

std::string describe(const ScannedPage& page) {
    std::string text;
    for (const Side side : kSides)
        if (page.margins[static_cast<int>(side)] > 0)
            text += std::string(name_of(side)) + " " + std::to_string(page.margins[static_cast<int>(side)]) + ", ";
    return text + "gap " + std::to_string(page.gap) + ", em " + std::to_string(static_cast<int>(page.em)) + ", " +
           std::to_string(page.columns) + " columns" + (page.bilevel ? ", bilevel" : ", grey") +
           (page.photo ? ", photograph" : "") + (page.spread ? ", spread" : "");
}

// The picture, and the text of its columns in reading order.
std::pair<render::Grey, std::string> scanned_page(const ScannedPage& page) {
    const render::Ink column =
        test::render_page(kNarrowColumn, {.typeface = page.typeface, .style = {.em = page.em}, .margin = 0});
    const int gutter = static_cast<int>(1.5 * page.em), fold = page.spread ? static_cast<int>(4 * page.em) : 0;
    const int print_width = page.columns * column.width + (page.columns - 1) * gutter + fold;
    const auto margin = [&](Side side) { return page.margins[static_cast<int>(side)]; };
    const int left = margin(Side::Left) + page.gap, top = margin(Side::Top) + page.gap;
    const int width = left + print_width + page.gap + margin(Side::Right);
    const int height = top + column.height + page.gap + margin(Side::Bottom);
    render::Grey picture(width, height, 250);
    std::string text;
    for (int c = 0; c < page.columns; ++c) {
        const int x0 = left + c * (column.width + gutter) + (page.spread && 2 * c >= page.columns ? fold : 0);
        if (page.photo && c == 0) continue;
        for (int y = 0; y < column.height; ++y)
            for (int x = 0; x < column.width; ++x) picture.at(x0 + x, top + y) = grey(250 - column.at(x, y));
        text += (text.empty() ? "" : "\n") + std::string(kNarrowColumn);
    }
    render::Random random({31, static_cast<std::uint64_t>(page.gap), static_cast<std::uint64_t>(page.em)});
    if (page.photo) paint_photo(picture, {0, top, left + column.width, height - top}, Photo::Shapes, random);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool dark = x < margin(Side::Left) || width - 1 - x < margin(Side::Right) || y < margin(Side::Top) ||
                              height - 1 - y < margin(Side::Bottom);
            if (dark) picture.at(x, y) = grey(kBandLevel + 6 * random.bell());
        }
    if (page.bilevel)
        for (std::uint8_t& value : picture.values) value = value < 128 ? 0 : 255;
    return {std::move(picture), std::move(text)};
}

double read_right(EngineLoader& loader, const ScannedPage& page) {
    const auto [picture, text] = scanned_page(page);
    if (const char* folder = std::getenv("POLYGLOSSARIUM_SAVE_PICTURES"))
        (void)render::save(picture, std::string(folder) + "/" + describe(page) + ".pgm");
    const auto read = OcrRecogPage(loader, test::grey_dib(picture), PageRequest::of(Language::English));
    return test::accuracy(to_utf16(text), text_of(read));
}

// Two or three margins meet in the corners as one shape round the page, which was taken for a photograph holding all
// the print, and a page of small print alone passed for specks: either way the page read as nothing.
TEST(DarkMargins, APageWithMarginsOnSeveralEdgesIsReadWholeInBlackAndWhiteAndInGrey) {
    EngineLoader loader(ocr_data_directory());
    using enum test::Typeface;
    // By side: left, right, top, bottom.
    const std::vector<ScannedPage> pages{
        {.margins = {0, 60, 0, 300}},
        {.margins = {0, 60, 0, 300}, .gap = 20},
        {.margins = {0, 60, 0, 300}, .gap = 200, .em = 18, .typeface = Sans},
        {.margins = {0, 60, 0, 300}, .photo = true},
        {.margins = {0, 60, 0, 300}, .em = 18, .typeface = Sans, .spread = true},
        {.margins = {0, 0, 0, 300}, .em = 22, .typeface = Sans},
        {.margins = {0, 60, 0, 300}, .em = 20},
        {.margins = {0, 60, 0, 300}, .em = 18},
        {.margins = {0, 60, 0, 300}, .em = 40, .photo = true, .spread = true},
        {.margins = {0, 60, 0, 300}, .em = 44, .typeface = Sans, .spread = true},
        {.margins = {200, 0, 0, 400}, .gap = 40, .em = 18, .typeface = Sans},
        {.margins = {10, 10, 10, 0}, .gap = 20, .em = 26},
        {.margins = {400, 30, 120, 0}, .gap = 60, .em = 20, .typeface = Sans},
        {.margins = {60, 400, 0, 100}, .gap = 150, .em = 28, .photo = true},
        {.margins = {30, 30, 30, 30}, .gap = 80, .em = 24, .columns = 3, .spread = true},
        {.margins = {0, 0, 0, 0}, .em = 18},
        {.margins = {0, 0, 0, 0}, .em = 16, .typeface = Sans, .spread = true},
        {.margins = {0, 0, 0, 300}, .em = 16, .typeface = Sans, .spread = true},
        {.margins = {0, 60, 0, 300}, .em = 16, .typeface = Sans},
        {.margins = {0, 60, 0, 300}, .em = 16, .typeface = Sans, .spread = true},
        {.margins = {200, 0, 100, 250}, .gap = 30, .em = 16, .typeface = Sans},
        {.margins = {200, 0, 100, 250}, .gap = 30, .em = 16, .typeface = Sans, .columns = 3},
        {.margins = {150, 150, 0, 120}, .gap = 50, .em = 17, .typeface = Sans},
    };
    for (const bool bilevel : {true, false})
        for (ScannedPage page : pages) {
            page.bilevel = bilevel;
            EXPECT_GE(read_right(loader, page), 0.99) << describe(page);
        }
}

}  // namespace
}  // namespace pg::ocr
