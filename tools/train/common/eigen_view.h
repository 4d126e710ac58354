#pragma once

#include <Eigen/Core>

#include "tools/train/common/matrix.h"

namespace pg::train {

using RowMajor = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

inline Eigen::Map<RowMajor> view(Matrix& matrix) {
    return {matrix.values().data(), static_cast<Eigen::Index>(matrix.rows()), matrix.columns()};
}

inline Eigen::Map<const RowMajor> view(const Matrix& matrix) {
    return {matrix.values().data(), static_cast<Eigen::Index>(matrix.rows()), matrix.columns()};
}

}  // namespace pg::train
