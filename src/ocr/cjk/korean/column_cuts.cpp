#include "ocr/cjk/korean/column_cuts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace pg::ocr::cjk {
namespace {

constexpr std::size_t kMostPieces = 10;
constexpr int kApart = SHRT_MAX;

// The blank columns in one row between the last ink of `left` and the first ink of `right` from column `start` on.
int row_gap(const LineImage& image, const LayoutRect& left, const LayoutRect& right, int start, int y) {
    if (y < std::max(left.bottom, right.bottom) || y > std::min(left.top, right.top)) return kApart;
    int last = left.right;
    while (last >= left.left && !image.is_ink(last, y)) --last;
    int first = start;
    while (first <= right.right && !image.is_ink(first, y)) ++first;
    return first - last - 1;
}

}  // namespace

ColumnCutter::ColumnCutter(const LineImage& image, const LayoutRect& box)
    : image_(image), box_(box), columns_(box.width(), {.highest = box.top, .lowest = box.bottom}) {
    for (int x = 0; x < width(); ++x) {
        Column& column = columns_[x];
        for (int y = box.bottom; y <= box.top; ++y) {
            if (!image.is_ink(box.left + x, y)) continue;
            if (column.ink++ == 0) column.lowest = y;
            column.highest = y;
        }
    }
}

int ColumnCutter::first_column_over(int quarters, int end) const {
    int x = 1;
    while (x < end && 4 * ink_in(x) <= quarters * box_.height()) ++x;
    return x;
}

void ColumnCutter::clear_marks() {
    for (Column& column : columns_) column.mark = Mark::None;
}

int ColumnCutter::span_step(int x) const {
    return x + 1 < width() ? std::abs(columns_[x].span() - columns_[x + 1].span()) : 0;
}

void ColumnCutter::mark_thin_bridges(int first, int last) {
    clear_marks();
    const int height = box_.height();
    for (int x = first; x <= std::min(last, width() - 1); ++x) {
        Column& column = columns_[x];
        if (2 * span_step(x) > height)
            column.mark = Mark::Strong;
        else if (4 * column.ink <= height && column.span() < height / 3 && column.span() - column.ink < column.ink / 2)
            column.mark = Mark::Weak;
    }
}

void ColumnCutter::mark_outline_steps(int first, int last) {
    clear_marks();
    last = std::min(last, width() - 1);
    if (first > last) return;
    const int height = box_.height();
    int thinnest = height;
    bool stepped = false;
    for (int x = first; x <= last; ++x) {
        Column& column = columns_[x];
        thinnest = std::min(thinnest, column.ink);
        if (x + 1 == width()) continue;
        const int step =
            std::abs(column.highest - columns_[x + 1].highest) + std::abs(column.lowest - columns_[x + 1].lowest);
        if (10 * step <= 3 * height) continue;
        column.mark = Mark::Strong;
        stepped = true;
    }
    if (4 * thinnest <= height) {
        for (int x = first; x <= last; ++x)
            if (ink_in(x) == thinnest) columns_[x].mark = Mark::Weak;
    } else if (!stepped) {
        columns_[(first + last) / 2].mark = Mark::Strong;
    }
}

void ColumnCutter::add_weak_mark(int column) {
    if (column >= 0 && column < width()) columns_[column].mark = Mark::Weak;
}

// Decides where a run of marked columns is cut. Answers whether it is an even bridge, which may be cut anywhere.
bool ColumnCutter::strengthen_bridge(int first, int last) {
    int thinnest = first;
    int last_thicker = -1;
    for (int x = first + 1; x <= last; ++x) {
        if (ink_in(x) < ink_in(thinnest)) thinnest = x;
        if (ink_in(x) > ink_in(thinnest)) last_thicker = x;
    }
    if (thinnest > 0) columns_[thinnest].mark = Mark::Strong;

    const int middle = (first + last) / 2;
    if (last_thicker < 0 || ink_in(last_thicker) - ink_in(thinnest) <= 3) {
        if (first == last) return false;
        for (const int x : {first, middle, last}) columns_[x].mark = Mark::Strong;
        return true;
    }
    const Column& neck = columns_[thinnest];
    for (int x = middle; last - first >= 4 && x < last; ++x) {
        const Column& next = columns_[x + 1];
        if (ink_in(x) + 3 < next.ink || (neck.ink + 3 < next.ink && neck.highest >= columns_[last].lowest) ||
            next.highest < neck.lowest) {
            columns_[x].mark = Mark::Strong;
            break;
        }
    }
    return false;
}

std::vector<int> ColumnCutter::pick(bool stop_at_even_bridge) {
    for (int x = 0; x < width(); ++x) {
        if (columns_[x].mark != Mark::Weak) continue;
        const int first = x;
        while (x + 1 < width() && columns_[x + 1].mark != Mark::None) ++x;
        if (strengthen_bridge(first, x) && stop_at_even_bridge) break;
    }

    // Of two cuts within three columns, the thinner stays, unless the outline steps at the first.
    std::vector<int> cuts;
    for (int x = 1; x < width(); ++x) {
        if (columns_[x].mark != Mark::Strong) continue;
        const int kept = cuts.empty() ? 0 : cuts.back();
        if (x - kept <= 3) {
            if (ink_in(x) >= ink_in(kept) || 2 * span_step(kept) >= box_.height()) continue;
            if (!cuts.empty()) cuts.pop_back();
        }
        cuts.push_back(x);
    }
    cuts.resize(std::min(cuts.size(), stop_at_even_bridge ? 2 : kMostPieces));
    return cuts;
}

std::vector<int> ColumnCutter::pick_cuts() {
    return pick(false);
}

std::vector<int> ColumnCutter::pick_left_cuts() {
    return pick(true);
}

std::vector<LayoutRect> ColumnCutter::pieces(const std::vector<int>& cuts) const {
    std::vector<LayoutRect> found;
    LayoutRect stretch = box_;
    for (std::size_t i = 0; i <= cuts.size() && found.size() < kMostPieces; ++i) {
        stretch.right = i < cuts.size() ? box_.left + cuts[i] : box_.right;
        if (const auto ink = image_.tightened(stretch)) found.push_back(*ink);
        stretch.left = stretch.right + 1;
    }
    return found;
}

int ink_gap(const LineImage& image, const LayoutRect& left, const LayoutRect& right) {
    int smallest = kApart;
    for (int y = right.bottom; y <= right.top; ++y)
        smallest = std::min(smallest, row_gap(image, left, right, right.left, y));
    return smallest;
}

std::optional<int> contact_row(const LineImage& image, const LayoutRect& left, const LayoutRect& right) {
    const auto gap_in = [&](int y) { return row_gap(image, left, right, right.left + (right.left == left.right), y); };
    int contact = left.top;
    while (contact >= left.bottom && gap_in(contact) > 0) --contact;
    if (contact < left.bottom) return std::nullopt;
    int band_bottom = contact;
    while (gap_in(band_bottom - 1) <= gap_in(contact)) --band_bottom;

    const LayoutRect region{left.right - left.width() / 4, left.top, std::min(left.right + 2, right.right),
                            std::max(band_bottom - left.height() / 5, left.bottom)};
    if (region.width() < 1) return contact;
    const auto is_touching_stem = [&](const LayoutRect& piece) {
        if (piece.right < region.right || piece.top <= contact || piece.bottom >= contact) return false;
        return piece.height() >= left.height() / 5;
    };
    const std::vector<LayoutRect> pieces = image.components(region);
    return pieces.empty() || std::ranges::any_of(pieces, is_touching_stem) ? std::optional(contact) : std::nullopt;
}

}  // namespace pg::ocr::cjk
