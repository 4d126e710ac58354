/*
 * Estimates a usual value by splitting the values at their overall mean into a low and a high
 * group and comparing the means of the two. Tiny values, and in the robust variant huge and
 * misshapen ones, are kept out of that overall mean as long as normal values remain. Both variants
 * leave the final choice to the same function.
 */
#include "ocr/cjk/line/typical_size.h"

namespace pg::ocr::cjk {
namespace {

struct Group {
    int count = 0;
    int sum = 0;

    void add(int value) {
        ++count;
        sum += value;
    }
    void take_out(const Group& other) {
        count -= other.count;
        sum -= other.sum;
    }
    float mean() const { return count > 0 ? static_cast<float>(sum) / static_cast<float>(count) : 0.0F; }
};

// An empty high group takes the low mean, so that the two compare as one group.
float high_mean(const Group& low, const Group& high) {
    return high.mean() != 0 ? high.mean() : low.mean();
}

bool form_one_group(const Group& low, const Group& high) {
    // The limit is one and a half times: means of 20 and 30 form one group, 20 and 31 two.
    return high_mean(low, high) * 10 <= low.mean() * 15;
}

// Six values around 12 and four around 30 give 12 with 30 as second; four around 12 and six around
// 30 give 30 alone.
TypicalSize choose_group(float overall, const Group& low, const Group& high) {
    if (form_one_group(low, high)) return {overall, 0};
    if (high.count > low.count) return {high_mean(low, high), 0};
    return {low.mean(), high_mean(low, high)};
}

}  // namespace

TypicalSize robust_typical_size(std::span<const SizeSample> samples, int tiny) {
    if (samples.empty()) return {};
    Group all;
    for (const SizeSample& sample : samples) all.add(sample.value);
    // The mean is cut to a whole number first: 10.7 makes 30 the bound.
    const int huge = 3 * (all.sum / all.count);

    Group tiny_ones, huge_ones, normal;
    for (const SizeSample& sample : samples) {
        if (sample.value <= tiny)
            tiny_ones.add(sample.value);
        else if (sample.value >= huge)
            huge_ones.add(sample.value);
        else if (!sample.misshapen)
            normal.add(sample.value);
    }
    const float overall = normal.count > 0 ? normal.mean() : all.mean();

    Group low, high;
    for (const SizeSample& sample : samples)
        if (!sample.misshapen) (sample.value > static_cast<int>(overall) ? high : low).add(sample.value);
    low.take_out(tiny_ones);
    high.take_out(huge_ones);
    return choose_group(overall, low, high);
}

TypicalSize plain_typical_size(std::span<const int> values, int tiny, TinyValues treatment) {
    if (values.empty()) return {};
    Group tiny_ones, normal;
    for (const int value : values) (value <= tiny ? tiny_ones : normal).add(value);
    if (treatment == TinyValues::Deducted) normal.sum -= tiny_ones.sum;
    const float overall = normal.count > 0 ? normal.mean() : tiny_ones.mean();

    Group low, high;
    // The split uses the truncated mean: at 12.6, a 12 goes low and a 13 high.
    for (const int value : values) (value > static_cast<int>(overall) ? high : low).add(value);
    low.take_out(tiny_ones);
    return choose_group(overall, low, high);
}

}  // namespace pg::ocr::cjk
