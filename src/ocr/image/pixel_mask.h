#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "base/unset.h"
#include "ocr/core/run_labeller.h"

namespace pg::ocr {

// The runs of a mask of more pixels than this, a tall page at twice its size, are counted before they are written.
inline constexpr std::int64_t kRunsCountedFirst = 16'000'000;

// One byte a pixel, 1 for marked and 0 for clear, with rows numbered as in the picture that it belongs to.
class PixelMask {
public:
    PixelMask() = default;
    PixelMask(int width, int height) : PixelMask(width, height, true) {}
    // A mask whose pixels are left as they come, for a caller that writes every one of them before any is read.
    static PixelMask to_be_written(int width, int height) { return {width, height, false}; }

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    bool is_marked(int x, int y) const { return row(y)[x] != 0; }
    void set(int x, int y) { row(y)[x] = 1; }
    void mark(const InkRun& run) { std::fill_n(row(run.row) + run.first, run.length(), 1); }
    void clear(const InkRun& run) { std::fill_n(row(run.row) + run.first, run.length(), 0); }

    // The marked runs, row by row. `threads` share the rows; the answer is the same on any number.
    std::vector<InkRun> runs(int threads = 1) const;
    // Appends the marked runs of the rows from `first` to `end` (exclusive) to `runs`, row by row.
    void append_runs(int first, int end, std::vector<InkRun>& runs) const;
    // A 1-bit image of the same size whose ink is the marked pixels.
    DibImage to_binary(int dpi) const;

private:
    PixelMask(int width, int height, bool clear)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height + sizeof(std::uint64_t)) {
        if (clear) std::fill(pixels_.begin(), pixels_.end(), 0);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t, Unset<std::uint8_t>> pixels_;  // with room to read a whole word at the last pixel
};

// A labelling with each component's runs at hand.
class Regions {
public:
    explicit Regions(Labelling labelling);
    // Components whose runs are held in several lists rather than one, so that no list need be large: list `k` holds
    // the runs of the components from `first_components[k]` to the next list's first, in turn, and `starts` says where
    // each component's runs begin, counted over all the lists, and where the last ends.
    Regions(std::vector<InkComponent> components, std::vector<std::vector<InkRun>> lists,
            std::vector<int> first_components, std::vector<int> starts);

    int size() const { return static_cast<int>(components_.size()); }
    const std::vector<InkComponent>& components() const { return components_; }
    const InkComponent& operator[](int index) const { return components_[index]; }
    // Row by row.
    std::span<const InkRun> runs(int index) const {
        const std::size_t list = lists_.size() == 1 ? 0 : list_of(index);
        return std::span(lists_[list])
            .subspan(starts_[index] - starts_[first_components_[list]], starts_[index + 1] - starts_[index]);
    }
    const InkRun& first_run(int index) const { return runs(index).front(); }

private:
    std::size_t list_of(int index) const {
        return static_cast<std::size_t>(std::ranges::upper_bound(first_components_, index) -
                                        first_components_.begin()) -
               1;
    }

    std::vector<InkComponent> components_;
    std::vector<std::vector<InkRun>> lists_;
    std::vector<int> first_components_;  // of each list
    std::vector<int> starts_;
};

}  // namespace pg::ocr
