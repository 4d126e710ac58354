#include <algorithm>
#include <cmath>

#include "ocr/cjk/classifier/classifier_file.h"
#include "tools/train/cjk/model.h"
#include "tools/train/common/k_medians.h"
#include "tools/train/common/parallel.h"

namespace pg::train::cjk {
namespace {

// Dots and bars all normalise to the same solid block and would match at no distance at all, so that a stroke cut
// from a character would beat the whole. Such templates are lifted until their own shape scores this.
constexpr double kLowestUsualDistance = 850;
// How much further from a template its shape lies in another face than in the samples that it was made from.
constexpr double kUnfamiliarFace = 1.4;
constexpr std::size_t kFewestSamples = 8;

// Every glyph gets one template before any gets many.
std::vector<int> share_out_templates(std::span<const Glyph> glyphs, const ProjectedSets& projected, std::size_t room) {
    std::vector<std::pair<double, std::size_t>> claims;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const auto supported = static_cast<int>((projected[i].size() + kFewestSamples - 1) / kFewestSamples);
        for (int nth = 1; nth <= std::min(glyphs[i].most_templates, supported); ++nth)
            claims.emplace_back(-glyphs[i].worth * (nth == 1 ? 2 : std::pow(nth, -1.6)), i);
    }
    std::ranges::sort(claims);
    std::vector<int> counts(glyphs.size());
    for (std::size_t i = 0; i < std::min(room, claims.size()); ++i) ++counts[claims[i].second];
    return counts;
}

std::vector<Template> templates_of(std::size_t index, const Glyph& glyph, std::span<const ProjectedVector> samples,
                                   int count) {
    Matrix points(kDimensions);
    for (const ProjectedVector& sample : samples) points.add_row(sample);
    render::Random random({index});
    const Clustering clustering = k_medians(points, count, random, 6);

    std::vector<Template> templates;
    for (std::size_t k = 0; k < clustering.centres.rows(); ++k) {
        std::vector<double> distances;
        for (std::size_t i = 0; i < points.rows(); ++i)
            if (clustering.cluster_of_point[i] == k)
                distances.push_back(city_block(points[i], clustering.centres[k]) / kDimensions);
        if (distances.empty()) continue;
        const double shortfall = kLowestUsualDistance - quantile(distances, 0.5) * kUnfamiliarFace;
        const int bias = glyph.is_common() ? std::max(static_cast<int>(shortfall), 0) : 0;

        Template made{.glyph = index};
        std::ranges::copy(clustering.centres[k], made.centre.begin());
        made.centre.back() = static_cast<std::int16_t>(kBiasFloor + bias * kDimensions);
        templates.push_back(made);
    }
    return templates;
}

}  // namespace

std::vector<Template> make_templates(const ClassLayout& layout, std::span<const Glyph> glyphs,
                                     const ProjectedSets& projected) {
    const std::vector<int> counts = share_out_templates(glyphs, projected, layout.template_count);
    std::vector<std::vector<Template>> by_glyph(glyphs.size());
    parallel_for("Choosing templates", glyphs.size(), [&](std::size_t i) {
        if (counts[i] > 0) by_glyph[i] = templates_of(i, glyphs[i], projected[i], counts[i]);
    });
    std::vector<Template> templates;
    for (const std::vector<Template>& some : by_glyph) templates.insert(templates.end(), some.begin(), some.end());
    return templates;
}

}  // namespace pg::train::cjk
