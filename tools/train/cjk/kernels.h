#pragma once

// The few loops in which training spends its time. Their sums are taken in a fixed order, so every processor gets
// the same result. Lengths must be multiples of 16.

#include <cstdint>
#include <span>

namespace pg::train::cjk {

float dot(std::span<const float> a, std::span<const float> b);
std::int32_t dot(std::span<const std::int16_t> a, std::span<const std::int16_t> b);
float absolute_difference(std::span<const float> a, std::span<const float> b);

// sum += factor * values
void add_scaled(std::span<float> sum, float factor, std::span<const float> values);

}  // namespace pg::train::cjk
