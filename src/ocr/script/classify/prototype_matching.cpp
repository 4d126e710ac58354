// Projection and the two searches of a ModelSet. Nearly all of a line's time is spent here, so the inner loops are
// written for the compiler to turn into vector code.

#include <algorithm>
#include <bit>
#include <limits>

#include "ocr/script/classify/model_set.h"
#include "ocr/script/classify/wide_vectors.h"

namespace pg::ocr::script {
namespace {

PG_WIDE_VECTORS std::int32_t dot_product(const std::int16_t* weights, const std::int16_t* values, int count) {
    std::uint32_t sum = 0;  // unsigned, so that a damaged model may wrap it
    for (int i = 0; i < count; ++i) sum += weights[i] * values[i];
    return static_cast<std::int32_t>(sum);
}

// The sum of the absolute differences over the dimensions first..first + Count - 1.
template <int Count>
inline int difference(const Projection& a, const Projection& b, int first = 0) {
    int sum = 0;
    for (int i = 0; i < Count; ++i) {
        const std::int16_t x = a[first + i];
        const std::int16_t y = b[first + i];
        sum += std::uint16_t(std::max(x, y) - std::min(x, y));
    }
    return sum;
}

PG_WIDE_VECTORS int prototype_distance(const Projection& glyph, std::span<const Projection> prototypes) {
    int nearest = std::numeric_limits<int>::max();
    for (const Projection& prototype : prototypes)
        nearest = std::min(nearest, difference<kDimensions>(glyph, prototype));
    return nearest / kDimensions;
}

void insert_top_n(std::vector<Match>& top, const Match& match) {
    if (top.size() == ModelSet::kTopN) {
        if (match.distance >= top.back().distance) return;
        top.pop_back();
    }
    top.insert(std::ranges::upper_bound(top, match.distance, {}, &Match::distance), match);
}

// Keeps each class once, with its nearest prototype.
void insert_class_once(std::vector<Match>& top, const Match& match) {
    if (top.size() == ModelSet::kTopN && match.distance >= top.back().distance) return;
    if (const auto same = std::ranges::find(top, match.id, &Match::id); same != top.end()) {
        if (same->distance <= match.distance) return;
        top.erase(same);
    }
    insert_top_n(top, match);
}

constexpr int kBlock = 8;                 // dimensions compared between two prunings
constexpr std::size_t kFewClasses = 128;  // up to here the full search is as quick
constexpr std::size_t kFewEnough = 500;   // contenders that are compared in full
constexpr std::array<std::size_t, kDimensions / kBlock> kKeptAfterBlock{512, 256, 128, 128, 128, 128, 128, 128};

struct Contender {
    const Projection* prototype;
    ClassId id;
    int sum;  // over the dimensions compared so far
};

void compare_block(std::vector<Contender>& contenders, const Projection& glyph, int block) {
    for (Contender& contender : contenders)
        contender.sum += difference<kBlock>(glyph, *contender.prototype, block * kBlock);
}

// Keeps roughly the `keep` nearest, found from a histogram around the mean instead of by sorting.
void prune_candidates(std::vector<Contender>& contenders, std::size_t keep) {
    if (contenders.size() <= keep) return;
    std::int64_t total = 0;
    int least = std::numeric_limits<int>::max();
    int most = 0;
    for (const Contender& contender : contenders) {
        total += contender.sum;
        least = std::min(least, contender.sum);
        most = std::max(most, contender.sum);
    }
    const int mean = int(total / std::ssize(contenders));
    const unsigned spread = (2 * std::min(mean - least, most - mean) + 255) / 256;
    const int exponent = spread < 2 ? 0 : int(std::bit_width(spread - 1)) - 1;

    constexpr int kMeanBin = 128;
    std::array<std::size_t, 256> histogram{};
    for (const Contender& contender : contenders) {
        const int offset = std::abs(contender.sum - mean) >> exponent;
        ++histogram[std::clamp(contender.sum < mean ? kMeanBin - offset : kMeanBin + offset, 0, 255)];
    }
    int bin = 0;
    for (std::size_t counted = histogram[0]; counted < keep; counted += histogram[bin]) ++bin;
    const int steps = bin >= kMeanBin - 1 ? bin - (kMeanBin - 1) : bin - kMeanBin;
    // Where most sums are equal the bound can fall on the least of them, which must survive.
    const int bound = std::max(mean + steps * (1 << exponent), least + 1);
    std::erase_if(contenders, [&](const Contender& contender) { return contender.sum >= bound; });
}

}  // namespace

Projection ModelSet::project_features(const GlyphFeatures& features) const {
    std::array<std::int16_t, kPaddedFeatures> values{};
    std::ranges::copy(features, values.begin());
    Projection glyph;
    for (int row = 0; row < kDimensions; ++row) {
        const std::int64_t sum = dot_product(weights_[row].data(), values.data(), kPaddedFeatures);
        glyph[row] = std::int16_t(std::clamp<std::int64_t>((sum >> shift_) - bias_[row], -32767, 32767));
    }
    return glyph;
}

std::vector<Match> ModelSet::match(const GlyphFeatures& features, std::span<const ClassId> classes) const {
    const Projection glyph = project_features(features);
    std::vector<Match> top;
    top.reserve(kTopN);
    for (ClassId id : classes)
        if (const auto rows = prototypes(id); !rows.empty()) insert_top_n(top, {id, prototype_distance(glyph, rows)});
    return top;
}

std::vector<Match> ModelSet::match_pruned(const GlyphFeatures& features, std::span<const ClassId> classes) const {
    if (classes.size() <= kFewClasses) return match(features, classes);

    const Projection glyph = project_features(features);
    std::vector<Contender> contenders;
    contenders.reserve(prototypes_.size());
    for (ClassId id : classes)
        for (const Projection& prototype : prototypes(id)) contenders.push_back({&prototype, id, 0});

    for (int block = 0; block < kDimensions / kBlock - 1 && contenders.size() > kFewEnough; ++block) {
        compare_block(contenders, glyph, block);
        prune_candidates(contenders, kKeptAfterBlock[block]);
    }

    std::vector<Match> top;
    for (const Contender& contender : contenders)
        insert_class_once(top, {contender.id, prototype_distance(glyph, {contender.prototype, 1})});
    return top;
}

}  // namespace pg::ocr::script
