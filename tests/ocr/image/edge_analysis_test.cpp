#include "ocr/image/edge_analysis.h"
#include "ocr/image/local_mean.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "tools/render/random.h"

namespace pg::ocr {
namespace {

// The statistics pixel by pixel, as they are defined: over the middle rows, from a twelfth of the width in, a pixel is
// strong when it differs from its local mean by 10 or more, and stands alone when neither its left neighbour nor any
// of the three above it is strong.
ContrastStats contrast_by_hand(const DibImage& grey, const DibImage& mean) {
    const int margin = std::min(grey.height() / 8, 100);
    const int first = std::max(margin, 1);
    const int last = std::min(grey.height() - margin, grey.height() - 1);
    const int left = grey.width() / 12;
    const int right = std::min(grey.width() - left, grey.width() - 1);
    const auto strong = [&](int x, int y) {
        return x >= left && x <= right && std::abs(grey.row(y)[x] - mean.row(y)[x]) >= 10;
    };
    // The row before the first counts as having no strong pixel.
    const auto strong_before = [&](int x, int y) { return y - 1 >= first && strong(x, y - 1); };
    std::array<std::int64_t, 256> levels{};
    std::int64_t difference_sum = 0, count = 0, isolated = 0;
    for (int y = first; y <= last; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!strong(x, y)) continue;
            ++levels[mean.row(y)[x]];
            ++count;
            difference_sum += std::abs(grey.row(y)[x] - mean.row(y)[x]);
            isolated +=
                !strong(x - 1, y) && !strong_before(x - 1, y) && !strong_before(x, y) && !strong_before(x + 1, y);
        }
    }
    std::int64_t total = 0;
    for (int level = 0; level < 256; ++level) total += level * levels[level];
    std::int64_t dark_total = 0, dark_count = 0;
    for (int level = 0; level <= total / (count + 1); ++level) {
        dark_total += level * levels[level];
        dark_count += levels[level];
    }
    return {
        .contrast = static_cast<int>((total - dark_total) / (count + 1 - dark_count) - dark_total / (dark_count + 1)),
        .mean_difference = static_cast<int>(difference_sum / (count + 1)),
        .strong_ratio = static_cast<int>(count / (isolated + 1)),
        .strong = count};
}

// Widths about a multiple of 64 pixels, and beyond it, where the strong pixels are gathered into words; strong pixels
// that stand alone, in pairs and in long stretches; the same on one thread and on several.
TEST(ContrastStats, CountTheStrongPixelsAsTheyAreDefined) {
    render::Random random({11});
    for (const auto& [width, height] : {std::pair(13, 9), std::pair(70, 40), std::pair(76, 31), std::pair(139, 57),
                                        std::pair(140, 57), std::pair(841, 300)}) {
        DibImage grey(width, height, 8);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Flat ground with dark specks, mostly alone, and stretches of noise.
                const bool noisy = (x / 9 + y / 4) % 5 == 0;
                const int level = noisy ? 40 + static_cast<int>(random.below(200)) : 200;
                grey.row(y)[x] = static_cast<std::uint8_t>(level - (random.below(20) == 0 ? 120 : 0));
            }
        }
        const DibImage mean = box_mean(grey, 5);
        const ContrastStats expected = contrast_by_hand(grey, mean);
        ASSERT_GT(expected.strong, 0);
        for (const int threads : {1, 3}) {
            const ContrastStats found = contrast_stats(grey, mean, threads);
            EXPECT_EQ(found.strong, expected.strong) << width << " x " << height;
            EXPECT_EQ(found.contrast, expected.contrast) << width << " x " << height;
            EXPECT_EQ(found.mean_difference, expected.mean_difference) << width << " x " << height;
            EXPECT_EQ(found.strong_ratio, expected.strong_ratio) << width << " x " << height;
        }
    }
}

// A pixel of the edge map is marked when the gradients of the 3 x 3 square around it sum to the threshold or more; a
// pixel's gradient is the difference of its neighbours across, left and right, and up and down.
PixelMask edges_by_hand(const DibImage& mean, int threshold) {
    const auto level = [&](int x, int y) { return static_cast<int>(mean.row(y)[x]); };
    const auto gradient = [&](int x, int y) {
        return std::abs(level(x + 1, y) - level(x - 1, y)) + std::abs(level(x, y + 1) - level(x, y - 1));
    };
    PixelMask edges(mean.width(), mean.height());
    for (int y = kEdgeMapRim; y < mean.height() - 2; ++y) {
        for (int x = kEdgeMapRim; x < mean.width() - kEdgeMapRim; ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) sum += gradient(x + dx, y + dy);
            edges.row(y)[x] = sum >= threshold;
        }
    }
    return edges;
}

// Widths about the sixteen and thirty-two pixels that are marked at a time; the steepest gradients, whose sums need
// all of 16 bits; on one thread and on several.
TEST(EdgeMap, MarksWhatTheGradientsSumTo) {
    render::Random random({13});
    for (const auto& [width, height] : {std::pair(5, 6), std::pair(20, 9), std::pair(36, 11), std::pair(37, 30),
                                        std::pair(53, 12), std::pair(301, 40)}) {
        DibImage mean(width, height, 8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mean.row(y)[x] = static_cast<std::uint8_t>((x + y) % 2 ? random.below(256) : (x / 5) % 2 ? 255 : 0);
        for (const int threshold : {1, 600, 4000}) {
            const PixelMask expected = edges_by_hand(mean, threshold);
            for (const int threads : {1, 3}) {
                const PixelMask found = edge_map(mean, threshold, threads);
                int differing = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) differing += found.row(y)[x] != expected.row(y)[x];
                EXPECT_EQ(differing, 0) << width << " x " << height << " from " << threshold;
            }
        }
    }
}

// The edge statistics pixel by pixel: over the middle rows, and the columns from the rim to four short of the right
// border, the marked pixels, and those whose left neighbour and three neighbours in the row before are clear.
EdgeStats edge_stats_by_hand(const PixelMask& edges) {
    const int margin = std::min(edges.height() / 8, 100);
    const int first = std::max(margin, 1);
    const int last = std::min(edges.height() - margin, edges.height() - 1);
    const int left = kEdgeMapRim;
    const int right = edges.width() - 3 * kEdgeMapRim + left - 1;
    const auto marked = [&](int x, int y) { return x >= 0 && x < edges.width() && edges.row(y)[x] != 0; };
    std::int64_t count = 0;
    int isolated = 0;
    for (int y = first; y <= last; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!marked(x, y)) continue;
            ++count;
            isolated += !marked(x - 1, y) && !marked(x - 1, y - 1) && !marked(x, y - 1) && !marked(x + 1, y - 1);
        }
    }
    const int columns = edges.width() - 2 * kEdgeMapRim;
    return {.isolated = isolated,
            .percent = static_cast<int>(100 * count / (std::int64_t{last - first + 1} * columns))};
}

// Marks at every density, up to the border and over the columns that are not counted, on one thread and on several.
TEST(EdgeStats, CountTheMarksAsTheyAreDefined) {
    render::Random random({12});
    for (const auto& [width, height] : {std::pair(9, 12), std::pair(64, 40), std::pair(131, 77), std::pair(300, 250)}) {
        for (const int density : {3, 30, 70, 97}) {
            PixelMask edges(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    edges.row(y)[x] = random.below(100) < static_cast<std::uint64_t>(density);
            const EdgeStats expected = edge_stats_by_hand(edges);
            for (const int threads : {1, 3}) {
                const EdgeStats found = edge_stats(edges, edges.runs(), threads);
                EXPECT_EQ(found.isolated, expected.isolated) << width << " x " << height << " at " << density << "%";
                EXPECT_EQ(found.percent, expected.percent) << width << " x " << height << " at " << density << "%";
            }
        }
    }
}

}  // namespace
}  // namespace pg::ocr
