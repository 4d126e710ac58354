#pragma once

#include <functional>

#include "tools/train/common/matrix.h"

namespace pg::train {

// Linear discriminant analysis: finds the directions along which classes lie far apart, compared with how far the
// samples of one class scatter.

struct ClassSamples {
    Matrix samples;     // a row a sample; a class without any is left out
    double weight = 1;  // of the class as a whole, however many samples it has
};

// The two covariance matrices, square and of the features' dimension.
struct Scatter {
    Matrix within;
    Matrix between;
};

// Asks for each class once, from several threads, so that samples need not all be in memory as floats.
// The result does not depend on the number of threads.
Scatter measure_scatter(int dimension, std::size_t class_count,
                        const std::function<ClassSamples(std::size_t)>& samples_of);

// A row a direction, the strongest first, each scaled to unit variance within a class. That variance is first
// raised on every feature by `regularisation` times its mean eigenvalue, which guards against unseen fonts.
Matrix discriminant_directions(const Scatter& scatter, int count, double regularisation);

// Mixes the directions by an orthonormal Hadamard matrix, so that all coordinates span much the same range.
// Their number must be a power of two.
Matrix hadamard_rotated(const Matrix& directions);

}  // namespace pg::train
