#include <gtest/gtest.h>

#include "ocr/core/image_ops.h"
#include "ocr/image/binarizer.h"
#include "ocr/image/edge_analysis.h"
#include "ocr/image/local_mean.h"
#include "ocr/image/region_threshold.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"
#include "tools/render/random.h"
#include "tools/render/raster.h"

namespace pg::ocr {
namespace {

bool same_pixels(const DibImage& one, const DibImage& other) {
    return one.width() == other.width() && one.height() == other.height() &&
           std::ranges::equal(one.bits(), other.bits());
}

bool same_marks(const PixelMask& one, const PixelMask& other) {
    for (int y = 0; y < one.height(); ++y)
        if (!std::equal(one.row(y), one.row(y) + one.width(), other.row(y))) return false;
    return true;
}

// Rows shared among threads must give what one thread gives, whichever strip a row falls in and whatever the sizes.
TEST(SharedSweeps, GiveWhatOneThreadGives) {
    render::Random random({4});
    for (const auto& [width, height] :
         {std::pair(40, 130), std::pair(97, 1100), std::pair(300, 2101), std::pair(61, 4203)}) {
        DibImage grey(width, height, 8);
        for (std::uint8_t& level : grey.bits()) level = static_cast<std::uint8_t>(96 + random.below(64));
        for (int y = height / 3; y < height / 2; ++y) std::fill_n(grey.row(y) + width / 4, width / 2, 20);
        for (const int threads : {2, 3, 4, 7}) {
            for (const int window : {3, 5, 7}) {
                const DibImage mean = box_mean(grey, window);
                EXPECT_TRUE(same_pixels(box_mean(grey, window, threads), mean)) << window << ", " << threads;
                const ContrastStats alone = contrast_stats(grey, mean);
                const ContrastStats shared = contrast_stats(grey, mean, threads);
                EXPECT_EQ(shared.contrast, alone.contrast);
                EXPECT_EQ(shared.mean_difference, alone.mean_difference);
                EXPECT_EQ(shared.strong_ratio, alone.strong_ratio);
                EXPECT_EQ(shared.strong, alone.strong);
                const PixelMask edges = edge_map(mean, alone.contrast);
                EXPECT_TRUE(same_marks(edge_map(mean, alone.contrast, threads), edges));
                const std::vector<InkRun> runs = edges.runs();
                std::vector<InkRun> found_with_map{{1, 2, 3}};  // replaced
                EXPECT_TRUE(same_marks(edge_map(mean, alone.contrast, threads, found_with_map), edges));
                EXPECT_TRUE(std::ranges::equal(found_with_map, runs,
                                               [](const InkRun& one, const InkRun& other) {
                                                   return one.row == other.row && one.first == other.first &&
                                                          one.last == other.last;
                                               }))
                    << window << ", " << threads;
                EXPECT_EQ(edge_stats(edges, runs, threads).isolated, edge_stats(edges, runs).isolated);
                EXPECT_EQ(edge_stats(edges, runs, threads).percent, edge_stats(edges, runs).percent);
            }
            EXPECT_TRUE(same_pixels(upscale2x(grey, threads), upscale2x(grey)));
        }
    }
}

// A map as large as a tall page at twice its size gets its runs another way when it is shared: the same runs, in
// the same order, as one thread finds while marking it.
TEST(SharedSweeps, FindTheRunsOfALargeMapAsOneThreadDoes) {
    render::Random random({8});
    const int width = 1000, height = static_cast<int>(kRunsCountedFirst / width) + 7;
    DibImage grey(width, height, 8);
    for (int y = 0; y < height; y += 61) {
        std::uint8_t* row = grey.row(y);
        for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(random.below(256));
    }
    for (int y = 5; y + 40 < height; y += 97)
        for (int x = 11 + y % 13; x + 20 < width; x += 37) std::fill_n(grey.row(y + x % 29) + x, 9 + x % 7, 15);
    const DibImage mean = box_mean(grey, 3, 4);
    const int threshold = contrast_stats(grey, mean, 4).contrast;
    std::vector<InkRun> alone;
    const PixelMask edges = edge_map(mean, threshold, 1, alone);
    ASSERT_GT(alone.size(), 10'000u);
    std::vector<InkRun> shared{{1, 2, 3}};  // replaced
    EXPECT_TRUE(same_marks(edge_map(mean, threshold, 4, shared), edges));
    EXPECT_TRUE(std::ranges::equal(shared, alone, [](const InkRun& one, const InkRun& other) {
        return one.row == other.row && one.first == other.first && one.last == other.last;
    }));
}

// The mean is made without a first copy of the grey, so what the window does not reach (the rows and columns of its
// rim, a row's padding, a picture lower than the window) must still be the grey's own.
TEST(SharedSweeps, KeepTheGreyWhereTheWindowDoesNotReach) {
    render::Random random({6});
    for (const auto& [width, height] : {std::pair(97, 1100), std::pair(10, 2), std::pair(10, 5)}) {
        DibImage grey(width, height, 8);
        for (std::uint8_t& level : grey.bits()) level = static_cast<std::uint8_t>(random.below(256));
        for (const int threads : {1, 4}) {
            for (const int window : {3, 7}) {
                const DibImage mean = box_mean(grey, window, threads);
                const int half = window / 2;
                ASSERT_EQ(mean.bits().size(), grey.bits().size());
                int differing = 0;
                for (int y = 0; y < height; ++y) {
                    const bool middle_row = y >= half && y < height - half;
                    for (std::size_t x = 0; x < grey.stride(); ++x) {
                        const bool reached = middle_row && x >= std::size_t(half) && x < std::size_t(width - half);
                        differing += !reached && mean.row(y)[x] != grey.row(y)[x];
                    }
                }
                EXPECT_EQ(differing, 0) << width << " x " << height << ", " << window << ", " << threads;
            }
        }
    }
}

// The runs of a mask, and the pixels of its regions, shared among threads: here one region covers most of the picture,
// as the ground of a page may, and many small ones the rest, so that the runs of one region are shared as well.
TEST(SharedSweeps, ThresholdRegionsAsOneThreadDoes) {
    render::Random random({9});
    for (const auto& [width, height] : {std::pair(60, 140), std::pair(301, 4203)}) {
        DibImage grey(width, height, 8);
        for (std::uint8_t& level : grey.bits()) level = static_cast<std::uint8_t>(40 + random.below(180));
        PixelMask edges(width, height);
        for (int y = kEdgeMapRim; y < height - kEdgeMapRim; ++y)
            for (int x = kEdgeMapRim; x < width - kEdgeMapRim; ++x)
                if (y < height / 2 ? x % 7 != 0 || y % 5 != 0 : (x / 3 + y / 3) % 2 == 0 && x % 3 != 0)
                    edges.row(y)[x] = 1;
        const std::vector<InkRun> runs = edges.runs();
        const Thresholded alone = threshold_regions(grey, edges, runs, BandMode::None);
        for (const int threads : {2, 3, 4, 7}) {
            const std::vector<InkRun> shared_runs = edges.runs(threads);
            EXPECT_TRUE(std::ranges::equal(shared_runs, runs, [](const InkRun& one, const InkRun& other) {
                return one.row == other.row && one.first == other.first && one.last == other.last;
            })) << threads;
            const Thresholded shared = threshold_regions(grey, edges, shared_runs, BandMode::None, threads);
            EXPECT_TRUE(same_marks(shared.ink, alone.ink)) << width << ", " << threads;
            EXPECT_EQ(shared.mean_contrast, alone.mean_contrast) << width << ", " << threads;
        }
    }
}

// The grey is smoothed on one thread while the edges are filled on another, by a window that the noise of the page
// chooses, or by the local mean already found when that window is the same; so pages of several kinds are binarised.
TEST(SharedSweeps, BinariseAPageAsOneThreadDoes) {
    std::string text;
    for (int line = 0; line < 12; ++line) text += "Shared rows read the same in any strip\n";
    const render::Ink printed = test::render_page(text, 30);
    const std::vector<std::pair<const char*, render::Grey>> pages = {
        {"scan", render::scan(printed)},
        {"photograph", test::photograph(printed)},
        {"faint", test::photograph(printed, {.paper = 170, .ink = 120, .noise = 4})},
        {"noisy", test::photograph(printed, {.blur = 0.5, .noise = 30})},
        {"grainy", test::photograph(printed, {.paper = 240, .ink = 10, .shade = 0.1, .blur = 1.2, .noise = 12})},
    };
    for (const auto& [kind, picture] : pages) {
        const DibImage page = test::grey_dib(picture);
        for (const bool doubled : {false, true}) {
            const auto alone = OcrBinarize(page, {.interpolate = doubled});
            const auto shared = OcrBinarize(page, {.interpolate = doubled, .threads = 4});
            ASSERT_TRUE(alone && shared) << kind;
            EXPECT_TRUE(same_pixels(*shared, *alone)) << kind << ", " << doubled;
        }
    }
}

}  // namespace
}  // namespace pg::ocr
