/*
 * Finds the directions that lead from features to a model's dimensions, and applies them in
 * integers. learn_directions() first gets a wide discriminant space, projects the samples of the
 * common glyphs into it, lets learn_metric() mix its directions, and multiplies the two matrices
 * so that one step leads from features to the result. Projection holds such a matrix as
 * fixed-point weights, with an offset for each row that centres the values.
 */
#include "tools/train/cjk/projection.h"

#include <algorithm>
#include <cmath>

#include "tools/train/cjk/kernels.h"
#include "tools/train/cjk/metric_learning.h"
#include "tools/train/common/lda.h"
#include "tools/train/common/parallel.h"

namespace pg::train::cjk {
namespace {

constexpr double kMinorShare = 0.1;  // of the weight, for kana, letters and marks
constexpr double kShrinkage = 0.05;
constexpr std::size_t kScatterSamples = 40;

// Features are divided by these before the analysis, so that the shrinkage weighs on all kinds alike.
float usual_range(int feature) {
    return feature < 64 ? 4.0F : feature < 128 ? 2.0F : 1.0F;
}

Matrix discriminant_space(std::span<const Glyph> glyphs, const SampleSets& samples) {
    const auto minors = static_cast<double>(std::ranges::count_if(glyphs, &Glyph::is_minor));
    const auto majors = static_cast<double>(std::ranges::count(glyphs, Group::FirstLevel, &Glyph::group));
    const Scatter scatter = measure_scatter(kFeatureCount, glyphs.size(), [&](std::size_t i) {
        // Together the minor glyphs weigh a tenth of the first level, however many they are: with
        // 4000 majors and 200 minors each weighs 2.
        ClassSamples chosen{Matrix(kFeatureCount), glyphs[i].is_minor() ? kMinorShare * majors / minors : 1};
        const std::size_t count = glyphs[i].is_common() ? std::min(kScatterSamples, samples[i].size()) : 0;
        for (std::size_t k = 0; k < count; ++k) {
            // Spreads the picks evenly over the list: 40 out of 100 samples are numbers 0, 2, 5, 7
            // and so on.
            chosen.samples.add_row(samples[i][k * samples[i].size() / count].features);
            for (int j = 0; j < kFeatureCount; ++j) chosen.samples[k][j] /= usual_range(j);
        }
        return chosen;
    });
    Matrix directions = discriminant_directions(scatter, kWideDimensions, kShrinkage);
    // The directions were found for divided features. Dividing the weights in turn lets them take
    // the raw ones.
    for (std::size_t d = 0; d < directions.rows(); ++d)
        for (int j = 0; j < kFeatureCount; ++j) directions[d][j] /= usual_range(j);
    return directions;
}

std::vector<float> average_features(std::span<const Glyph> glyphs, const SampleSets& samples) {
    std::vector<float> average(kFeatureCount);
    float count = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (!glyphs[i].is_common() || samples[i].empty()) continue;
        // One sample a glyph, so that none counts for more than another. Its number moves with the
        // glyph's, so the picks do not all come from the same place in the lists.
        for (int j = 0; j < kFeatureCount; ++j) average[j] += samples[i][i % samples[i].size()].features[j];
        ++count;
    }
    for (float& value : average) value /= count;
    return average;
}

}  // namespace

Projection::Projection(const Matrix& directions, std::span<const float> origin, int shift) : shift_(shift) {
    const auto unit = static_cast<float>(1 << shift);
    for (std::size_t d = 0; d < directions.rows(); ++d) {
        double at_origin = 0;
        for (int j = 0; j < kFeatureCount; ++j) {
            weights_.push_back(
                static_cast<std::int16_t>(std::clamp(std::round(directions[d][j] * unit), -32767.0F, 32767.0F)));
            // Uses the weight as rounded and cut, not the exact one, so that the origin itself
            // still lands close to zero.
            at_origin += weights_.back() * double{origin[j]};
        }
        offsets_.push_back(static_cast<std::int32_t>(std::lround(at_origin / unit)));
    }
}

void Projection::apply(const Features& features, std::span<std::int16_t> projected) const {
    std::array<std::int16_t, kFeatureCount> wide;
    std::ranges::copy(features, wide.begin());
    for (int d = 0; d < dimensions(); ++d) {
        // The offset is in units after the shift: a sum of 1000 at shift 7 gives 7, and an offset
        // of 3 leaves 4. Values too large for 16 bits stop at the limit instead of wrapping round.
        const int value = (dot(weights().subspan(d * kFeatureCount, kFeatureCount), wide) >> shift_) - offsets_[d];
        projected[d] = static_cast<std::int16_t>(std::clamp(value, INT16_MIN, INT16_MAX));
    }
}

LearntDirections learn_directions(const ClassLayout& layout, std::span<const Glyph> glyphs, const SampleSets& samples) {
    const std::vector<float> origin = average_features(glyphs, samples);
    Matrix wide = discriminant_space(glyphs, samples);
    // A deviation becomes 512 steps, so rounding to integers loses little and 16 bits still reach
    // about 64 deviations either way.
    for (float& weight : wide.values()) weight *= kWideUnit;
    const Projection to_wide(wide, origin, 7);

    std::vector<std::vector<WideSample>> wide_samples(glyphs.size());
    parallel_for("", glyphs.size(), [&](std::size_t i) {
        // The others keep an empty list, which the metric learner passes over.
        if (!glyphs[i].is_common()) return;
        for (const Sample& sample : samples[i]) {
            wide_samples[i].push_back({.shape = sample.shape, .family = sample.family});
            to_wide.apply(sample.features, wide_samples[i].back().values);
        }
    });

    const Matrix mixing = learn_metric(layout, glyphs, wide_samples);
    Matrix directions(kFeatureCount, kDimensions);
    // A plain matrix product. The last row is never touched, as it belongs to the dimension that
    // ignores the character.
    for (int d = 0; d < kShapeDimensions; ++d)
        for (int k = 0; k < kWideDimensions; ++k) add_scaled(directions[d], mixing[d][k], wide[k]);
    return {std::move(directions), origin};
}

}  // namespace pg::train::cjk
