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

TEST(BitComponents, AreTheComponentsOfTheRuns) {
    render::Random random({21});
    for (const auto& [width, height, percent] :
         {std::tuple(130, 9, 50), std::tuple(300, 1200, 58), std::tuple(257, 1500, 40), std::tuple(64, 3000, 62)}) {
        PixelBits mask = noise(width, height, percent, random);
        const Labelling expected = label_runs(mask.runs(), Connectivity::Four);
        std::map<std::pair<int, int>, int> by_first_run;  // each component of the runs by its first run
        std::vector<bool> met(expected.components.size());
        std::vector<Found> wanted;
        for (const InkRun& run : expected.runs) {
            if (met[run.component]) continue;
            met[run.component] = true;
            by_first_run[{run.row, run.first}] = run.component;
            wanted.push_back(found(run, expected.components[run.component]));
        }
        std::ranges::sort(wanted);
        for (const int threads : {1, 4}) {
            const BitComponents components(mask, threads);
            std::vector<Found> got;
            for (int i = 0; i < components.size(); ++i) got.push_back(found(components.first_run(i), components[i]));
            std::ranges::sort(got);
            ASSERT_EQ(got, wanted) << width << " x " << height << ", " << threads << " threads";

            // Each run keeps the component it was labelled with: clearing every third leaves the runs of the others.
            std::vector<std::uint8_t> kept(components.size());
            std::vector<std::uint8_t> kept_of_runs(expected.components.size());
            for (int i = 0; i < components.size(); ++i) {
                kept[i] = components[i].pixel_count % 3 != 0;
                kept_of_runs[by_first_run.at({components.first_run(i).row, components.first_run(i).first})] = kept[i];
            }
            PixelBits cleared = mask;
            components.clear_erased(cleared, kept, threads);
            PixelBits wanted_clear = mask;
            for (const InkRun& run : expected.runs)
                if (!kept_of_runs[run.component]) wanted_clear.clear(run);
            for (int y = 0; y < height; ++y)
                ASSERT_TRUE(std::equal(cleared.row(y), cleared.row(y) + cleared.words_per_row(), wanted_clear.row(y)))
                    << "row " << y << ", " << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace pg::ocr
