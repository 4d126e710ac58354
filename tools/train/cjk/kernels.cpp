/*
 * Computes dot products, absolute differences and scaled sums over spans; the float reductions run
 * in vectors of eight lanes, which are folded into one number at the end.
 */
#include "tools/train/cjk/kernels.h"

#include "base/vectorised.h"

namespace pg::train::cjk {
namespace {

constexpr std::size_t kLanes = 8;
using Floats = float __attribute__((vector_size(4 * kLanes), aligned(4), may_alias));

// Reads eight floats from `index` on, so all eight must lie within the span. The type's alignment
// of 4 allows any float as the start.
const Floats& at(std::span<const float> values, std::size_t index) {
    return *reinterpret_cast<const Floats*>(&values[index]);
}

[[gnu::always_inline]] inline float total(const Floats& lanes) {
    return ((lanes[0] + lanes[4]) + (lanes[2] + lanes[6])) + ((lanes[1] + lanes[5]) + (lanes[3] + lanes[7]));
}

}  // namespace

PG_VECTORISED float dot(std::span<const float> a, std::span<const float> b) {
    Floats even{}, odd{};
    // Each round takes 16 values, eight per accumulator, and `b` must be at least as long as `a`.
    for (std::size_t i = 0; i < a.size(); i += 2 * kLanes) {
        even += at(a, i) * at(b, i);
        odd += at(a, i + kLanes) * at(b, i + kLanes);
    }
    return total(even + odd);
}

PG_VECTORISED float absolute_difference(std::span<const float> a, std::span<const float> b) {
    Floats sums{};
    for (std::size_t i = 0; i < a.size(); i += kLanes) {
        const Floats difference = at(a, i) - at(b, i);
        // Taking the larger of a lane and its negative gives the absolute value.
        sums += difference > -difference ? difference : -difference;
    }
    return total(sums);
}

// The running total must fit in 32 bits.
PG_VECTORISED std::int32_t dot(std::span<const std::int16_t> a, std::span<const std::int16_t> b) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
    return sum;
}

PG_VECTORISED void add_scaled(std::span<float> sum, float factor, std::span<const float> values) {
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += factor * values[i];
}

}  // namespace pg::train::cjk
