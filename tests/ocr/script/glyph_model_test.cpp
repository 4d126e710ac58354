/*
 * Trains a small model on synthetic feature vectors and checks its tables, its measured quality
 * and its matches. Samples scatter about a fixed centre for each shape; one draw fits the model, a
 * second calibrates it and a third measures it, so no sample serves twice. Two further classes
 * have no samples: one borrows prototypes and the other stays untrained.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "tools/render/random.h"
#include "tools/train/glyph_model/calibration.h"

namespace pg::train {
namespace {

using namespace ocr::script;

constexpr int kShapes = 8;
constexpr int kBorrower = kShapes;  // has no samples, and takes the prototypes of the first class
constexpr int kUntrained = kShapes + 1;

GlyphFeatures around(std::uint64_t shape, render::Random& noise) {
    // Seeded by the shape alone, the centre is the same in every draw; only the noise differs
    // between seeds.
    render::Random centre({shape});
    GlyphFeatures features;
    for (std::uint8_t& value : features)
        value = static_cast<std::uint8_t>(centre.between(100, 140) + 10 * noise.bell());
    return features;
}

SampleSet draw(std::uint64_t seed) {
    render::Random noise({seed});
    SampleSet samples{.of_class = std::vector<GlyphSamples>(kShapes + 2)};
    for (int i = 0; i < 400; ++i) {
        for (int shape = 0; shape < kShapes; ++shape) samples.of_class[shape].push_back(around(shape, noise));
        samples.strays.push_back(around(100 + i % 4, noise));
    }
    return samples;
}

std::vector<ClassRecipe> recipes() {
    std::vector<ClassRecipe> all(kShapes + 2, {.most_prototypes = 2});
    all[0].twin_group = 0;
    all[kBorrower] = {.twin_group = 0, .same_as = 0, .handicap = 200};
    return all;
}

ModelTables trained(const char* threads) {
    // The variable belongs to the whole process, so it is unset again before other tests run.
    setenv("POLYGLOSSARIUM_THREADS", threads, 1);
    const ModelTables tables = calibrated_tables(fit_model(draw(1), recipes()), recipes(), draw(2));
    unsetenv("POLYGLOSSARIUM_THREADS");
    return tables;
}

TEST(GlyphModelTraining, GivesTheSameCalibratedModelOnAnyNumberOfThreads) {
    const ModelTables tables = trained("1");
    EXPECT_TRUE(tables.serialize() == trained("3").serialize());

    const ModelSet model(tables);
    const SampleSet unseen = draw(3);
    ModelQuality quality = measure_quality(model, recipes(), unseen);
    EXPECT_EQ(quality.accuracy, 1);
    EXPECT_NEAR(quality.right_median, 1250, 25);
    EXPECT_TRUE(check_bands(quality, {.least_stray_median = 0})) << quality.summary();
    // Halving the median, to about 625, must push it out of its band.
    quality.right_median /= 2;
    EXPECT_THAT(check_bands(quality).error().reason, testing::HasSubstr("too near"));

    const ClassId classes[] = {class_at(kUntrained), class_at(kBorrower), class_at(0)};
    const std::vector<Match> matches = model.match(unseen.of_class[0][0], classes);
    // The untrained class yields no match. The borrower shares the first class's prototypes, so it
    // trails by exactly its handicap of 200, whatever order the classes were passed in.
    ASSERT_EQ(matches.size(), 2U);
    EXPECT_EQ(matches[0].id, class_at(0));
    EXPECT_EQ(matches[1].distance, matches[0].distance + 200);
}

}  // namespace
}  // namespace pg::train
