#pragma once

#include <Eigen/Core>

#include "tools/train/common/matrix.h"

namespace pg::train {

using RowMajor = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// Eigen cuts a matrix product into blocks by the cache sizes that the processor reports, and the blocks set the order
// of its sums, so a model would come out a little different on another machine. Every view fixes the sizes first.
void fix_product_blocking();

inline Eigen::Map<RowMajor> view(Matrix& matrix) {
    fix_product_blocking();
    return {matrix.values().data(), static_cast<Eigen::Index>(matrix.rows()), matrix.columns()};
}

inline Eigen::Map<const RowMajor> view(const Matrix& matrix) {
    fix_product_blocking();
    return {matrix.values().data(), static_cast<Eigen::Index>(matrix.rows()), matrix.columns()};
}

}  // namespace pg::train
