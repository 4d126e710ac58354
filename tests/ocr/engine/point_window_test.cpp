#include "ocr/engine/point_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/phrase_requests.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

// However large the picture, a point request reads no more pixels than the layout lays out at its least number of
// components: the whole of a smaller picture, and a window that holds the point, lies in the picture and is thick
// enough across its lines for several lines of large print.
TEST(PointWindow, HoldsThePointAndNoMorePixelsThanTheLayoutKeepsFewComponentsIn) {
    const struct {
        int width, height;
        Point point;
        bool doubled;
        TextDirection direction;
    } cases[] = {
        {640, 360, {320, 180}, false, TextDirection::Horizontal},      // a camera band
        {1549, 1549, {10, 10}, false, TextDirection::Horizontal},      // just small enough to be read whole
        {1549, 1549, {700, 700}, true, TextDirection::Horizontal},     // ... but not doubled
        {4000, 4000, {2000, 2000}, false, TextDirection::Horizontal},  //
        {8000, 8000, {0, 7999}, false, TextDirection::Horizontal},     // in a corner
        {8000, 8000, {-50, 9000}, true, TextDirection::Horizontal},    // outside, doubled
        {5550, 7863, {1278, 975}, false, TextDirection::Horizontal},   // a page scanned large
        {32767, 120, {30000, 60}, false, TextDirection::Horizontal},   // a long band: all its rows
        {500, 30000, {250, 29000}, false, TextDirection::Horizontal},  // a tall strip, narrower than a window
        {900, 20000, {450, 100}, false, TextDirection::Vertical},      // lines running down
        {20000, 900, {19990, 450}, true, TextDirection::Vertical},     //
        {8000, 8000, {4000, 4000}, false, TextDirection::Either},      //
    };
    for (const auto& [width, height, point, doubled, direction] : cases) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + (doubled ? ", doubled" : ""));
        const std::int64_t most = doubled ? kPointWindowPixels / 4 : kPointWindowPixels;
        const auto window = point_window(width, height, point, doubled, direction);
        if (std::int64_t{width} * height <= most) {
            EXPECT_FALSE(window);
            continue;
        }
        ASSERT_TRUE(window);
        EXPECT_LE(std::int64_t{window->width()} * window->height(), most);
        EXPECT_TRUE(window->left >= 0 && window->top >= 0 && window->right < width && window->bottom < height);
        const Point held{std::clamp(point.x, 0, width - 1), std::clamp(point.y, 0, height - 1)};
        EXPECT_TRUE(held.x >= window->left && held.x <= window->right && held.y >= window->top &&
                    held.y <= window->bottom);
        const int least = doubled ? kLeastWindowThickness / 2 : kLeastWindowThickness;
        if (direction == TextDirection::Horizontal) {
            EXPECT_GE(window->height(), std::min(height, least));
        } else if (direction == TextDirection::Vertical) {
            EXPECT_GE(window->width(), std::min(width, least));
        }
        // Along the lines it takes all the room that is left.
        const int along = direction == TextDirection::Vertical ? window->height() : window->width();
        const int across = direction == TextDirection::Vertical ? window->width() : window->height();
        const int picture_along = direction == TextDirection::Vertical ? height : width;
        EXPECT_TRUE(along == picture_along || std::int64_t{along + 1} * across > most);
    }
}

using Texture = std::function<std::uint8_t(int x, int y, std::mt19937& random)>;

// A word on a strip of paper across a large picture that a texture fills elsewhere: specks of noise, the squares of a
// checkerboard, a grid of dots. Each speck makes nearly a line of the layout, whose passes compare lines with lines, so
// that laid out whole such a picture took seconds to minutes, and so many specks made the layout thin out the smallest
// pieces, the word's letters among them. Read in its window, the word reads as on plain paper, with its box in the
// picture's pixels.
TEST(PointRequest, AWordAmidATextureIsReadInAWindowAroundThePoint) {
    const auto noise = [](int percent, int grain) -> Texture {
        return [=](int x, int y, std::mt19937& random) {
            const std::uint32_t cell =
                static_cast<std::uint32_t>(x / grain) * 7919u + static_cast<std::uint32_t>(y / grain) * 104729u;
            return static_cast<std::uint8_t>(((cell ^ random()) % 100) < static_cast<std::uint32_t>(percent) ? 0 : 255);
        };
    };
    const auto checkerboard = [](int square) -> Texture {
        return [=](int x, int y, std::mt19937&) {
            return static_cast<std::uint8_t>((x / square + y / square) % 2 ? 255 : 0);
        };
    };
    const auto dots = [](int side, int period) -> Texture {
        return [=](int x, int y, std::mt19937&) {
            return static_cast<std::uint8_t>(x % period < side && y % period < side ? 0 : 255);
        };
    };
    const struct {
        const char* name;
        Texture texture;
    } cases[] = {
        {"noise of single pixels", noise(35, 1)},
        {"noise of 6-pixel squares", noise(40, 6)},
        {"checkerboard of 2-pixel squares", checkerboard(2)},
        {"dots of 11 pixels", dots(11, 14)},
        {"dots of 12 pixels", dots(12, 14)},
    };

    const render::Grey word = render::scan(
        test::render_page("harbour", {.typeface = test::Typeface::Serif, .style = {.em = 30}, .margin = 8}));
    constexpr int kWidth = 2400, kHeight = 4800, kStrip = 700;  // rows of paper above and below the word's middle
    const int word_left = (kWidth - word.width) / 2, word_top = (kHeight - word.height) / 2;
    const Point middle{kWidth / 2, kHeight / 2};
    EngineLoader loader(ocr_data_directory());
    for (const auto& [name, texture] : cases) {
        SCOPED_TRACE(name);
        std::mt19937 random(5);
        render::Grey picture(kWidth, kHeight, 255);
        for (int y = 0; y < kHeight; ++y)
            if (std::abs(y - middle.y) > kStrip)
                for (int x = 0; x < kWidth; ++x) picture.at(x, y) = texture(x, y, random);
        for (int y = 0; y < word.height; ++y)
            std::copy_n(word.row(y), word.width, picture.row(word_top + y) + word_left);

        const auto read = OcrRecogPhraseAtPoint(loader, test::grey_dib(picture), {.point = middle}, false,
                                                PointRequest::of(Language::English));
        if (!read) {
            ADD_FAILURE() << read.error().reason;
            continue;
        }
        EXPECT_EQ(to_utf8(read->phrases.front().text), "harbour");
        const LineBox& box = read->first_word;
        EXPECT_TRUE(box.left >= word_left && box.right < word_left + word.width && box.top >= word_top &&
                    box.bottom < word_top + word.height);
    }
}

}  // namespace
}  // namespace pg::ocr
