#include <gtest/gtest.h>

#include "ocr/engine/page/early_region.h"

#include "base/install_paths.h"
#include "ocr/engine/page_request.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

// The box of the ink is found a byte at a time, so the cases put ink at the ends of bytes and of rows, in a row
// whose last byte holds bits beyond the picture's width that are 0, as ink would be.
TEST(EarlyRegion, FindsTheBoxOfAllTheInk) {
    const struct {
        int width, height;
        std::vector<std::pair<int, int>> ink;  // x, and y from the top
        std::optional<LineBox> box;
    } cases[] = {
        {13, 5, {}, std::nullopt},
        {13, 5, {{0, 0}}, LineBox{0, 0, 0, 0}},
        {13, 5, {{12, 4}}, LineBox{12, 4, 12, 4}},
        {13, 5, {{7, 1}, {8, 3}}, LineBox{7, 1, 8, 3}},
        {64, 9, {{63, 2}, {9, 6}, {30, 4}}, LineBox{9, 2, 63, 6}},
        {1, 1, {{0, 0}}, LineBox{0, 0, 0, 0}},
    };
    for (const auto& [width, height, ink, box] : cases) {
        DibImage binary(width, height, 1);
        binary.fill(binary.bounds(), false);
        for (int y = 0; y < height; ++y)
            if (width % 8 != 0) binary.row(y)[width / 8] &= static_cast<std::uint8_t>(0xFF << (8 - width % 8));
        for (const auto& [x, y] : ink) binary.fill({x, height - 1 - y, x, height - 1 - y}, true);
        EXPECT_EQ(ink_box(binary), box) << width << " x " << height << ", " << ink.size() << " inked";
    }
}

// A binarisation begun on a guess is the one that binarising in turn gives; a dropped one is not held, and a request
// cancelled by the time the binarisation is taken is answered as cancelled.
TEST(EarlyRegion, GivesTheRegionsBinarisationOnlyWhenItHolds) {
    std::string text;
    for (int line = 0; line < 4; ++line) text += "An early guess at the region\n";
    const DibImage picture = test::grey_dib(test::photograph(test::render_page(text, 24)));
    const BinarizeOptions options{
        .clip = LineBox{20, 15, picture.width() - 30, picture.height() - 25}, .interpolate = true, .threads = 4};
    const auto in_turn = RequestImage::binarize(picture, options);
    ASSERT_TRUE(in_turn);

    EarlyRegion early(picture, options);
    EXPECT_TRUE(early.guessed(options));
    BinarizeOptions other = options;
    other.interpolate = false;
    EXPECT_FALSE(early.guessed(other));
    other = options;
    other.clip->right -= 1;
    EXPECT_FALSE(early.guessed(other));
    other = options;
    CancelToken request;
    other.cancel = &request;
    EXPECT_TRUE(early.guessed(other));

    EXPECT_FALSE(early.holds());
    early.binarize();
    ASSERT_TRUE(early.holds());
    const auto taken = early.take(nullptr);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->scale, in_turn->scale);
    EXPECT_EQ(taken->origin.x, in_turn->origin.x);
    EXPECT_EQ(taken->origin.y, in_turn->origin.y);
    EXPECT_EQ(taken->binary.width(), in_turn->binary.width());
    EXPECT_TRUE(std::ranges::equal(taken->binary.bits(), in_turn->binary.bits()));
    EXPECT_FALSE(early.holds());

    EarlyRegion dropped(picture, options);
    dropped.drop();
    dropped.binarize();
    EXPECT_FALSE(dropped.holds());

    EarlyRegion cancelled(picture, options);
    cancelled.binarize();
    request.cancel();
    const auto answer = cancelled.take(&request);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code, static_cast<int>(EngineError::Cancelled));
}

// A page whose analysis finds no text, though the binarisation saw ink to guess a region by, fails on four threads as
// it fails on one: the guess is dropped, and nothing of it is answered.
TEST(EarlyRegion, LeavesAPageWithoutTextAsOneThreadDoes) {
    EngineLoader loader(ocr_data_directory());
    for (const std::uint64_t seed : {1, 2, 3}) {
        render::Random random({seed});
        render::Ink specks(640, 400);
        for (int speck = 0; speck < 6; ++speck) {
            const int x = 40 + static_cast<int>(random.below(560)), y = 40 + static_cast<int>(random.below(320));
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx) specks.at(x + dx, y + dy) = 255;
        }
        const DibImage picture = test::grey_dib(render::photograph(specks, {}, random));
        const auto alone = OcrRecogPage(loader, picture, PageRequest::of(Language::English, true), {}, nullptr, 1);
        const auto together = OcrRecogPage(loader, picture, PageRequest::of(Language::English, true), {}, nullptr, 4);
        ASSERT_FALSE(alone) << "seed " << seed;
        ASSERT_FALSE(together) << "seed " << seed;
        EXPECT_EQ(together.error().code, alone.error().code) << "seed " << seed;
    }
}

}  // namespace
}  // namespace pg::ocr
