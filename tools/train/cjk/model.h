#pragma once

#include "base/bytes.h"
#include "tools/train/cjk/projection.h"

namespace pg::train::cjk {

// The value of every character in the last dimension. A template adds to its distance by lying above it.
inline constexpr std::int16_t kBiasFloor = INT16_MIN;

// The samples of each glyph as a model sees them.
using ProjectedSets = std::vector<std::vector<ProjectedVector>>;

struct Template {
    std::size_t glyph = 0;
    ProjectedVector centre{};
};

struct ClusterIndex {
    std::vector<ProjectedVector> centres;
    std::vector<std::vector<int>> members;  // the classes that each cluster offers, ascending
};

// As many templates as the file has room for, shared out by the glyphs' worth, in the glyphs' order.
std::vector<Template> make_templates(const ClassLayout& layout, std::span<const Glyph> glyphs,
                                     const ProjectedSets& projected);

// Moves the templates of the common glyphs so that they win their own samples from their look-alikes.
void tune_templates(const ClassLayout& layout, std::span<const Glyph> glyphs, const SampleSets& samples,
                    const ProjectedSets& projected, std::span<Template> templates);

// Lists each class in the clusters where its samples land or nearly land, as far as the file has room.
ClusterIndex make_cluster_index(const ClassLayout& layout, std::span<const Glyph> glyphs, const SampleSets& samples,
                                const ProjectedSets& projected);

Bytes model_file(const ClassLayout& layout, std::span<const Glyph> glyphs, const Projection& projection,
                 std::span<const Template> templates, const ClusterIndex& index);

}  // namespace pg::train::cjk
