/*
 * Works out which glyphs each glyph has to be told from. The constructor ranks the glyphs that a
 * cluster may offer by the distance between their middles and keeps the nearest. field_of starts
 * from that list, or from the classes that a flagged shape admits, and puts the glyph itself
 * first.
 */
#include "tools/train/cjk/rivals.h"

#include <algorithm>

#include "ocr/cjk/classifier/class_filter.h"
#include "tools/train/cjk/kernels.h"
#include "tools/train/common/parallel.h"

namespace pg::train::cjk {
namespace {

constexpr std::size_t kRivals = 24;

}  // namespace

// The layout and the glyphs are referred to, not copied, so both have to outlive this object;
// `middles` is read only here.
Rivals::Rivals(const ClassLayout& layout, std::span<const Glyph> glyphs, std::span<const std::size_t> taking_part,
               const Matrix& middles)
    : layout_(&layout), glyphs_(glyphs), nearest_(glyphs.size()) {
    std::vector<std::size_t> ordinary;
    for (const std::size_t glyph : taking_part) {
        glyphs_of_class_.emplace(glyphs[glyph].class_index, glyph);
        if (admits_cluster_member(layout, {}, glyphs[glyph].class_index)) ordinary.push_back(glyph);
    }
    parallel_for("", ordinary.size(), [&](std::size_t i) {
        std::vector<std::pair<float, std::size_t>> others;
        // The glyph meets itself here at distance zero, and field_of looks for it in the list.
        for (const std::size_t other : ordinary)
            others.emplace_back(absolute_difference(middles[ordinary[i]], middles[other]), other);
        std::ranges::partial_sort(others, others.begin() + kRivals);
        for (std::size_t rank = 0; rank < kRivals; ++rank) nearest_[ordinary[i]].push_back(others[rank].second);
    });
}

std::vector<std::size_t> Rivals::field_of(std::size_t glyph, const ShapeFlags& shape) const {
    std::vector<std::size_t> field = nearest_[glyph];
    if (shape.any()) {
        field.clear();
        for (const int class_index : candidates_by_shape(*layout_, {.shape = shape}))
            for (auto [found, end] = glyphs_of_class_.equal_range(class_index); found != end; ++found)
                field.push_back(found->second);
    }
    // Has to come before the erasure, which removes the glyph along with the others of its code.
    // For glyph 9, {5, 9, 12} ends as {9, 5} if 12 shares its code.
    if (std::ranges::count(field, glyph) == 0) return {};
    std::erase_if(field, [&](std::size_t rival) { return glyphs_[rival].code == glyphs_[glyph].code; });
    field.insert(field.begin(), glyph);
    return field;
}

}  // namespace pg::train::cjk
