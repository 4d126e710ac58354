#pragma once

#include <span>
#include <vector>

namespace pg::train {

// Rows of equal length: samples, prototypes, or the directions of a projection.
class Matrix {
public:
    Matrix() = default;
    explicit Matrix(int columns, std::size_t rows = 0) : columns_(columns), values_(rows * columns) {}

    int columns() const { return columns_; }
    std::size_t rows() const { return columns_ == 0 ? 0 : values_.size() / columns_; }
    std::span<float> operator[](std::size_t row) { return std::span(values_).subspan(row * columns_, columns_); }
    std::span<const float> operator[](std::size_t row) const {
        return std::span(values_).subspan(row * columns_, columns_);
    }
    std::span<float> values() { return values_; }
    std::span<const float> values() const { return values_; }

    // Takes columns() numbers of any type.
    template <typename Row>
    void add_row(const Row& row) {
        values_.insert(values_.end(), std::begin(row), std::begin(row) + columns_);
    }

private:
    int columns_ = 0;
    std::vector<float> values_;
};

// Each sample's coordinates along the directions: a row a sample.
Matrix project(const Matrix& samples, const Matrix& directions);

// The value below which that share of the values lies; 0.5 gives the median. Zero for no values.
double quantile(std::vector<double> values, double share);

}  // namespace pg::train
