#include "ocr/image/pixel_mask.h"

#include <gtest/gtest.h>

#include "tools/render/random.h"

namespace pg::ocr {
namespace {

// The bits of the packed image are those that painting each marked run as ink gives, padding included.
TEST(PixelMask, PacksIntoTheImageThatPaintingItsRunsGives) {
    render::Random random({5});
    for (const int width : {1, 7, 8, 9, 16, 31, 63, 64, 65, 70, 128, 131}) {
        PixelMask mask(width, 5);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < width; ++x) mask.row(y)[x] = random.below(100) < 50;
        DibImage painted(width, mask.height(), 1, 200);
        for (const InkRun& run : mask.runs()) painted.fill({run.first, run.row, run.last, run.row}, true);
        const DibImage packed = mask.to_binary(200);
        EXPECT_TRUE(std::ranges::equal(packed.bits(), painted.bits())) << width;
        EXPECT_EQ(packed.dpi(), 200);
    }
}

// The runs are found 64 pixels at a time where the processor allows: runs that cross from one 64 to the next, or end
// at the row's end, come out whole, as a walk over the pixels one by one finds them.
TEST(PixelMask, FindsRunsAcrossEachSixtyFourPixels) {
    render::Random random({7});
    for (const int width : {1, 63, 64, 65, 127, 128, 129, 200}) {
        PixelMask mask(width, 40);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < width; ++x) mask.row(y)[x] = y % 4 == 0 || random.below(100) < (y % 2 ? 85 : 30);
        std::vector<InkRun> walked;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < width; ++x)
                if (mask.row(y)[x] && (x == 0 || !mask.row(y)[x - 1]))
                    walked.push_back({y, x, x});
                else if (mask.row(y)[x])
                    walked.back().last = x;
        for (const int threads : {1, 4}) {
            const std::vector<InkRun> found = mask.runs(threads);
            ASSERT_EQ(found.size(), walked.size()) << width;
            for (std::size_t i = 0; i < found.size(); ++i)
                EXPECT_TRUE(found[i].row == walked[i].row && found[i].first == walked[i].first &&
                            found[i].last == walked[i].last)
                    << width << " wide, run " << i;
        }
    }
}

// Threads that share the rows of a tall page count each row's runs before they write them, and those of a page of
// ordinary height are read on the calling thread alone: the runs must be those of one thread.
TEST(PixelMask, FindsTheSameRunsOnAnyNumberOfThreads) {
    render::Random random({6});
    for (const auto& [width, height] :
         {std::pair(1, 600), std::pair(9, 600), std::pair(37, 600), std::pair(200, 600), std::pair(37, 2500)}) {
        PixelMask mask(width, height);
        for (int y = 0; y < mask.height(); ++y) {
            bool marked = random.below(2) == 0;
            for (int x = 0; x < width; marked = !marked)
                for (const int end = x + 1 + static_cast<int>(random.below(12)); x < std::min(end, width);)
                    mask.row(y)[x++] = marked;
        }
        const std::vector<InkRun> alone = mask.runs(1);
        const std::vector<InkRun> shared = mask.runs(4);
        ASSERT_EQ(shared.size(), alone.size()) << width;
        for (std::size_t i = 0; i < alone.size(); ++i) {
            EXPECT_EQ(shared[i].row, alone[i].row) << width << " wide, run " << i;
            EXPECT_EQ(shared[i].first, alone[i].first) << width << " wide, run " << i;
            EXPECT_EQ(shared[i].last, alone[i].last) << width << " wide, run " << i;
        }
    }
}

// Each region holds its own runs in the order of the labelling, whether they are copied to their places or, for a
// labelling as large as a tall page's, moved there within their own memory.
TEST(Regions, HoldEachComponentsRunsInTheirOrder) {
    render::Random random({15});
    for (const int height : {40, 2000}) {
        PixelMask mask(1000, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < mask.width(); ++x) mask.row(y)[x] = random.below(100) < 40;
        const Labelling labelling = label_runs(mask.runs(), Connectivity::Four);
        const Regions regions(labelling);
        ASSERT_EQ(regions.size(), static_cast<int>(labelling.components.size()));
        std::vector<std::vector<const InkRun*>> expected(labelling.components.size());
        for (const InkRun& run : labelling.runs) expected[run.component].push_back(&run);
        int differing = 0;
        for (int i = 0; i < regions.size(); ++i) {
            const auto runs = regions.runs(i);
            differing += runs.size() != expected[i].size() ||
                         !std::ranges::equal(runs, expected[i], [](const InkRun& one, const InkRun* other) {
                             return one.row == other->row && one.first == other->first && one.last == other->last;
                         });
        }
        EXPECT_EQ(differing, 0) << height;
        EXPECT_EQ(height > 40, labelling.runs.size() >= (1u << 18)) << "both ways are taken";
    }
}

}  // namespace
}  // namespace pg::ocr
