#pragma once

namespace pg::ocr {

// A running mean of whole numbers, rounded towards zero.
struct Mean {
    int sum = 0;
    int count = 0;

    void add(int value) {
        sum += value;
        ++count;
    }
    bool empty() const { return count == 0; }
    int value_or(int fallback) const { return empty() ? fallback : sum / count; }
    int value() const { return value_or(0); }
};

}  // namespace pg::ocr
