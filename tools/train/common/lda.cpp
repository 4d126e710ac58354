/*
 * Reduces samples class by class to weighted means and covariances, and derives from them the
 * directions that separate the classes best. measure_scatter fills the Moments of the shares in
 * parallel and merges them into a Scatter, discriminant_directions solves an eigenproblem on its
 * two matrices, and hadamard_rotated can then mix the resulting rows. Symmetric sums are kept as a
 * lower triangle until symmetric mirrors them.
 */
#include "tools/train/common/lda.h"

#include <Eigen/Eigenvalues>
#include <bit>

#include "tools/train/common/eigen_view.h"
#include "tools/train/common/parallel.h"

namespace pg::train {
namespace {

// Sums are taken in a fixed number of shares and added in order, whatever the number of threads.
constexpr std::size_t kShares = 16;

// Sums over classes, each times its weight.
struct Moments {
    explicit Moments(int dimension)
        : covariances(Eigen::MatrixXd::Zero(dimension, dimension)),
          squared_means(covariances),
          means(Eigen::VectorXd::Zero(dimension)) {}

    void add(const ClassSamples& one) {
        // Returning before the weight is added keeps an empty class out of the averages and avoids
        // the mean of no rows.
        if (one.samples.rows() == 0) return;
        const Eigen::RowVectorXf mean = view(one.samples).colwise().mean();
        const Eigen::MatrixXf centred = (view(one.samples).rowwise() - mean).transpose();
        Eigen::MatrixXf covariance = Eigen::MatrixXf::Zero(mean.size(), mean.size());
        covariance.selfadjointView<Eigen::Lower>().rankUpdate(centred, 1.0F / static_cast<float>(centred.cols()));

        const Eigen::VectorXd exact_mean = mean.transpose().cast<double>();
        covariances.triangularView<Eigen::Lower>() += one.weight * covariance.cast<double>();
        squared_means.selfadjointView<Eigen::Lower>().rankUpdate(exact_mean, one.weight);
        means += one.weight * exact_mean;
        weight += one.weight;
    }

    void add(const Moments& more) {
        covariances += more.covariances;
        squared_means += more.squared_means;
        means += more.means;
        weight += more.weight;
    }

    Eigen::MatrixXd covariances;    // lower triangle
    Eigen::MatrixXd squared_means;  // lower triangle
    Eigen::VectorXd means;
    double weight = 0;
};

Matrix symmetric(const Eigen::MatrixXd& lower_triangle) {
    Matrix matrix(static_cast<int>(lower_triangle.cols()), lower_triangle.rows());
    view(matrix) = Eigen::MatrixXd(lower_triangle.selfadjointView<Eigen::Lower>()).cast<float>();
    return matrix;
}

}  // namespace

Scatter measure_scatter(int dimension, std::size_t class_count,
                        const std::function<ClassSamples(std::size_t)>& samples_of) {
    std::vector<Moments> shares(kShares, Moments(dimension));
    parallel_for("Measuring the scatter", kShares, [&](std::size_t share) {
        // Share 2 takes classes 2, 18, 34 and so on. No other share writes to its Moments, so no
        // lock is needed.
        for (std::size_t i = share; i < class_count; i += kShares) shares[share].add(samples_of(i));
    });

    Moments all(dimension);
    for (const Moments& share : shares) all.add(share);
    const Eigen::VectorXd mean = all.means / all.weight;
    // Between is the mean square less the square of the mean: two classes of equal weight with
    // means 1 and 3 give 5 - 4 = 1.
    return {.within = symmetric(all.covariances / all.weight),
            .between = symmetric(all.squared_means / all.weight - mean * mean.transpose())};
}

Matrix discriminant_directions(const Scatter& scatter, int count, double regularisation) {
    const int dimension = scatter.within.columns();
    Eigen::MatrixXd within = view(scatter.within).cast<double>();
    // Variances of 1 and 3 with a regularisation of 0.1 each gain 0.2. A positive amount also
    // keeps the matrix positive definite when features are redundant, which the solver needs.
    within.diagonal().array() += regularisation * within.trace() / dimension;
    const Eigen::MatrixXd between = view(scatter.between).cast<double>();
    // The order matters: the second matrix sets the scale, so each eigenvector has unit variance
    // under the raised within.
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(between, within);

    Matrix directions(dimension, count);
    // Eigenvalues come in ascending order, so the last column is the strongest direction. The
    // count must not exceed the dimension.
    for (int i = 0; i < count; ++i)
        view(directions).row(i) = solver.eigenvectors().col(dimension - 1 - i).transpose().cast<float>();
    return directions;
}

Matrix hadamard_rotated(const Matrix& directions) {
    const auto count = static_cast<unsigned>(directions.rows());
    const float entry = 1 / std::sqrt(static_cast<float>(count));
    Matrix rotated(directions.columns(), count);
    // The parity of the shared bits gives the sign. With four directions the entry is 0.5: i = 3
    // and j = 1 share one bit and give -0.5, while i = j = 3 share two and give 0.5.
    for (unsigned i = 0; i < count; ++i)
        for (unsigned j = 0; j < count; ++j)
            view(rotated).row(i) += (std::popcount(i & j) % 2 ? -entry : entry) * view(directions).row(j);
    return rotated;
}

}  // namespace pg::train
