#pragma once

// The two stages of a match: the nearest clusters offer classes, and the templates of those classes are ranked.

#include <array>
#include <cstdint>
#include <span>

#include "ocr/cjk/classifier/classifier_file.h"

namespace pg::ocr::cjk {

// The clusters whose members compete for a character, nearest first.
struct SearchedClusters {
    std::array<int, 4> clusters{};
    int count = 0;

    std::span<const int> all() const { return std::span(clusters).first(count); }
};

// The nearest of the `kClusterCount` vectors at `centres`. Except in Korean, a close call widens the search to four.
SearchedClusters nearest_clusters(const std::int16_t* centres, const ProjectedVector& vector, CharacterSet set);

struct RankedTemplate {
    Code code = 0;
    int distance = 0;
};

// Keeps the 15 templates nearest to a character; of two at the same distance, the one offered first stays ahead.
class TemplateRanking {
public:
    TemplateRanking(const CjkClassifierFile& file, const ProjectedVector& vector)
        : file_(file), vector_(vector), rounded_(file.rounded(vector)) {}

    // Offers every template of a class, with the penalty of the class's level.
    void offer_class(int class_index);
    // The same without a penalty, and 5% nearer.
    void offer_preferred_class(int class_index);

    std::span<const RankedTemplate> best() const { return std::span(best_).first(count_); }

private:
    static constexpr int kKept = 15;

    void offer(int template_index, int distance);

    const CjkClassifierFile& file_;
    const ProjectedVector vector_;
    const RoundedVector rounded_;
    std::array<RankedTemplate, kKept> best_{};
    int count_ = 0;
};

}  // namespace pg::ocr::cjk
