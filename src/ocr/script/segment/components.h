#pragma once

#include <optional>
#include <vector>

#include "ocr/script/classify/recognizer_context.h"

// From the pixels of a line to its connected components of ink, each a glyph node with a box and a label.
namespace pg::ocr::script {

// The label of the component that each pixel of the line image belongs to; 0 for paper, and outside the image.
class LabelMap {
public:
    LabelMap(int width, int height, std::vector<int> labels)
        : width_(width), height_(height), labels_(std::move(labels)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int at(int x, int y) const { return contains(x, y) ? labels_[index(x, y)] : 0; }
    void set(int x, int y, int label) {
        if (contains(x, y)) labels_[index(x, y)] = label;
    }
    void relabel(const GlyphBox& area, int from, int to);
    // Whether every pixel of the box, whose bottom is its lowest row, is on the map.
    bool holds(const GlyphBox& box) const {
        return box.left >= 0 && box.bottom >= 0 && box.right < width_ && box.top < height_;
    }
    // Row `y` without bounds, for loops that have checked them.
    const int* row(int y) const { return labels_.data() + index(0, y); }
    int* row(int y) { return labels_.data() + index(0, y); }

private:
    bool contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

    int width_;
    int height_;
    std::vector<int> labels_;
};

// Replaces the line's glyphs by the 8-connected components of the image, in the order of their first pixels.
// Those for which the line has no room stay unlabelled.
LabelMap label_components(const GlyphBitmap& image, GlyphLine& line);

enum class Fragmentation { Sound, Crumbled, Hopeless };

// Whether the line has too many components for its length.
Fragmentation is_fragmented(const GlyphLine& line, Script script);

// The labelled ink, with every pixel of paper filled that ink mostly surrounds.
GlyphBitmap fill_background_holes(const LabelMap& labels);

// Labels the image and sorts the components from left to right. A crumbled image is mended once and
// labelled again. Nothing when there is no ink, or too much noise to be text.
std::optional<LabelMap> find_components(GlyphBitmap& image, GlyphLine& line, Script script);
inline std::optional<LabelMap> find_components(RecognizerContext& context) {
    return find_components(context.image, context.line, context.script());
}

// Makes `other` a part of `glyph`, and frees it.
void join_components(GlyphLine& line, LabelMap& labels, GlyphNode& glyph, GlyphNode& other);

// Gives each glyph the bitmap of its own label.
void cut_glyph_bitmaps(GlyphLine& line, const LabelMap& labels);

// The blank columns between `right` and any ink on its left, on its top and bottom rows where they pass `left`.
int gap_between(const GlyphNode& left, const GlyphNode& right, const LabelMap& labels);

// How ink continues to the right: upward in forward-leaning strokes, downward in backward-leaning ones.
struct Lean {
    int pixels = 0;
    int rising = 0;
    int falling = 0;

    void add(const LabelMap& labels, const GlyphBox& box);
    int per_mille() const { return pixels == 0 ? 0 : static_cast<int>((rising - falling) * 1000LL / pixels); }
};

// Whether the components lean forward, before any is classified.
bool detect_slant(const GlyphLine& line, const LabelMap& labels);

}  // namespace pg::ocr::script
