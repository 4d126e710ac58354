/*
 * Turns a fitted model of floating-point numbers into integer tables and measures how well they
 * read. One scale, chosen so that the median distance of right matches lands on a given value, is
 * applied to projection and prototypes alike. The tables are built twice: the first set is
 * measured, and the deviation corrects the scale for the second. The same measurement serves the
 * callers for reports and for the check against quality bands.
 */
#include "tools/train/glyph_model/calibration.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

#include "base/files.h"
#include "tools/train/common/k_medians.h"
#include "tools/train/common/parallel.h"

namespace pg::train {
namespace {

using namespace ocr::script;

constexpr double kLargestValue = 32000;
constexpr int kZeroByte = 128;

double median_right_distance(const FittedModel& model, const SampleSet& samples) {
    std::vector<double> distances;
    for (std::size_t cls = 0; cls < samples.of_class.size(); ++cls) {
        // A class without prototypes has no nearest one to measure against.
        if (model.prototypes[cls].rows() == 0) continue;
        Matrix features(kFeatureCount);
        for (const GlyphFeatures& sample : samples.of_class[cls]) features.add_row(sample);
        const Matrix points = project(features, model.projection);
        for (std::size_t i = 0; i < points.rows(); ++i)
            distances.push_back(nearest(model.prototypes[cls], points[i]).distance / kDimensions);
    }
    return quantile(distances, 0.5);
}

// How one dimension is laid into 16 bits.
struct Axis {
    double centre;
    double scale;
};

// A dimension whose prototypes would not fit gets a smaller scale than the others.
Axis fit_axis(const FittedModel& model, int dimension, double scale) {
    // Collects this coordinate from the prototypes of every class, so that they share one centre
    // and one scale.
    std::vector<float> values;
    for (const Matrix& rows : model.prototypes)
        for (std::size_t i = 0; i < rows.rows(); ++i) values.push_back(rows[i][dimension]);
    const auto [least, most] = std::ranges::minmax(values);
    // For values from -100 to 500 the centre is 200, and the scale may be at most 64000 / 600,
    // about 106.7. A wanted scale of 200 is cut to that, which puts the ends at -32000 and 32000;
    // a wanted scale of 50 stays.
    return {(least + most) / 2.0, std::min(scale, 2 * kLargestValue / (most - least))};
}

std::int16_t rounded(double value) {
    // Clamps before the conversion, which would otherwise wrap around on values beyond 16 bits.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0)));
}

ModelTables quantised(const FittedModel& model, const std::vector<ClassRecipe>& recipes, double scale) {
    ModelTables tables;
    constexpr double kStep = 256;
    // Bytes stand for steps of 256 around 128: 128 gives 0 and 255 gives 32512. Byte 0 would give
    // -32768 and is clamped to -32767.
    for (int byte = 0; byte < 256; ++byte) tables.dequant[byte] = rounded((byte - kZeroByte) * kStep);
    // The inverse of the table above, with rounding: 1000 is 3.9 steps, becomes byte 132 and is
    // read back as 1024.
    const auto to_byte = [](double value) {
        return static_cast<std::uint8_t>(std::clamp<long>(kZeroByte + std::lround(value / kStep), 0, 255));
    };

    // The largest weight decides how many extra bits the projection can carry. If it comes to 3000
    // after scaling, a shift of 4 gives 48000 and is lowered to 3, which gives 24000. The scale of
    // an axis is never above the common one, so what fits here fits in every row.
    float largest_weight = 0;
    for (float weight : model.projection.values()) largest_weight = std::max(largest_weight, std::abs(weight));
    while (tables.shift > 0 && largest_weight * scale * (1 << tables.shift) > kLargestValue) --tables.shift;

    std::vector<Axis> axes;
    // The rows past kShapeDimensions are not filled below and stay zero; the handicap in the
    // prototypes depends on that.
    tables.projection.resize(kDimensions * kFeatureCount);
    for (int row = 0; row < kShapeDimensions; ++row) {
        const Axis axis = axes.emplace_back(fit_axis(model, row, scale));
        for (int feature = 0; feature < kFeatureCount; ++feature)
            tables.projection[row * kFeatureCount + feature] =
                rounded(model.projection[row][feature] * axis.scale * (1 << tables.shift));
        // The centre in scaled units, without the shift. The prototypes below have the same centre
        // taken off, so the two must change together.
        tables.bias[row] = static_cast<std::int32_t>(std::lround(axis.centre * axis.scale));
    }

    for (std::size_t cls = 0; cls < model.prototypes.size(); ++cls) {
        const Matrix& rows = model.prototypes[cls];
        // Prototypes lie one class after another without gaps, so these counts tell where a class
        // ends. One byte allows at most 255 a class.
        tables.prototype_count.push_back(static_cast<std::uint8_t>(rows.rows()));
        for (std::size_t i = 0; i < rows.rows(); ++i) {
            for (int row = 0; row < kShapeDimensions; ++row)
                tables.prototypes.push_back(to_byte((rows[i][row] - axes[row].centre) * axes[row].scale));
            // Every glyph projects to zero here, so the whole value counts as a difference.
            tables.prototypes.push_back(to_byte(recipes[cls].handicap * kDimensions));
        }
    }
    return tables;
}

struct Distances {
    // For each sample, the distance to its own class, twins left out.
    std::vector<double> right;
    // For each sample, the distance to the nearest class that is not a twin.
    std::vector<double> rival;
    int correct = 0;
    // Misread samples counted by the index of the class that won.
    std::map<int, int> read_as;
};

Distances measure_class(const ModelSet& model, const std::vector<ClassRecipe>& recipes, int cls,
                        const GlyphSamples& samples) {
    std::vector<ClassId> twins;
    std::vector<ClassId> others;
    // Twins look alike, so reading one as the other is no error. They are kept out of the rivals,
    // or they would make the rival distances look far too small.
    for (int other = 0; other < model.class_count(); ++other)
        (are_twins(recipes, cls, other) ? twins : others).push_back(class_at(other));

    Distances distances;
    const ClassId own[] = {class_at(cls)};
    // Leaves everything empty, so the samples of a class without prototypes count neither as right
    // nor as wrong.
    if (model.prototypes(own[0]).empty()) return distances;
    for (const GlyphFeatures& sample : samples) {
        distances.right.push_back(model.match(sample, own).front().distance);
        const Match rival = model.match(sample, others).at(0);
        distances.rival.push_back(rival.distance);
        // A twin must be strictly nearer than the best rival; a tie counts as misread. The map
        // entry is made only in that case, so every entry has a count of at least 1.
        ++(model.match(sample, twins).front().distance < rival.distance ? distances.correct
                                                                        : distances.read_as[index_of(rival.id)]);
    }
    return distances;
}

}  // namespace

ModelTables calibrated_tables(const FittedModel& model, const std::vector<ClassRecipe>& recipes, const SampleSet& fresh,
                              double median) {
    // Distances grow in step with the scale, so the wanted median divided by the unscaled one
    // gives a first estimate.
    const double scale = median / median_right_distance(model, fresh);
    // Handicaps, rounding and narrowed dimensions shift the median a little: measure once more, and correct.
    const double reached = measure_quality(ModelSet(quantised(model, recipes, scale)), recipes, fresh).right_median;
    // Starts again from the fitted model, not from the first tables, so rounding does not add up.
    // If 100 was wanted and 104 reached, the scale shrinks by 100 / 104.
    return quantised(model, recipes, scale * median / reached);
}

ModelQuality measure_quality(const ModelSet& model, const std::vector<ClassRecipe>& recipes, const SampleSet& samples) {
    std::vector<Distances> of_class(samples.of_class.size());
    // Each call writes to its own element of a vector that is already full size, so no lock is
    // needed. The empty title keeps the progress silent.
    parallel_for("", of_class.size(), [&](std::size_t cls) {
        of_class[cls] = measure_class(model, recipes, static_cast<int>(cls), samples.of_class[cls]);
    });
    Distances all;
    std::vector<Confusion> confusions;
    // Joined in class order after the threads are done, so the result does not depend on which
    // finished first.
    for (int cls = 0; cls < std::ssize(of_class); ++cls) {
        const Distances& distances = of_class[cls];
        // The share is taken of the samples of the true class: 3 of 60 read as the same other
        // class give 0.05.
        for (const auto& [other, count] : distances.read_as)
            confusions.push_back({cls, other, count / static_cast<double>(distances.right.size())});
        all.right.insert(all.right.end(), distances.right.begin(), distances.right.end());
        all.rival.insert(all.rival.end(), distances.rival.begin(), distances.rival.end());
        all.correct += distances.correct;
    }

    // Largest share first; equal shares stay in class order, which keeps the list the same from
    // run to run.
    std::ranges::stable_sort(confusions, std::greater(), &Confusion::share);

    std::vector<ClassId> classes;
    for (int cls = 0; cls < model.class_count(); ++cls) classes.push_back(class_at(cls));
    std::vector<double> strays;
    // Strays belong to no class, so only the distance to the nearest one matters, and larger is
    // better.
    for (const GlyphFeatures& stray : samples.strays) strays.push_back(model.match(stray, classes).at(0).distance);

    // With no samples measured the divisor is 1, and the accuracy comes out as 0 instead of an
    // undefined value.
    return {.accuracy = all.correct / std::max(1.0, static_cast<double>(all.right.size())),
            .right_median = quantile(all.right, 0.5),
            .right_ninth_decile = quantile(all.right, 0.9),
            .rival_median = quantile(all.rival, 0.5),
            .stray_median = quantile(strays, 0.5),
            .stray_first_decile = quantile(strays, 0.1),
            .confusions = std::move(confusions)};
}

std::string ModelQuality::summary() const {
    std::ostringstream text;
    // The accuracy is shown as a percentage with two decimals, 0.9812 as 98.12, and the distances
    // as whole numbers.
    text << std::fixed << std::setprecision(2) << 100 * accuracy << "% right" << std::setprecision(0) << "; distances "
         << right_median << " (nine in ten under " << right_ninth_decile << "), rivals " << rival_median << ", strays "
         << stray_median << " (nine in ten over " << stray_first_decile << ")";
    return text.str();
}

Status check_bands(const ModelQuality& quality, const QualityBands& bands) {
    // Values equal to a limit pass. The rival limit is relative: with a ratio of 1.5 and a right
    // median of 100, rivals must reach 150.
    const std::pair<bool, const char*> faults[] = {
        {quality.accuracy < bands.least_accuracy, "too many glyphs are misread"},
        {quality.right_median < bands.least_right_median, "right matches lie too near"},
        {quality.right_median > bands.most_right_median, "right matches lie too far"},
        {quality.right_ninth_decile > bands.most_right_ninth_decile, "too many right matches are poor"},
        {quality.rival_median < bands.least_rival_ratio * quality.right_median, "rivals lie too near"},
        {quality.stray_median < bands.least_stray_median, "stray shapes match too well"},
    };
    // Reports the first fault in the order of the table; the summary added to it shows the other
    // figures.
    for (const auto& [is_present, fault] : faults)
        if (is_present) return fail("GlyphModel", kOperationFailed, fault + (": " + quality.summary()));
    return {};
}

Status write_model(const ModelTables& tables, const std::filesystem::path& path) {
    return write_file(path, tables.serialize());
}

}  // namespace pg::train
