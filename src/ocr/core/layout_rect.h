#pragma once

#include <algorithm>

namespace pg::ocr {

// A rectangle in stored-row coordinates: row 0 is the bottom of the picture, so top >= bottom.
// All four edges are inclusive.
struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return top - bottom + 1; }
    // Edge to edge: one less than the width and the height.
    constexpr int span_x() const { return right - left; }
    constexpr int span_y() const { return top - bottom; }

    friend constexpr bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

// A rectangle as a person sees the picture: row 0 is the top, so top <= bottom. Edges are inclusive.
struct LineBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }

    friend constexpr bool operator==(const LineBox&, const LineBox&) = default;
};

constexpr LineBox to_top_down(const LayoutRect& box, int page_height) {
    return {box.left, page_height - 1 - box.top, box.right, page_height - 1 - box.bottom};
}

constexpr LayoutRect to_bottom_up(const LineBox& box, int page_height) {
    return {box.left, page_height - 1 - box.top, box.right, page_height - 1 - box.bottom};
}

// The smallest rectangle that holds both.
constexpr LayoutRect united(const LayoutRect& a, const LayoutRect& b) {
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

constexpr LineBox united(const LineBox& a, const LineBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A turn as the picture is seen. The value counts clockwise quarters: 90, 180 and 270 degrees.
enum class QuarterTurn { None = 0, Clockwise = 1, Half = 2, CounterClockwise = 3 };

constexpr QuarterTurn inverse(QuarterTurn turn) {
    return static_cast<QuarterTurn>((4 - static_cast<int>(turn)) % 4);
}

// Where `box` lands when its page, `width` x `height` before the turn, is turned. The result is normalised.
[[nodiscard]] constexpr LayoutRect RectQuarterTurn(const LayoutRect& box, QuarterTurn turn, int width, int height) {
    const auto spanning = [](int x0, int y0, int x1, int y1) {
        return LayoutRect{std::min(x0, x1), std::max(y0, y1), std::max(x0, x1), std::min(y0, y1)};
    };
    switch (turn) {
        case QuarterTurn::Clockwise: return spanning(box.top, width - 1 - box.left, box.bottom, width - 1 - box.right);
        case QuarterTurn::Half:
            return spanning(width - 1 - box.left, height - 1 - box.top, width - 1 - box.right, height - 1 - box.bottom);
        case QuarterTurn::CounterClockwise:
            return spanning(height - 1 - box.top, box.left, height - 1 - box.bottom, box.right);
        case QuarterTurn::None: break;
    }
    return spanning(box.left, box.top, box.right, box.bottom);
}

// Vertical text is held in the vertical frame: the page turned counter-clockwise, so that a column reads left to
// right and the rightmost column is the topmost line.
[[nodiscard]] constexpr LayoutRect to_vertical_frame(const LayoutRect& box, int page_height) {
    return RectQuarterTurn(box, QuarterTurn::CounterClockwise, 0, page_height);
}

[[nodiscard]] constexpr LayoutRect to_page_frame(const LayoutRect& box, int page_height) {
    return RectQuarterTurn(box, QuarterTurn::Clockwise, page_height, 0);
}

}  // namespace pg::ocr
