#include "ocr/image/edge_analysis.h"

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

}  // namespace
}  // namespace pg::ocr
