/*
 * Tells text joined by a line from a bare rule, by measuring the ink slice by slice and then
 * column by column. The slice heights give a typical ink height, which sets the scale for the
 * column scan. Rows count upwards here, so a box's top is its larger row.
 */
#include "ocr/image/ink_profile.h"

#include <functional>

#include "ocr/core/image_ops.h"

namespace pg::ocr {

int value_from_largest(std::vector<int> values, int tenths) {
    if (values.empty()) return 0;
    // The index rounds down, so ten values and 6 tenths give the seventh largest. `tenths` must
    // stay below 10, or the position is the end.
    const auto position = values.begin() + std::ssize(values) * tenths / 10;
    std::ranges::nth_element(values, position, std::greater());
    return *position;
}

std::vector<int> slice_ink_heights(const DibImage& binary, const LayoutRect& box) {
    const int count = std::max(box.width() / box.height(), 4);
    const int slice_width = box.width() / count;
    std::vector<int> heights;
    for (int i = 0; i < count; ++i) {
        LayoutRect slice{box.left + i * slice_width, box.top, box.left + (i + 1) * slice_width - 1, box.bottom};
        while (slice.height() > 0 && row_is_blank(binary, slice, slice.top)) --slice.top;
        while (slice.height() > 0 && row_is_blank(binary, slice, slice.bottom)) ++slice.bottom;
        heights.push_back(slice.height());
    }
    return heights;
}

bool has_text_profile(const DibImage& binary, const LayoutRect& box, int typical_height) {
    const int ink_height = value_from_largest(slice_ink_heights(binary, box), 6);
    if (3 * ink_height < typical_height) return false;

    // For a box 40 high with ink 20 high the level is 15, and 31 neighbouring columns whose ink
    // starts less than 15 below the top make it text.
    const int high_level = (box.height() + 1) / 2 - ink_height / 4;
    std::vector<int> first_runs;
    int high_stretch = 0;
    int greatest_extent = 0;
    for (int x = box.left; x <= box.right; ++x) {
        int top = box.top;
        while (top >= box.bottom && !binary.is_ink(x, top)) --top;
        high_stretch = box.top - top < high_level ? high_stretch + 1 : 0;
        if (2 * high_stretch > 3 * ink_height) return true;

        int run = 0;
        while (top - run >= box.bottom && binary.is_ink(x, top - run)) ++run;
        first_runs.push_back(run);
        int bottom = box.bottom;
        while (bottom <= top && !binary.is_ink(x, bottom)) ++bottom;
        greatest_extent = std::max(greatest_extent, top - bottom + 1);
    }
    return greatest_extent > 4 * value_from_largest(std::move(first_runs), 8);
}

}  // namespace pg::ocr
