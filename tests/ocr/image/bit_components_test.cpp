#include "ocr/image/bit_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "tools/render/random.h"

// Components labelled from bits without their runs must be those that labelling the runs finds, whatever their order.
namespace pg::ocr {
namespace {

using Found = std::tuple<int, int, int, int, int, int, int>;  // the first run's row and column, the box, the pixels

Found found(const InkRun& first, const InkComponent& component) {
    return {first.row,           first.first,        component.left,       component.right,
            component.first_row, component.last_row, component.pixel_count};
}

// Components that run into each other across rows, and so across the strips that threads label apart: near the
// density at which marked pixels begin to join across the whole mask, some components cross every strip, and specks
// lie beside them. Tall enough for four strips.
PixelBits noise(int width, int height, std::uint64_t percent, render::Random& random) {
    PixelBits bits(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (random.below(100) < percent) bits.set(x, y);
    return bits;
}

// The components of a labelling, by their first runs, sorted.
std::vector<Found> sorted_components(const Labelling& labelling) {
    std::vector<bool> met(labelling.components.size());
    std::vector<Found> components;
    for (const InkRun& run : labelling.runs) {
        if (met[run.component]) continue;
        met[run.component] = true;
        components.push_back(found(run, labelling.components[run.component]));
    }
    std::ranges::sort(components);
    return components;
}

std::vector<Found> sorted_components(const BitComponents& components) {
    std::vector<Found> sorted;
    for (int i = 0; i < components.size(); ++i) sorted.push_back(found(components.first_run(i), components[i]));
    std::ranges::sort(sorted);
    return sorted;
}

bool same_bits(const PixelBits& one, const PixelBits& other) {
    for (int y = 0; y < one.height(); ++y)
        if (!std::equal(one.row(y), one.row(y) + one.words_per_row(), other.row(y))) return false;
    return true;
}

TEST(BitComponents, AreTheComponentsOfTheRuns) {
    render::Random random({21});
    for (const auto& [width, height, percent] :
         {std::tuple(130, 9, 50), std::tuple(300, 1200, 58), std::tuple(257, 1500, 40), std::tuple(64, 3000, 62)}) {
        const PixelBits mask = noise(width, height, percent, random);
        const Labelling expected = label_runs(mask.runs(), Connectivity::Four);
        std::map<std::pair<int, int>, int> by_first_run;  // each component of the runs by its first run
        std::vector<bool> met(expected.components.size());
        for (const InkRun& run : expected.runs)
            if (!met[run.component]) {
                met[run.component] = true;
                by_first_run[{run.row, run.first}] = run.component;
            }
        for (const int threads : {1, 4}) {
            const BitComponents components(mask, threads);
            ASSERT_EQ(sorted_components(components), sorted_components(expected))
                << width << " x " << height << ", " << threads << " threads";
            const auto expected_of = [&](int component) {
                return by_first_run.at({components.first_run(component).row, components.first_run(component).first});
            };
            // Each marked pixel, looked up from either end of its row, lies in the component of its run.
            for (const InkRun& run : expected.runs)
                for (const int x : {run.first, run.last}) {
                    const int at = components.component_at(mask, x, run.row);
                    ASSERT_GE(at, 0);
                    ASSERT_EQ(expected_of(at), run.component) << x << ", " << run.row;
                }
            for (const InkRun& run : {expected.runs.front(), expected.runs.back()})
                for (const int x : {run.first - 1, run.last + 1})
                    if (x >= 0 && x < width) {
                        EXPECT_EQ(components.component_at(mask, x, run.row), -1);
                    }

            // Each run keeps the component it was labelled with: clearing every third leaves the runs of the others.
            std::vector<std::uint8_t> kept(components.size());
            std::vector<std::uint8_t> kept_of_runs(expected.components.size());
            for (int i = 0; i < components.size(); ++i) {
                kept[i] = components[i].pixel_count % 3 != 0;
                kept_of_runs[expected_of(i)] = kept[i];
            }
            PixelBits cleared = mask;
            components.clear_erased(cleared, kept, threads);
            PixelBits wanted_clear = mask;
            for (const InkRun& run : expected.runs)
                if (!kept_of_runs[run.component]) wanted_clear.clear(run);
            EXPECT_TRUE(same_bits(cleared, wanted_clear)) << width << " x " << height << ", " << threads << " threads";
        }

        // Their runs, found again and held in several lists, are those of the regions of the runs.
        const Regions expected_regions(expected);
        const Regions regions = BitComponents(mask, 4).regions(mask);
        ASSERT_EQ(regions.size(), expected_regions.size());
        for (int i = 0; i < regions.size(); ++i) {
            const int same = by_first_run.at({regions.first_run(i).row, regions.first_run(i).first});
            ASSERT_TRUE(std::ranges::equal(
                regions.runs(i), expected_regions.runs(same),
                [](auto a, auto b) { return a.row == b.row && a.first == b.first && a.last == b.last; }))
                << "region " << i;
            EXPECT_EQ(found(regions.first_run(i), regions[i]),
                      found(expected_regions.first_run(same), expected_regions[same]));
        }
    }
}

// Clear runs, as the holes of a map are found: joined across corners, the first and last of a row perhaps empty where
// the row begins or ends marked. The holes, marked by their components, are those that the runs' components give.
TEST(BitComponents, AreTheComponentsOfTheClearRuns) {
    render::Random random({22});
    for (const auto& [width, height, percent] :
         {std::tuple(70, 8, 45), std::tuple(300, 1200, 45), std::tuple(129, 2500, 70)}) {
        const PixelBits mask = noise(width, height, percent, random);
        const Labelling expected = label_runs(mask.clear_runs(), Connectivity::Eight);
        const auto wanted = [](const InkComponent& area) { return area.first_row > 0 && area.width() < 9; };
        PixelBits filled = mask;
        for (const InkRun& run : expected.runs)
            if (wanted(expected.components[run.component])) filled.mark(run);
        for (const int threads : {1, 4}) {
            const BitComponents components(mask, threads, BitComponents::Runs::Clear, Connectivity::Eight);
            ASSERT_EQ(sorted_components(components), sorted_components(expected))
                << width << " x " << height << ", " << threads << " threads";
            PixelBits marked = mask;
            components.mark_wanted(marked, threads, wanted);
            EXPECT_TRUE(same_bits(marked, filled)) << width << " x " << height << ", " << threads << " threads";
        }
    }
}

// Masks at the edges of the labelling: a run at every pixel, rows wholly marked (whose clear runs at both ends are
// empty) or wholly clear, one pixel wide or one row high, words of 64 pixels just filled or just begun, and strips
// cut unevenly among three threads. Each is labelled as the runs are, and every marked pixel looked up lies in the
// component of its run.
TEST(BitComponents, AreTheComponentsOfTheRunsOfEveryShape) {
    const std::pair<const char*, bool (*)(int, int)> patterns[] = {
        {"checkerboard", [](int x, int y) { return ((x + y) & 1) != 0; }},
        {"squares of two", [](int x, int y) { return (((x >> 1) + (y >> 1)) & 1) != 0; }},
        {"all ink", [](int, int) { return true; }},
        {"all paper", [](int, int) { return false; }},
        {"columns", [](int x, int) { return x % 2 == 0; }},
        {"rows", [](int, int y) { return y % 2 == 0; }},
        {"frame and right edge", [](int x, int y) { return x == 0 || y == 0 || x >= 60; }},
    };
    for (const auto& [name, pattern] : patterns)
        for (const auto& [width, height] : {std::pair(1, 1), std::pair(1, 40000), std::pair(300, 1), std::pair(63, 700),
                                            std::pair(64, 700), std::pair(65, 800), std::pair(129, 1100)}) {
            PixelBits mask(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (pattern(x, y)) mask.set(x, y);
            const Labelling marked = label_runs(mask.runs(), Connectivity::Four);
            const Labelling clear = label_runs(mask.clear_runs(), Connectivity::Eight);
            for (const int threads : {1, 3}) {
                const BitComponents components(mask, threads);
                ASSERT_EQ(sorted_components(components), sorted_components(marked))
                    << name << ", " << width << " x " << height << ", " << threads << " threads";
                const BitComponents areas(mask, threads, BitComponents::Runs::Clear, Connectivity::Eight);
                ASSERT_EQ(sorted_components(areas), sorted_components(clear))
                    << name << ", " << width << " x " << height << ", " << threads << " threads";
                std::map<int, int> of_runs;  // each component found by the component of the runs that it is
                for (const InkRun& run : marked.runs)
                    for (const int x : {run.first, (run.first + run.last) / 2, run.last}) {
                        const int at = components.component_at(mask, x, run.row);
                        ASSERT_GE(at, 0) << name << ", " << x << ", " << run.row;
                        ASSERT_EQ(of_runs.try_emplace(at, run.component).first->second, run.component)
                            << name << ", " << x << ", " << run.row;
                    }
            }
        }
}

}  // namespace
}  // namespace pg::ocr
