#pragma once

#include <array>

#include "ocr/layout/cjk/cjk_page.h"

namespace pg::ocr::layout {

inline constexpr int kNoGap = 999;

struct Neighbour {
    LayoutNode* node = nullptr;
    int gap = kNoGap;  // 1 when adjacent
};

struct Neighbours {
    Neighbour below, above, left, right;

    std::array<Neighbour, 4> all() const { return {below, above, left, right}; }
    const Neighbour& nearer_vertical() const { return above.gap < below.gap ? above : below; }
    const Neighbour& nearer_horizontal() const { return right.gap < left.gap ? right : left; }
};

// A strict search around a very large character passes over those of less than half its size.
enum class Search { Any, Strict };

// The nearest sibling that faces `character` on each side. The siblings must be in the order of their bottom edges.
Neighbours findNearestNeighbours(const LayoutNode& character, const CjkSizeEstimate& estimate, Search search);

}  // namespace pg::ocr::layout
