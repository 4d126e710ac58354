/*
 * Files each line under the bands of rows that its widened box reaches, and answers a query from
 * the bands it touches. Boxes are read only at construction, so lines may change places in the
 * list later, but a changed box goes unnoticed.
 */
#include "ocr/layout/row_bands.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace pg::ocr::layout {
namespace {

constexpr int kRowsInBand = 64;
constexpr std::int64_t kMostRows = 1 << 20;

}  // namespace

RowBands::RowBands(LayoutNode& parent, int widen)
    : low_(std::numeric_limits<int>::max()), high_(std::numeric_limits<int>::min()) {
    for (LayoutNode& line : children(parent)) {
        lines_.push_back(&line);
        low_ = std::min({low_, line.box.bottom, line.box.top});
        high_ = std::max({high_, line.box.bottom, line.box.top});
    }
    if (lines_.empty()) return;
    // With high_ equal to low_ every row falls in band 0, so a query yields all lines. The 64-bit
    // difference cannot overflow.
    if (std::int64_t{high_} - low_ > kMostRows) high_ = low_;
    bands_.resize(band_of(high_) + 1);
    for (int place = 0; place < size(); ++place) {
        const LayoutRect& box = lines_[place]->box;
        const int last = band_of(std::max(box.bottom, box.top) + widen);
        for (int band = band_of(std::min(box.bottom, box.top) - widen); band <= last; ++band)
            bands_[band].push_back(place);
    }
    seen_.assign(lines_.size(), -1);
}

const std::vector<int>& RowBands::near(int low, int high) {
    found_.clear();
    // Without lines low_ is above high_, which std::clamp does not allow, so band_of must not be
    // reached.
    if (bands_.empty()) return found_;
    // A new number unmarks all lines at once; a line met again in a further band already bears it
    // and is skipped.
    ++query_;
    const int last = band_of(std::max(low, high));
    for (int band = band_of(std::min(low, high)); band <= last; ++band)
        for (const int place : bands_[band])
            if (std::exchange(seen_[place], query_) != query_) found_.push_back(place);
    return found_;
}

// Rows beyond the boxes' fall in the first or the last band.
int RowBands::band_of(int row) const {
    return (std::clamp(row, low_, high_) - low_) / kRowsInBand;
}

}  // namespace pg::ocr::layout
