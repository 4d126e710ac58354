/*
 * Groups the projected prints of glyphs into clusters and decides which classes each cluster
 * lists. Centres are found first from a random sample of prints. Each eligible glyph then votes
 * for the clusters near its prints, and the votes compete as claims for the limited member places
 * of the classifier file. The glyphs, samples and projected sets are parallel: index i means the
 * same glyph in all of them.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "ocr/cjk/classifier/class_filter.h"
#include "ocr/cjk/classifier/classifier_file.h"
#include "tools/train/cjk/model.h"
#include "tools/train/common/k_medians.h"
#include "tools/train/common/parallel.h"

namespace pg::train::cjk {
namespace {

constexpr std::size_t kClusteredSamples = 20000;
constexpr int kFewestFirstLevelMembers = 10;
// A cluster that is this share further from a sample than the nearest gets 1/e of its vote.
constexpr double kNearMiss = 0.025;
constexpr double kLeastVote = 1e-4;

using Votes = std::array<double, kClusterCount>;

bool meets_clusters(const ClassLayout& layout, const Glyph& glyph) {
    return admits_cluster_member(layout, {.second_level = true, .extension = true}, glyph.class_index);
}

std::vector<ProjectedVector> find_centres(const ClassLayout& layout, std::span<const Glyph> glyphs,
                                          const ProjectedSets& projected) {
    // The seed is fixed, so the same glyphs and prints give the same centres.
    render::Random random({kClusterCount});
    Matrix points(kDimensions);
    // Draws are repeated until enough are accepted, an uncommon glyph passing one time in ten. At
    // least one eligible glyph must have prints, or the loop has nothing to end on.
    while (points.rows() < kClusteredSamples) {
        const std::size_t i = random.below(glyphs.size());
        if (meets_clusters(layout, glyphs[i]) && !projected[i].empty() && (glyphs[i].is_common() || random.chance(0.1)))
            points.add_row(projected[i][random.below(projected[i].size())]);
    }
    const Matrix found = k_medians(points, kClusterCount, random, 10).centres;
    std::vector<ProjectedVector> centres(kClusterCount);
    // If fewer centres are found than asked for, the modulo repeats them from the first to fill
    // the table.
    for (std::size_t k = 0; k < centres.size(); ++k) std::ranges::copy(found[k % found.rows()], centres[k].begin());

    // The search judges the first few centres by a partial sum, which does no harm if they are the outlying ones.
    const auto remoteness = [](const ProjectedVector& centre) {
        return city_block_distance(centre, ProjectedVector{}.data());
    };
    std::ranges::stable_sort(centres, std::greater(), remoteness);
    return centres;
}

// For each cluster, the share of the glyph's prints that will land there, with some allowance for other faces.
Votes votes_of(std::span<const Sample> samples, std::span<const ProjectedVector> projected,
               std::span<const ProjectedVector> centres) {
    Votes votes{};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Skipped prints still count in the divisor below, so they lower the glyph's votes.
        if (samples[i].shape.small || samples[i].shape.extreme) continue;
        std::array<std::uint32_t, kClusterCount> distances;
        for (int k = 0; k < kClusterCount; ++k) distances[k] = city_block_distance(projected[i], centres[k].data());
        // The floor of 1 avoids dividing by zero when a print lies exactly on a centre.
        const double nearest = std::max(std::ranges::min(distances), 1U);
        // With the nearest at 1000, a cluster at 1050 has an excess of 2 and gets 0.14 of a vote,
        // and one beyond 1250 gets none. The nearest always gets a full vote, so a glyph's votes
        // can add up to more than 1.
        for (int k = 0; k < kClusterCount; ++k)
            if (const double excess = (distances[k] / nearest - 1) / kNearMiss; excess < 10)
                votes[k] += std::exp(-excess) / static_cast<double>(samples.size());
    }
    return votes;
}

// What it costs when the glyph cannot be read.
double importance_of(const Glyph& glyph) {
    return glyph.is_common() ? glyph.worth : 0.05 * glyph.worth;
}

}  // namespace

ClusterIndex make_cluster_index(const ClassLayout& layout, std::span<const Glyph> glyphs, const SampleSets& samples,
                                const ProjectedSets& projected) {
    ClusterIndex index{.centres = find_centres(layout, glyphs, projected)};
    std::vector<Votes> votes(glyphs.size());
    // Each task writes only its own entry, so no lock is needed. Ineligible glyphs keep zero votes
    // and make no claim by vote.
    parallel_for("Listing the clusters' members", glyphs.size(), [&](std::size_t i) {
        if (meets_clusters(layout, glyphs[i])) votes[i] = votes_of(samples[i], projected[i], index.centres);
    });

    struct Claim {
        double strength;
        int cluster;
        int class_index;
    };
    std::vector<Claim> claims;
    for (int cluster = 0; cluster < kClusterCount; ++cluster) {
        std::vector<std::pair<std::uint32_t, int>> neighbours;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            // The power favours concentrated votes: 0.5 becomes 0.41 but 0.1 becomes 0.05, so a
            // ratio of 5 grows to 8.
            if (votes[i][cluster] > kLeastVote)
                claims.push_back(
                    {std::pow(votes[i][cluster], 1.3) * importance_of(glyphs[i]), cluster, glyphs[i].class_index});
            // Only the glyph's first print is compared here. At least ten first-level glyphs must
            // have prints for the partial sort below.
            if (glyphs[i].group == Group::FirstLevel && !projected[i].empty())
                neighbours.emplace_back(city_block_distance(projected[i][0], index.centres[cluster].data()),
                                        glyphs[i].class_index);
        }
        // Every cluster offers some of the set's own characters, so that a box always gets an answer.
        std::ranges::partial_sort(neighbours, neighbours.begin() + kFewestFirstLevelMembers);
        // The infinite strength sorts these ahead of every voted claim, so they are placed before
        // the room runs out.
        for (int i = 0; i < kFewestFirstLevelMembers; ++i) claims.push_back({HUGE_VAL, cluster, neighbours[i].second});
    }
    std::ranges::stable_sort(claims, std::greater(), &Claim::strength);

    std::vector<std::set<int>> members(kClusterCount);
    std::size_t room = ClassifierFileOffsets(layout).member_capacity();
    // A class that already is in the cluster, say as a neighbour and again by vote, inserts
    // nothing and uses no room.
    for (auto claim = claims.begin(); claim != claims.end() && room > 0; ++claim)
        room -= members[claim->cluster].insert(claim->class_index).second;
    for (const std::set<int>& classes : members) index.members.emplace_back(classes.begin(), classes.end());
    return index;
}

}  // namespace pg::train::cjk
