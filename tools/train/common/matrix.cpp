#include "tools/train/common/matrix.h"

#include <algorithm>

#include "tools/train/common/eigen_view.h"

namespace pg::train {

void fix_product_blocking() {
    // The first cache of most processors today; it alone decides where the sums of the products here are cut.
    constexpr std::ptrdiff_t kFirstCache = 32 * 1024, kSecondCache = 512 * 1024, kThirdCache = 32 * 1024 * 1024;
    [[maybe_unused]] static const bool fixed = [] {
        Eigen::setCpuCacheSizes(kFirstCache, kSecondCache, kThirdCache);
        return true;
    }();
}

Matrix project(const Matrix& samples, const Matrix& directions) {
    Matrix projected(static_cast<int>(directions.rows()), samples.rows());
    view(projected).noalias() = view(samples) * view(directions).transpose();
    return projected;
}

double quantile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto wanted = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::ranges::nth_element(values, wanted);
    return *wanted;
}

}  // namespace pg::train
