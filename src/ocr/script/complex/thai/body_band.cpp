/*
 * Estimates the height of a plain letter from a line's components, then answers for a given place
 * which row the letters there stand on. The constructor keeps the boxes of components near that
 * height, and base_row takes a median over the closest of them.
 */
#include "ocr/script/complex/thai/body_band.h"

#include <algorithm>
#include <numeric>

namespace pg::ocr::script::thai {
namespace {

// Marks hold about a sixth of the ink, and tall letters at most a half; the plain letters lie between them.
int plain_letter_height(const GlyphLine& components) {
    std::vector<const GlyphNode*> by_height;
    int ink = 0;
    for (const GlyphNode& component : components) {
        by_height.push_back(&component);
        ink += component.pixelCount;
    }
    std::ranges::sort(by_height, {}, &GlyphNode::height);
    int lower_ink = 0;
    for (const GlyphNode* component : by_height) {
        lower_ink += component->pixelCount;
        // Counted from the shortest up, this is the height at which 38 percent of the ink is
        // reached.
        if (100 * lower_ink >= 38 * ink) return component->height();
    }
    return 0;
}

}  // namespace

BodyBand::BodyBand(const GlyphLine& components) : height_(plain_letter_height(components)) {
    // With a height of 30 a component may differ by 4 rows, not 5. The component that gave the
    // height passes too, so the list is not empty.
    for (const GlyphNode& component : components)
        if (7 * std::abs(component.height() - height_) <= height_) plain_letters_.push_back(component.box);
}

int BodyBand::base_row(const GlyphBox& box) const {
    constexpr int kNeighbours = 7;
    const int count = std::min<int>(kNeighbours, plain_letters_.size());
    const auto place = std::ranges::lower_bound(plain_letters_, box.left, {}, &GlyphBox::left) - plain_letters_.begin();
    // The window slides inward at the ends: with 20 letters and place 18 it covers 13 to 19.
    const int first = std::clamp<int>(place - count / 2, 0, plain_letters_.size() - count);
    std::vector<int> rows;
    for (int i = first; i < first + count; ++i) rows.push_back(plain_letters_[i].bottom);
    std::ranges::sort(rows);
    return rows[(count - 1) / 2];
}

}  // namespace pg::ocr::script::thai
