/*
 * Turns labelled feature samples into a linear projection and a set of prototypes for each class.
 * fit_model finds discriminant directions by way of a first clustering, projects and centres the
 * samples, places prototypes by k-medians and hands them with the mixing to refine(). All of that
 * happens in centred basis coordinates, which on_features then folds away. Each class is clustered
 * with a random sequence made from the seed and its own number, so the order of the threads does
 * not matter.
 */
#include "tools/train/glyph_model/fitting.h"

#include <algorithm>

#include "tools/train/common/k_medians.h"
#include "tools/train/common/lda.h"
#include "tools/train/common/parallel.h"
#include "tools/train/glyph_model/refinement.h"

namespace pg::train {
namespace {

using ocr::script::kDimensions;
using ocr::script::kFeatureCount;

constexpr std::size_t kFewestSamplesOfPrototype = 6;

Matrix as_matrix(const GlyphSamples& samples) {
    Matrix matrix(kFeatureCount);
    for (const auto& features : samples) matrix.add_row(features);
    return matrix;
}

Clustering cluster(const Matrix& points, const ClassRecipe& recipe, render::Random random) {
    // With 20 samples a class can afford 3 prototypes (20 / 6), and with 5 it still gets 1; with
    // 100 it could afford 16 but is held to the recipe's limit, 10 by default.
    const int affordable = static_cast<int>(std::max<std::size_t>(1, points.rows() / kFewestSamplesOfPrototype));
    return k_medians(points, std::min(affordable, recipe.most_prototypes), random);
}

// A class is several shapes: roman and italic, with and without serifs. Each is a class of its own for the
// discriminant analysis, which would otherwise discard what sets them apart as mere scatter.
Scatter scatter_of_shapes(const SampleSet& samples, const std::vector<ClassRecipe>& recipes,
                          const FitOptions& options) {
    const std::size_t class_count = samples.of_class.size();
    const Scatter of_classes = measure_scatter(
        kFeatureCount, class_count, [&](std::size_t cls) { return ClassSamples{as_matrix(samples.of_class[cls])}; });
    const Matrix directions = discriminant_directions(of_classes, kDimensions, options.regularisation);

    std::vector<Clustering> shapes(class_count);
    parallel_for("Finding the shapes", class_count, [&](std::size_t cls) {
        shapes[cls] = cluster(project(as_matrix(samples.of_class[cls]), directions), recipes[cls],
                              render::Random({options.seed, cls}));
    });

    constexpr std::size_t kSlots = ocr::script::kMostPrototypes;
    // Each class owns kSlots consecutive numbers, and those past the shapes found stay empty, with
    // weight 0. A recipe's most_prototypes must not exceed kSlots, or samples in the clusters
    // beyond it would land in no slot.
    return measure_scatter(kFeatureCount, class_count * kSlots, [&](std::size_t slot) {
        const GlyphSamples& all = samples.of_class[slot / kSlots];
        ClassSamples shape{Matrix(kFeatureCount)};
        for (std::size_t i = 0; i < all.size(); ++i)
            if (shapes[slot / kSlots].cluster_of_point[i] == slot % kSlots) shape.samples.add_row(all[i]);
        shape.weight = static_cast<double>(shape.samples.rows());
        return shape;
    });
}

// Starts from the strongest directions of the basis.
Matrix first_mixing(bool mix_dimensions) {
    Matrix strongest(kBasisSize, kDimensions);
    for (int row = 0; row < kDimensions; ++row) strongest[row][row] = 1;
    if (mix_dimensions) strongest = hadamard_rotated(strongest);
    // Cleared after the rotation, which may have put weights here. Points and prototypes then both
    // have 0 in the handicap's coordinate, so it adds nothing to a distance.
    std::ranges::fill(strongest[kShapeDimensions], 0.0F);
    return strongest;
}

std::vector<float> mean_point(const std::vector<Matrix>& groups) {
    std::vector<double> sums(kBasisSize);
    double count = 0;
    for (const Matrix& points : groups) {
        for (std::size_t i = 0; i < points.rows(); ++i, ++count)
            for (int column = 0; column < kBasisSize; ++column) sums[column] += points[i][column];
    }
    for (double& sum : sums) sum /= count;
    return {sums.begin(), sums.end()};
}

void subtract(Matrix& points, std::span<const float> offset) {
    for (std::size_t i = 0; i < points.rows(); ++i)
        for (int column = 0; column < points.columns(); ++column) points[i][column] -= offset[column];
}

// Folds the basis and the centre into the refined model, so that it works on the bare features.
FittedModel on_features(const MixedModel& model, const Matrix& basis, const std::vector<float>& centre) {
    // A refined point is mixing * (basis * features - centre). The constant part, -mixing *
    // centre, becomes the offset, which is subtracted from the prototypes instead of being added
    // to every glyph. With a share of 2 and a centre of 3 the offset is -6, and a prototype at 1
    // moves to 7: a basis coordinate of 3.5 meets it either way, as 2 * (3.5 - 3) = 1 and 2 * 3.5
    // = 7.
    FittedModel fitted{Matrix(kFeatureCount, kShapeDimensions), {}};
    std::vector<float> offset(kShapeDimensions);
    for (int row = 0; row < kShapeDimensions; ++row) {
        for (int direction = 0; direction < kBasisSize; ++direction) {
            const float share = model.mixing[row][direction];
            offset[row] -= share * centre[direction];
            for (int feature = 0; feature < kFeatureCount; ++feature)
                fitted.projection[row][feature] += share * basis[direction][feature];
        }
    }
    for (const Matrix& of_class : model.prototypes) {
        Matrix& rows = fitted.prototypes.emplace_back(kShapeDimensions);
        for (std::size_t i = 0; i < of_class.rows(); ++i) rows.add_row(of_class[i]);
        subtract(rows, offset);
    }
    return fitted;
}

}  // namespace

FittedModel fit_model(const SampleSet& samples, const std::vector<ClassRecipe>& recipes, const FitOptions& options) {
    const std::size_t class_count = samples.of_class.size();
    const Matrix basis =
        discriminant_directions(scatter_of_shapes(samples, recipes, options), kBasisSize, options.regularisation);

    BasisPoints points{std::vector<Matrix>(class_count), project(as_matrix(samples.strays), basis)};
    parallel_for("Projecting the samples", class_count,
                 [&](std::size_t cls) { points.of_class[cls] = project(as_matrix(samples.of_class[cls]), basis); });
    const std::vector<float> centre = mean_point(points.of_class);
    // The strays take no part in the mean but need the same shift, since the finished model has a
    // single offset for every shape.
    subtract(points.strays, centre);

    MixedModel model{first_mixing(options.mix_dimensions), std::vector<Matrix>(class_count)};
    parallel_for("Placing the prototypes", class_count, [&](std::size_t cls) {
        subtract(points.of_class[cls], centre);
        model.prototypes[cls] =
            cluster(project(points.of_class[cls], model.mixing), recipes[cls], render::Random({options.seed, cls}))
                .centres;
    });
    refine(model, points, recipes, options);

    FittedModel fitted = on_features(model, basis, centre);
    // Comes last, so that the refined prototypes are copied. The loop runs in class order: if
    // same_as names a later class that borrows too, the copy is of what that class had before
    // borrowing.
    for (std::size_t cls = 0; cls < class_count; ++cls)
        if (recipes[cls].same_as) fitted.prototypes[cls] = fitted.prototypes.at(*recipes[cls].same_as);
    return fitted;
}

}  // namespace pg::train
