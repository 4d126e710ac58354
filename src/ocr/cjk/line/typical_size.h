#pragma once

#include <span>

namespace pg::ocr::cjk {

// The usual value of a line's widths, heights or gaps. Where ideographs mix with many narrower things (Latin letters,
// halves of characters) the values fall into two groups, and `second` is the larger group's; otherwise it is 0.
struct TypicalSize {
    float typical = 0;
    float second = 0;
};

struct SizeSample {
    int value = 0;
    bool misshapen = false;  // taken across a thin box, and so no measure of the characters
};

// Sets aside the misshapen samples, values up to `tiny`, and values of three times the mean or more.
TypicalSize robust_typical_size(std::span<const SizeSample> samples, int tiny);

// Korean also deducts the sum of the tiny values from that of the others.
enum class TinyValues { Ignored, Deducted };

// Sets aside only the values up to `tiny`.
TypicalSize plain_typical_size(std::span<const int> values, int tiny, TinyValues treatment = TinyValues::Ignored);

}  // namespace pg::ocr::cjk
