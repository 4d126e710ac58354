#include "ocr/image/edge_closing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ocr/image/edge_analysis.h"
#include "tools/render/random.h"

namespace pg::ocr {
namespace {

// The long way round: the whole map labelled afresh for each line that is closed.
void close_frame_by_labelling_each_time(PixelMask& edges) {
    struct Line {
        bool is_row;
        int position;
    };
    const auto at = [&](const Line& line, int i) -> std::uint8_t& {
        return line.is_row ? edges.row(line.position)[i] : edges.row(i)[line.position];
    };
    const Line lines[] = {{true, kEdgeMapRim},
                          {false, edges.width() - 1 - kEdgeMapRim},
                          {true, edges.height() - 1 - kEdgeMapRim},
                          {false, kEdgeMapRim}};
    for (const Line& line : lines) {
        int stretches = 0;
        for (int i = 1; i < (line.is_row ? edges.width() : edges.height()); ++i)
            stretches += at(line, i) > at(line, i - 1);
        if (stretches <= 1) continue;
        const Labelling regions = label_runs(edges.runs(), Connectivity::Four);
        std::map<int, std::pair<int, int>> reach;
        for (const InkRun& run : regions.runs) {
            if (line.is_row ? run.row != line.position : run.first > line.position || line.position > run.last)
                continue;
            const auto here = line.is_row ? std::pair(run.first, run.last) : std::pair(run.row, run.row);
            reach.try_emplace(run.component, here).first->second.second = here.second;
        }
        std::map<int, int> spans;
        for (const auto& [region, span] : reach) spans.insert(span);
        int closed_up_to = -1;
        for (const auto& [first, last] : spans) {
            if (first <= closed_up_to) continue;
            for (int i = first; i <= last; ++i) at(line, i) = 1;
            closed_up_to = last;
        }
    }
}

// From the least value on, below the least plus the spread.
struct Drawn {
    int least, spread;
    int from(render::Random& random) const { return least + static_cast<int>(random.below(spread)); }
};

// A map of random size whose pixels are marked at a random density, in per cent.
PixelMask random_map(render::Random& random, Drawn width, Drawn height, Drawn density) {
    PixelMask map(width.from(random), height.from(random));
    const auto percent = static_cast<std::uint64_t>(density.from(random));
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) map.row(y)[x] = random.below(100) < percent;
    return map;
}

// The same runs, in the same order, by their rows and columns.
bool same_runs(const std::vector<InkRun>& one, const std::vector<InkRun>& other) {
    return std::ranges::equal(one, other, [](const InkRun& a, const InkRun& b) {
        return a.row == b.row && a.first == b.first && a.last == b.last;
    });
}

// Regions that cross the frame lines and join one another inside, along the lines, or round a corner, at densities
// where they are many and small or few and winding. The runs handed in are kept as the closed map's.
TEST(FrameClosing, ClosesWhatLabellingTheMapAfreshForEachLineWouldClose) {
    render::Random random({3});
    int changed = 0;
    for (int trial = 0; trial < 400; ++trial) {
        PixelMask edges = random_map(random, {12, 40}, {12, 30}, {35, 30});
        const int width = edges.width(), height = edges.height();
        PixelMask expected = edges;
        const PixelMask before = edges;
        std::vector<InkRun> runs = edges.runs();
        close_frame_components(edges, 1, &runs);
        close_frame_by_labelling_each_time(expected);
        ASSERT_TRUE(same_runs(runs, edges.runs())) << "trial " << trial;
        for (int y = 0; y < height; ++y) {
            ASSERT_TRUE(std::equal(edges.row(y), edges.row(y) + width, expected.row(y)))
                << "trial " << trial << ", row " << y;
            changed += !std::equal(edges.row(y), edges.row(y) + width, before.row(y));
        }
    }
    EXPECT_GT(changed, 100);  // the lines were closed, not only left alone
}

// The runs that filling answers are those that the filled map shows: holes join the marks on either side, at the
// rim and inside, and an area too large to be a hole stays clear.
TEST(HoleFilling, AnswersTheRunsOfTheFilledMap) {
    render::Random random({6});
    int filled = 0;
    for (int trial = 0; trial < 300; ++trial) {
        PixelMask edges = random_map(random, {6, 40}, {6, 30}, {30, 50});
        const std::size_t before = edges.runs().size();
        const std::vector<InkRun> answered =
            fill_holes(edges, edges.runs(), trial % 2 ? PictureSize::Band : PictureSize::Page);
        const std::vector<InkRun> shown = edges.runs();
        ASSERT_TRUE(same_runs(answered, shown)) << "trial " << trial;
        filled += shown.size() < before;
    }
    EXPECT_GT(filled, 50);  // holes were filled, and joined the marks around them
}

// Threads fill the rows in strips: the map and the runs are those of one thread, also where a hole, such as the inside
// of a tall ring, reaches across the rows where the strips meet.
TEST(HoleFilling, FillsAsOneThreadDoesInStrips) {
    render::Random random({8});
    for (int trial = 0; trial < 12; ++trial) {
        PixelMask map = random_map(random, {20, 100}, {300, 700}, {20, 40});
        const int left = 3, right = std::min(map.width() - 4, 18), top = 100, bottom = 260;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                map.row(y)[x] = y == top || y == bottom || x == left || x == right ? 1 : 0;
        PixelMask alone = map;
        const std::vector<InkRun> alone_runs = fill_holes(alone, alone.runs(), PictureSize::Page);
        EXPECT_EQ(alone.row(180)[10], 1) << "trial " << trial;  // the ring's inside is a hole
        for (const int threads : {2, 4, 7}) {
            PixelMask shared = map;
            const std::vector<InkRun> shared_runs = fill_holes(shared, shared.runs(), PictureSize::Page, threads);
            ASSERT_TRUE(same_runs(shared_runs, alone_runs)) << "trial " << trial << ", " << threads;
            for (int y = 0; y < map.height(); ++y)
                ASSERT_TRUE(std::equal(shared.row(y), shared.row(y) + map.width(), alone.row(y)))
                    << "trial " << trial << ", " << threads << ", row " << y;
        }
    }
}

}  // namespace
}  // namespace pg::ocr
