#include "ocr/cjk/korean/korean_stages.h"

#include <algorithm>
#include <cstdlib>

namespace pg::ocr::cjk {
namespace {

constexpr int kMostLayers = 5;

// A segment as layers of ink with blank rows between them, the lowest first.
struct Stack {
    LayoutRect box;
    std::vector<LayoutRect> layers;
    int chosen = 0;  // the lowest layer that belongs to the character

    int count() const { return static_cast<int>(layers.size()); }
    const LayoutRect& top_layer() const { return layers.empty() ? box : layers.back(); }
    LayoutRect kept_from(int layer) const {
        return {box.left, box.top, box.right, layer == 0 ? box.bottom : layers[layer].bottom};
    }
    LayoutRect kept() const { return kept_from(chosen); }
};

using Stacks = std::vector<Stack>;

// The mean of the values that lie strictly between two bounds.
int mean_between(const std::vector<int>& values, int low, int high, int fallback) {
    int sum = 0;
    int count = 0;
    for (const int value : values) {
        if (value <= low || value >= high) continue;
        sum += value;
        ++count;
    }
    return count > 0 ? sum / count : fallback;
}

constexpr int kUnbounded = 1 << 30;

struct BoxSize {
    int width;
    int height;
};

BoxSize typical_box_size(const std::vector<LayoutRect>& segments) {
    std::vector<int> widths, heights;
    for (const LayoutRect& box : segments) {
        widths.push_back(box.width());
        heights.push_back(box.height());
    }
    const int rough_height = mean_between(heights, 10, kUnbounded, 1);
    const int height = mean_between(heights, rough_height / 2, 3 * rough_height, rough_height);
    const int rough_width = mean_between(widths, height / 4, 2 * height, 3 * height / 4);
    return {mean_between(widths, 2 * rough_width / 3, std::min(2 * rough_width, 5 * rough_height / 3), 3 * height / 4),
            height};
}

// The consonant of a syllable such as 이 sits within the height of the stem that follows.
bool sits_beside_stem(const LayoutRect& piece, const LayoutRect& stem) {
    return stem.height() > 2 * stem.width() && piece.top < stem.top && piece.bottom > stem.bottom;
}

int typical_kept_height(const Stacks& stacks) {
    std::vector<int> heights;
    for (const Stack& stack : stacks) heights.push_back(stack.kept().height());
    // In small print no syllable is 21 rows high. A typical height of 1 would then have the choice by height climb to
    // the top layer of every segment, cutting each final off its syllable, so all heights stand in.
    const int all_heights = mean_between(heights, 0, kUnbounded, 1);
    const int rough = mean_between(heights, 20, kUnbounded, all_heights);

    std::vector<int> upright_heights;
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        const LayoutRect kept = stacks[i].kept();
        const bool is_consonant = i + 1 < stacks.size() && stacks[i + 1].top_layer().height() < 15 * rough / 10 &&
                                  sits_beside_stem(kept, stacks[i + 1].top_layer());
        if (stacks[i].chosen == stacks[i].count() - 1 && 10 * kept.height() > 11 * kept.width() && !is_consonant)
            upright_heights.push_back(kept.height());
    }
    return std::max(mean_between(heights, rough / 2, 2 * rough, rough),
                    mean_between(upright_heights, 8 * rough / 10, 15 * rough / 10, 0));
}

std::vector<LayoutRect> layers_of(const LineImage& image, const LayoutRect& box, const BoxSize& typical) {
    if (4 * box.height() <= 3 * typical.height) return {box};
    const auto rows = [&](int first, int last) {
        return image.tightened({box.left, box.bottom + last, box.right, box.bottom + first});
    };
    std::vector<LayoutRect> layers;
    std::optional<int> start;
    for (int row = 0; row < 3 * box.height() / 4 && std::ssize(layers) < kMostLayers; ++row) {
        if (rows(row, row)) {
            start = start.value_or(row);
        } else if (start) {
            // What is left above is too low to be a character by itself.
            if (4 * (box.height() - row) <= 3 * std::min(box.width(), typical.width)) break;
            layers.push_back(*rows(*start, row));
            start.reset();
        }
    }
    if (start) layers.push_back(*rows(*start, box.height() - 1));
    return layers;
}

int lowest_substantial_layer(const LineImage& image, const Stack& stack, int speck_size) {
    const std::vector<LayoutRect> components = image.components(stack.box);
    for (int layer = 0; layer + 1 < stack.count(); ++layer)
        for (const LayoutRect& piece : components)
            if (piece.top <= stack.layers[layer].top && piece.bottom >= stack.layers[layer].bottom &&
                std::max(piece.width(), piece.height()) > speck_size)
                return layer;
    return stack.count() - 1;
}

// Moves the choice up to the layer that leaves the most typical height.
void choose_by_height(Stack& stack, const Stack* next, int height) {
    const int last = stack.count() - 1;
    if (stack.chosen >= last) return;
    const LayoutRect& top = stack.layers[last];
    const LayoutRect& below = stack.layers[last - 1];
    const bool top_stands_alone =
        next && 10 * top.height() > 4 * height && 10 * (top.bottom - below.top) > 6 * top.height();
    int misfit = stack.kept().height() - height;
    if (misfit <= 0 && !(top_stands_alone && 10 * stack.kept().height() > 8 * height)) return;

    const bool top_is_consonant = top_stands_alone && sits_beside_stem(top, next->top_layer()) &&
                                  10 * top.height() > 4 * next->top_layer().height() &&
                                  below.bottom < next->top_layer().bottom;
    for (int layer = stack.chosen + 1; layer <= last; ++layer) {
        const int own_misfit = std::abs(stack.kept_from(layer).height() - height);
        if (own_misfit >= misfit && !(layer == last && top_is_consonant)) continue;
        stack.chosen = layer;
        misfit = own_misfit;
    }
}

// The shape of a stroke, told by the left and right ends of its ink row by row, from the bottom up.
class StrokeEdges {
public:
    StrokeEdges(const LineImage& image, const LayoutRect& box) {
        for (int y = box.bottom; y <= box.top; ++y) {
            const LayoutRect row{box.left, y, box.right, y};
            rows_.push_back(image.tightened(row).value_or(row));
        }
    }

    // The bar of "!": both edges run straight up.
    bool is_bar() const {
        return is_smooth(&LayoutRect::left, 0, last(), 4) && is_smooth(&LayoutRect::right, 0, last(), 4);
    }

    // The hook of "?": the right edge runs smoothly up, and the left edge leaps once where the hook begins.
    bool is_hook() const {
        if (!is_smooth(&LayoutRect::right, 0, last() - 2, 2)) return false;
        for (int i = 0; i < last(); ++i)
            if (rows_[i].left - rows_[i + 1].left >= 5) return is_smooth(&LayoutRect::left, i + 1, last() - 2, 2);
        return false;
    }

private:
    int last() const { return static_cast<int>(rows_.size()) - 1; }
    bool is_smooth(int LayoutRect::*edge, int first, int last, int limit) const {
        for (int i = first; i < last; ++i)
            if (std::abs(rows_[i + 1].*edge - rows_[i].*edge) > limit) return false;
        return true;
    }

    std::vector<LayoutRect> rows_;
};

bool is_straight_stroke(const LineImage& image, const LayoutRect& box) {
    if (10 * box.height() > 35 * box.width()) return StrokeEdges(image, box).is_bar();
    return 100 * box.height() > 125 * box.width() && StrokeEdges(image, box).is_hook();
}

// In a broad face the hook of "?" is barely taller than it is wide, too broad for the hook test of a straight stroke;
// without this its dot would be cut off as ink below the line, and the hook alone reads as "7".
bool is_broad_hook(const LineImage& image, const LayoutRect& box) {
    return box.height() > box.width() && StrokeEdges(image, box).is_hook();
}

bool has_own_dot_below(const LineImage& image, const Stack& stack, int height) {
    if (stack.count() != 2 || stack.chosen != 1) return false;
    const LayoutRect& dot = stack.layers[0];
    const LayoutRect& stroke = stack.layers[1];
    const int dot_size = std::max(height / 4, 10);
    if (std::max(dot.width(), dot.height()) >= dot_size || dot.width() > dot.height() + 3) return false;
    if (std::abs(stack.box.height() - height) >= std::abs(stroke.height() - height)) return false;

    const int overlap = std::min(dot.right, stroke.right) - std::max(dot.left, stroke.left);
    const bool under_bar =
        35 * stroke.width() < 10 * stroke.height() && 2 * overlap >= std::min(dot.width(), stroke.width());
    const bool under_middle =
        std::abs((dot.left + dot.right) / 2 - (stroke.left + stroke.right) / 2) < stroke.right - dot.right;
    const bool under_hook = 125 * stroke.width() < 100 * stroke.height() && under_middle;
    if ((under_bar || under_hook) && is_straight_stroke(image, stroke)) return true;
    return under_middle && is_broad_hook(image, stroke);
}

// How many places away the nearest neighbour of full height is; 0 when there is none.
int offset_of_guide(const Stacks& stacks, int index, int height) {
    for (const int offset : {-1, 1, -2, 2}) {
        if (index + offset < 0 || index + offset >= std::ssize(stacks)) continue;
        const LayoutRect guide = stacks[index + offset].kept();
        const int step = offset < 0 ? stacks[index].box.left - guide.right : guide.left - stacks[index].box.right;
        if (9 * height < 10 * guide.height() && 10 * guide.height() < 15 * height &&
            (std::abs(offset) == 1 || step < height))
            return offset;
    }
    return 0;
}

// Moves the choice by one layer when that brings the bottom into line with a neighbour's.
void choose_by_neighbour(Stacks& stacks, int index, int height) {
    Stack& stack = stacks[index];
    const int offset = offset_of_guide(stacks, index, height);
    if (stack.count() < 2 || offset == 0) return;
    const LayoutRect guide = stacks[index + offset].kept();
    const LayoutRect kept = stack.kept();

    if (kept.height() < height && stack.chosen > 0) {
        const LayoutRect& lower = stack.layers[stack.chosen - 1];
        if (std::abs(lower.bottom - guide.bottom) <= 3 && 5 * lower.height() > height &&
            5 * (kept.bottom - lower.top) < height)
            --stack.chosen;
    } else if (kept.height() > height && stack.chosen + 1 < stack.count()) {
        const LayoutRect& upper = stack.layers[stack.chosen + 1];
        const bool lines_up =
            2 * (kept.top - upper.bottom) > height && guide.bottom - kept.bottom > upper.bottom - guide.bottom;
        const bool guide_may_be_its_vowel = offset == 1 || (offset == 2 && stacks[index + 1].box.top < guide.bottom &&
                                                            10 * (guide.right - kept.left) < 12 * height);
        const bool is_consonant = guide_may_be_its_vowel && sits_beside_stem(upper, guide) &&
                                  10 * upper.height() > 4 * guide.height() && kept.bottom < guide.bottom;
        if (lines_up || is_consonant) ++stack.chosen;
    }
}

const LayoutRect* body_beside(const std::vector<LayoutRect>& segments, int index, int direction, int height) {
    const LayoutRect& speck = segments[index];
    for (const int other : {index + direction, index + 2 * direction}) {
        if (other < 0 || other >= std::ssize(segments)) break;
        const LayoutRect& body = segments[other];
        const int step = direction < 0 ? speck.left - body.right : body.left - speck.right;
        if (10 * body.height() > 4 * height && (other == index + direction || step <= height)) return &body;
    }
    return nullptr;
}

// A comma may hang below the line too, but it is narrow and stands close after its word.
bool is_speck_below_the_line(const std::vector<LayoutRect>& segments, int index, int height) {
    const LayoutRect& speck = segments[index];
    const LayoutRect* before = body_beside(segments, index, -1, height);
    if (speck.height() >= std::max(3 * height / 10, 10) || !before) return false;
    const auto is_no_comma_of = [&](const LayoutRect& body) {
        return speck.top < body.bottom && (body.bottom - speck.top > std::max(height / 8, 5) ||
                                           speck.width() > std::max(speck.height() + 3, 3 * speck.height() / 2));
    };
    if (is_no_comma_of(*before)) return true;

    const LayoutRect* after = body_beside(segments, index, +1, height);
    if (!after) return false;
    const int step_before = speck.left - before->right;
    const int step_after = after->left - speck.right;
    if (std::abs(step_after) < std::abs(step_before) && is_no_comma_of(*after)) return true;
    return speck.top < before->bottom && (step_after < 4 || 10 * step_after < 15 * step_before);
}

}  // namespace

void trim_ink_below_the_line(const LineImage& image, std::vector<LayoutRect>& segments) {
    const BoxSize typical = typical_box_size(segments);
    const int speck_size = std::max(4 * std::min(typical.width, typical.height) / 10, 10);
    Stacks stacks;
    for (const LayoutRect& box : segments) {
        Stack& stack = stacks.emplace_back(Stack{box, layers_of(image, box, typical)});
        if (stack.count() >= 2) stack.chosen = lowest_substantial_layer(image, stack, speck_size);
    }

    const int height = typical_kept_height(stacks);
    const int count = static_cast<int>(stacks.size());
    for (int i = 0; i < count; ++i) {
        choose_by_height(stacks[i], i + 1 < count ? &stacks[i + 1] : nullptr, height);
        if (has_own_dot_below(image, stacks[i], height)) stacks[i].chosen = 0;
    }
    for (int i = 0; i < count; ++i) {
        choose_by_neighbour(stacks, i, height);
        if (stacks[i].count() >= 2) segments[i] = image.tightened(stacks[i].kept()).value_or(segments[i]);
    }
    for (int i = 0; i < std::ssize(segments); ++i)
        if (is_speck_below_the_line(segments, i, height)) segments.erase(segments.begin() + i--);
}

}  // namespace pg::ocr::cjk
