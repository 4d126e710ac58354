#include "ocr/cjk/classifier/template_search.h"

#include <cstdlib>

#include "base/vectorised.h"

namespace pg::ocr::cjk {
namespace {

// The templates of a preferred class are offered at this share of their distance, so that they win close calls.
constexpr int kPreferredPercent = 95;

// The city-block distance, summed only until it reaches `limit`.
std::uint32_t partial_distance(const ProjectedVector& vector, const std::int16_t* centre, std::uint32_t limit) {
    std::uint32_t sum = 0;
    for (int d = 0; d < kDimensions && sum < limit; ++d) sum += std::abs(vector[d] - centre[d]);
    return sum;
}

bool is_close_call(std::uint32_t nearest, std::uint32_t second) {
    return second != 0 && 256 - nearest * 256 / second <= 19;
}

}  // namespace

SearchedClusters nearest_clusters(const std::int16_t* centres, const ProjectedVector& vector, CharacterSet set) {
    constexpr int kKept = std::tuple_size_v<decltype(SearchedClusters::clusters)>;
    const bool may_widen = set != CharacterSet::Korean;
    SearchedClusters found;
    std::array<std::uint32_t, kKept> distances{};
    for (int cluster = 0; cluster < kClusterCount; ++cluster) {
        const std::int16_t* centre = centres + cluster * kDimensions;
        // The first few enter whatever their distance, so for them it matters where the summing stopped.
        const bool has_room = found.count < kKept;
        const std::uint32_t distance = has_room && cluster > 0 && may_widen
                                           ? partial_distance(vector, centre, distances[found.count - 1])
                                           : city_block_distance(vector, centre);
        if (!has_room && distance >= distances.back()) continue;
        int rank = has_room ? found.count++ : kKept - 1;
        for (; rank > 0 && distance < distances[rank - 1]; --rank) {
            distances[rank] = distances[rank - 1];
            found.clusters[rank] = found.clusters[rank - 1];
        }
        distances[rank] = distance;
        found.clusters[rank] = cluster;
    }
    if (!may_widen || !is_close_call(distances[0], distances[1])) found.count = 1;
    return found;
}

PG_VECTORISED void TemplateRanking::offer_class(int class_index) {
    const int penalty = file_.layout().penalty_of(class_index);
    const int end = file_.first_template(class_index + 1);
    int t = file_.first_template(class_index);
    for (; t < end && count_ < kKept; ++t) offer(t, file_.template_distance(vector_, t) + penalty);
    // Into a full list, only a template whose least distance beats the last one's can enter; those are sought in a loop
    // of their own, for they are few.
    for (; (t = file_.first_template_under(rounded_, t, end, best_.back().distance - penalty)) < end; ++t)
        offer(t, file_.template_distance(vector_, t) + penalty);
}

void TemplateRanking::offer_preferred_class(int class_index) {
    for (int t = file_.first_template(class_index); t < file_.first_template(class_index + 1); ++t)
        offer(t, file_.template_distance(vector_, t) * kPreferredPercent / 100);
}

inline void TemplateRanking::offer(int template_index, int distance) {
    if (count_ == kKept && distance >= best_.back().distance) return;
    int rank = count_ < kKept ? count_++ : kKept - 1;
    for (; rank > 0 && distance < best_[rank - 1].distance; --rank) best_[rank] = best_[rank - 1];
    best_[rank] = {file_.template_code(template_index), distance};
}

}  // namespace pg::ocr::cjk
