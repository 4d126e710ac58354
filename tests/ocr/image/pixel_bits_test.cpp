#include "ocr/image/pixel_bits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ocr/image/binarizer.h"
#include "ocr/image/component_filter.h"
#include "ocr/image/edge_analysis.h"
#include "ocr/image/edge_closing.h"
#include "ocr/image/local_mean.h"
#include "ocr/image/region_threshold.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"
#include "tools/render/random.h"

// A picture too large to hold twice is binarised with its edges and ink held as bits, and its local mean found a few
// rows at a time. Each stage must give what the stage on bytes gives.
namespace pg::ocr {
namespace {

PixelBits bits_of(const PixelMask& mask) {
    PixelBits bits(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y) bits.pack_row(y, mask.row(y));
    return bits;
}

bool same_marks(const PixelBits& bits, const PixelMask& mask) {
    if (bits.width() != mask.width() || bits.height() != mask.height()) return false;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (bits.is_marked(x, y) != mask.is_marked(x, y)) return false;
    return true;
}

bool same_runs(const std::vector<InkRun>& one, const std::vector<InkRun>& other) {
    return std::ranges::equal(one, other, [](const InkRun& a, const InkRun& b) {
        return a.row == b.row && a.first == b.first && a.last == b.last;
    });
}

bool same_pixels(const DibImage& one, const DibImage& other) {
    return one.width() == other.width() && one.height() == other.height() &&
           std::ranges::equal(one.bits(), other.bits());
}

// Widths about the 64 pixels of a word and the 8 of a byte, with runs that begin, end and cross at their borders.
TEST(PixelBits, HoldWhatAMaskOfBytesHolds) {
    render::Random random({12});
    for (const int width : {1, 7, 63, 64, 65, 129, 200}) {
        for (const int percent : {3, 50, 97}) {
            PixelMask mask(width, 23);
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < width; ++x) mask.row(y)[x] = random.below(100) < std::uint64_t(percent);
            const PixelBits bits = bits_of(mask);
            ASSERT_TRUE(same_marks(bits, mask)) << width << ", " << percent;
            for (const int threads : {1, 4}) EXPECT_TRUE(same_runs(bits.runs(threads), mask.runs())) << width;
            std::vector<InkRun> appended;
            bits.append_runs(3, 17, appended);
            std::vector<InkRun> expected;
            mask.append_runs(3, 17, expected);
            EXPECT_TRUE(same_runs(appended, expected)) << width;
            EXPECT_TRUE(same_pixels(bits.to_binary(300), mask.to_binary(300))) << width << ", " << percent;
        }

        // Marking runs, whole or by flags, two to a row, marks the pixels that a mask of bytes would; writing them by
        // flags over a mask that is all marked clears the run's other pixels, and no pixel beside the run.
        PixelMask whole_bytes(width, 40), flagged_bytes(width, 40), written_bytes(width, 40);
        PixelBits whole(width, 40), flagged(width, 40), written(width, 40);
        for (int y = 0; y < 40; ++y) {
            written.mark({y, 0, width - 1});
            written_bytes.mark({y, 0, width - 1});
        }
        for (int y = 0; y < 40; ++y) {
            for (int twice = 0; twice < 2; ++twice) {
                const int first = static_cast<int>(random.below(width));
                const InkRun run{y, first, first + static_cast<int>(random.below(width - first))};
                std::vector<std::uint8_t> flags(run.length());
                for (std::uint8_t& flag : flags) flag = static_cast<std::uint8_t>(random.below(2));
                whole.mark(run);
                whole_bytes.mark(run);
                flagged.mark_flagged(run, flags.data(), twice == 1);
                written.write_flagged(run, flags.data(), twice == 1);
                for (int x = run.first; x <= run.last; ++x) {
                    flagged_bytes.row(y)[x] |= flags[x - run.first];
                    written_bytes.row(y)[x] = flags[x - run.first];
                }
            }
        }
        EXPECT_TRUE(same_marks(whole, whole_bytes)) << width;
        EXPECT_TRUE(same_marks(flagged, flagged_bytes)) << width;
        EXPECT_TRUE(same_marks(written, written_bytes)) << width;
    }
}

// Chunks of rows fall anywhere in the strips of the threads, and the mean keeps the grey where its window does not
// reach, down to pictures lower or narrower than the window.
TEST(PixelBits, EdgesOfTheMeanFoundInChunksAreThoseOfTheWholeMean) {
    render::Random random({13});
    for (const auto& [width, height] : {std::pair(9, 7), std::pair(40, 3), std::pair(1, 300), std::pair(2, 300),
                                        std::pair(97, 1100), std::pair(300, 2101), std::pair(61, 4203)}) {
        DibImage grey(width, height, 8);
        for (std::uint8_t& level : grey.bits()) level = static_cast<std::uint8_t>(96 + random.below(64));
        for (int y = height / 3; y < height / 2; ++y) std::fill_n(grey.row(y) + width / 4, width / 2, 20);
        for (const int window : {3, 5, 7}) {
            const DibImage mean = box_mean(grey, window);
            const ContrastStats whole = contrast_stats(grey, mean);
            const PixelMask edges = edge_map(mean, whole.contrast);
            const EdgeStats noise = edge_stats(edges, edges.runs());
            for (const int threads : {1, 4}) {
                const ContrastStats chunked = contrast_of_local_mean(grey, window, threads);
                EXPECT_EQ(chunked.contrast, whole.contrast);
                EXPECT_EQ(chunked.mean_difference, whole.mean_difference);
                EXPECT_EQ(chunked.strong_ratio, whole.strong_ratio);
                EXPECT_EQ(chunked.strong, whole.strong);
                const PixelBits bits = edge_bits(grey, window, whole.contrast, threads);
                EXPECT_TRUE(same_marks(bits, edges)) << width << " x " << height << ", " << window << ", " << threads;
                EXPECT_EQ(edge_stats(bits, threads).isolated, noise.isolated);
                EXPECT_EQ(edge_stats(bits, threads).percent, noise.percent);
            }
        }
    }
}

// Random maps whose regions cross the frame lines, as in the closing's own test, closed and filled either way.
TEST(PixelBits, CloseAndFillAsAMaskOfBytesDoes) {
    render::Random random({14});
    for (int trial = 0; trial < 200; ++trial) {
        const int width = 12 + static_cast<int>(random.below(60)), height = 12 + static_cast<int>(random.below(40));
        const auto percent = 30 + random.below(40);
        PixelMask mask(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) mask.row(y)[x] = random.below(100) < percent;
        PixelBits bits = bits_of(mask);
        // Closed without their runs, bits are labelled as bits.
        PixelBits bits_alone = bits;
        std::vector<InkRun> mask_runs = mask.runs(), bits_runs = bits.runs();
        const bool closed = close_frame_components(mask, 1, &mask_runs);
        EXPECT_EQ(close_frame_components(bits, 1, &bits_runs), closed);
        EXPECT_EQ(close_frame_components(bits_alone, 1 + trial % 4), closed);
        ASSERT_TRUE(same_marks(bits, mask)) << "trial " << trial;
        ASSERT_TRUE(same_marks(bits_alone, mask)) << "trial " << trial;
        ASSERT_TRUE(same_runs(bits_runs, mask_runs)) << "trial " << trial;
        const PictureSize size = trial % 2 ? PictureSize::Band : PictureSize::Page;
        fill_holes(bits, size, 1 + trial % 3);
        EXPECT_TRUE(same_runs(bits.runs(), fill_holes(mask, mask_runs, size))) << "trial " << trial;
        EXPECT_TRUE(same_marks(bits, mask)) << "trial " << trial;
    }
}

// Pages of print, dark on light and light on dark, thresholded and filtered from the same edges either way.
TEST(PixelBits, ThresholdAndFilterAsAMaskOfBytesDoes) {
    // Tall enough for the rows to be shared among four threads in several strips.
    std::string text;
    for (int line = 0; line < 8; ++line) text += "Bits hold the marks of a tall page\n";
    const render::Ink printed = test::render_page(text, 36);
    render::Grey light = test::photograph(printed, {.noise = 6});
    render::Grey dark = light;
    for (std::uint8_t& level : dark.values) level = static_cast<std::uint8_t>(255 - level);
    for (const render::Grey* picture : {&light, &dark}) {
        const DibImage grey = test::grey_dib(*picture);
        const DibImage mean = box_mean(grey, 5);
        const int threshold = contrast_stats(grey, mean).contrast;
        PixelMask mask = edge_map(mean, threshold);
        close_frame_components(mask);
        const std::vector<InkRun> runs = fill_holes(mask, mask.runs(), PictureSize::Page);
        const DibImage smoothed = box_mean(grey, 3);
        for (const int threads : {1, 4}) {
            const Thresholded<PixelMask> from_bytes = threshold_regions(smoothed, mask, runs, BandMode::None, threads);
            const Thresholded<PixelBits> from_bits =
                threshold_regions(smoothed, bits_of(mask), {}, BandMode::None, threads);
            ASSERT_TRUE(same_marks(from_bits.ink, from_bytes.ink)) << threads;
            EXPECT_EQ(from_bits.mean_contrast, from_bytes.mean_contrast);

            const BinarizeOptions options{.threads = threads};
            for (const int least_gradient : {0, 20, 60}) {
                // Filtering erases from the ink that it is given, so each filter takes a copy.
                PixelMask bytes_ink = from_bytes.ink;
                PixelBits bits_ink = from_bits.ink;
                ComponentFilter<PixelMask> bytes_filter(bytes_ink, PictureSize::Page, options);
                ComponentFilter<PixelBits> bits_filter(bits_ink, PictureSize::Page, options);
                EXPECT_EQ(bits_filter.typical_height(), bytes_filter.typical_height());
                const DibImage kept = std::move(bytes_filter).filter_components(smoothed, least_gradient, options);
                EXPECT_TRUE(
                    same_pixels(std::move(bits_filter).filter_components(smoothed, least_gradient, options), kept))
                    << threads << ", " << least_gradient;
                // Without a rescue, what the filter erases it clears from its ink too.
                EXPECT_TRUE(same_pixels(bits_ink.to_binary(smoothed.dpi()), kept)) << threads << ", " << least_gradient;
            }
        }
    }
}

// Whole pictures just too large to hold twice, their grey as it stands or doubled, dark on light and light on dark:
// rows of strokes one and two pixels wide at every column of a word, on a grainy ground. Any number of threads gives
// what one gives, and a cancellation at any moment gives nothing or the whole answer.
TEST(PixelBits, BinariseALargePictureOnAnyThreadsAndStopWhenCancelled) {
    for (const auto& [width, height, doubled] : {std::tuple(4097, 3906, false), std::tuple(2051, 1951, true)}) {
        for (const bool light_on_dark : {false, true}) {
            render::Random random({static_cast<std::uint64_t>(width)});
            DibImage grey(width, height, 8, 300);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const bool ink = y % 23 < 11 && (x % 13 < 2 || y % 23 == 0 || x % 97 == 0);
                    const int level = (ink ? 40 : 220) + static_cast<int>(random.below(9)) - 4;
                    grey.row(y)[x] = static_cast<std::uint8_t>(light_on_dark ? 255 - level : level);
                }
            BinarizeOptions options{.interpolate = doubled};
            const auto alone = OcrBinarize(grey, options);
            ASSERT_TRUE(alone) << width;
            ASSERT_GT(std::int64_t{alone->width()} * alone->height(), 16'000'000);
            options.threads = 3;
            const auto shared = OcrBinarize(grey, options);
            ASSERT_TRUE(shared) << width;
            EXPECT_TRUE(same_pixels(*shared, *alone)) << width << ", " << light_on_dark;
            for (const int after_ms : {10, 60, 120}) {
                CancelToken cancel;
                options.cancel = &cancel;
                std::thread canceller([&cancel, after_ms] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
                    cancel.cancel();
                });
                const auto cancelled = OcrBinarize(grey, options);
                canceller.join();
                if (cancelled)
                    EXPECT_TRUE(same_pixels(*cancelled, *alone)) << width << ", " << after_ms;
                else
                    EXPECT_EQ(cancelled.error(), EngineError::Cancelled) << width << ", " << after_ms;
            }
        }
    }
}

}  // namespace
}  // namespace pg::ocr
