/*
 * Learns by gradient descent how to mix the wide values of a sample into a model's shape
 * dimensions. The constructor sorts out the glyphs that have samples and averages them once for
 * each fold. Then learn() repeats a round: it mixes the fold's averages with the current matrix,
 * runs trials in parallel shares, sums their tallies and hands the gradient to step(). The
 * averages must be mixed before rivals are sought or trials run, since both read them. Trials only
 * read the learner's state and write to their own share's tally, so they need no lock.
 */
#include "tools/train/cjk/metric_learning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "tools/train/cjk/kernels.h"
#include "tools/train/cjk/rivals.h"
#include "tools/train/common/parallel.h"

namespace pg::train::cjk {
namespace {

using render::Random;

constexpr int kRounds = 400;
constexpr double kRate = 0.04;
// A rival that is this share of the usual distance further away has 1/e of the odds.
constexpr float kSoftness = 0.07F;
// The number of shares is fixed, and each share seeds its generator from the round and its own
// number, so the draws do not depend on how many threads run.
constexpr std::size_t kShares = 8;
constexpr std::size_t kTrialsPerShare = 1000;
constexpr int kRoundsBetweenRivalSearches = 50;
// The font families are dealt into folds; a round reads one fold against what the others look like.
constexpr int kFolds = 5;
constexpr double kMinorTrials = 0.12;

using WideVector = std::array<float, kWideDimensions>;
using Vector = std::array<float, kDimensions>;

WideVector in_deviations(const WideSample& sample) {
    WideVector values;
    std::ranges::transform(sample.values, values.begin(), [](std::int16_t value) { return value / kWideUnit; });
    return values;
}

// The last element of `mixed` is left as the caller had it, so run_trial() starts from zeros.
void mix(const Matrix& mixing, std::span<const float> wide, std::span<float> mixed) {
    for (int d = 0; d < kShapeDimensions; ++d) mixed[d] = dot(mixing[d], wide);
}

// What one share of a round adds up.
struct Tally {
    Matrix gradient{kWideDimensions, kDimensions};
    double own_distance = 0;
    int trials = 0;
    int misread = 0;
};

class MetricLearner {
public:
    MetricLearner(const ClassLayout& layout, std::span<const Glyph> glyphs,
                  const std::vector<std::vector<WideSample>>& samples);

    Matrix learn();

private:
    void average_without_each_fold();
    void run_trial(int fold, Random& random, Tally& tally) const;
    void step(const Matrix& gradient, int round);

    // The layout, glyphs and samples are borrowed, so they must outlive the learner.
    const ClassLayout& layout_;
    std::span<const Glyph> glyphs_;
    const std::vector<std::vector<WideSample>>& samples_;
    std::vector<std::size_t> taking_part_, majors_, minors_;
    std::vector<Matrix> averages_;  // for each fold, a row a glyph
    // Empty until the first round has mixed the averages that the search needs.
    std::optional<Rivals> rivals_;

    Matrix mixing_{kWideDimensions, kDimensions};
    Matrix momentum_{kWideDimensions, kDimensions};
    Matrix energy_{kWideDimensions, kDimensions};
    Matrix mixed_averages_;
    float usual_distance_ = 50;
};

MetricLearner::MetricLearner(const ClassLayout& layout, std::span<const Glyph> glyphs,
                             const std::vector<std::vector<WideSample>>& samples)
    : layout_(layout), glyphs_(glyphs), samples_(samples) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (samples[i].empty()) continue;
        (glyphs[i].is_minor() ? minors_ : majors_).push_back(i);
        taking_part_.push_back(i);
    }
    // The first metric is simply the strongest directions, unmixed: row 3 takes wide value 3
    // alone.
    for (int d = 0; d < kShapeDimensions; ++d) mixing_[d][d] = 1;
    mixed_averages_ = Matrix(kDimensions, glyphs_.size());
    average_without_each_fold();
}

void MetricLearner::average_without_each_fold() {
    averages_.assign(kFolds, Matrix(kWideDimensions, glyphs_.size()));
    parallel_for("", glyphs_.size(), [&](std::size_t glyph) {
        const std::vector<WideSample>& samples = samples_[glyph];
        for (int fold = 0; fold < kFolds; ++fold) {
            const auto is_outside = [&](const WideSample& sample) { return sample.family % kFolds != fold; };
            // A glyph whose samples all lie in one fold has none outside it. With families 2 and 7
            // alone, fold 2 counts zero, and the average then falls back on all the samples
            // instead of dividing by zero.
            const auto count = std::ranges::count_if(samples, is_outside);
            for (const WideSample& sample : samples)
                if (count == 0 || is_outside(sample))
                    add_scaled(averages_[fold][glyph], 1.0F / (count > 0 ? count : samples.size()),
                               in_deviations(sample));
        }
    });
}

// Adds the gradient of the cross-entropy of one sample, whose odds fall off exponentially with distance.
void MetricLearner::run_trial(int fold, Random& random, Tally& tally) const {
    const std::vector<std::size_t>& pool = random.chance(kMinorTrials) ? minors_ : majors_;
    const std::size_t glyph = pool[random.below(pool.size())];
    const std::vector<WideSample>& samples = samples_[glyph];
    const WideSample* sample = nullptr;
    // Draws until a sample of the fold turns up. If a fifth of the samples are in it, 20 draws
    // miss about once in 87 times, and the trial is then dropped below, as it is for a glyph with
    // no sample in the fold.
    for (int attempt = 0; attempt < 20 && (!sample || sample->family % kFolds != fold); ++attempt)
        sample = &samples[random.below(samples.size())];
    const std::vector<std::size_t> rivals = rivals_->field_of(glyph, sample->shape);
    if (sample->family % kFolds != fold || rivals.empty()) return;

    const WideVector wide = in_deviations(*sample);
    Vector mixed{};
    mix(mixing_, wide, mixed);
    std::vector<float> odds;
    for (const std::size_t rival : rivals) odds.push_back(absolute_difference(mixed, mixed_averages_[rival]));
    const float nearest = std::ranges::min(odds);
    // The first of the rivals is taken to be the glyph itself, here and in the pulls below.
    tally.own_distance += odds[0];
    tally.misread += odds[0] > nearest;
    ++tally.trials;
    // Measuring from the nearest makes the largest of the odds exactly 1, so the total cannot sink
    // to zero. At a usual distance of 50 the divisor is 3.5, and a rival 3.5 further off gets
    // 0.37.
    for (float& value : odds) value = std::exp((nearest - value) / (kSoftness * usual_distance_));
    const float total = std::accumulate(odds.begin(), odds.end(), 0.0F);

    for (std::size_t i = 0; i < rivals.size(); ++i) {
        // The faint pulls are taken seldom and that much more strongly, which saves most of the work.
        constexpr float kFaint = 0.1F;
        // Odds of 1 for the glyph and 0.25 for one rival give shares of 0.8 and 0.2, hence pulls
        // of 0.2 and -0.2: descent shortens the first distance and lengthens the second.
        float pull = (i == 0) - odds[i] / total;
        // A pull of 0.02 is kept one time in five, as 0.1, so its average is unchanged.
        if (std::abs(pull) < kFaint) pull = random.chance(std::abs(pull) / kFaint) ? std::copysign(kFaint, pull) : 0;
        if (pull == 0) continue;
        WideVector difference = wide;
        add_scaled(difference, -1, averages_[fold][rivals[i]]);
        // The slope of a city-block distance is the sign of the gap in each dimension times the
        // unmixed difference. That holds only if both kinds of averages come from the same fold.
        for (int d = 0; d < kShapeDimensions; ++d)
            add_scaled(tally.gradient[d], mixed[d] > mixed_averages_[rivals[i]][d] ? pull : -pull, difference);
    }
}

// Each weight moves by its recent gradient over that gradient's recent magnitude. Mere growth of the whole matrix is
// taken out of the gradient, since the scale is set afterwards.
void MetricLearner::step(const Matrix& gradient, int round) {
    // The rate climbs over the first five rounds and then falls in a line: 0.008 in round 0,
    // 0.0396 in round 4, 0.0001 in round 399.
    const auto rate = static_cast<float>(kRate * std::min(1.0, (round + 1) / 5.0) * (kRounds - round) / kRounds);
    const float growth = dot(gradient.values(), mixing_.values()) / dot(mixing_.values(), mixing_.values());
    // The energy starts at zero, so after the first step it holds a mere 0.05 of the squared
    // slope. Dividing by this value, also 0.05 then, makes up for it.
    const float settled = 1 - std::pow(0.95F, static_cast<float>(round + 1));
    for (std::size_t i = 0; i < gradient.values().size(); ++i) {
        const float slope = gradient.values()[i] - growth * mixing_.values()[i];
        float& momentum = momentum_.values()[i] = std::lerp(slope, momentum_.values()[i], 0.85F);
        float& energy = energy_.values()[i] = std::lerp(slope * slope, energy_.values()[i], 0.95F);
        // The last row never receives a gradient; its energy stays zero, and this test keeps it
        // from dividing zero by zero.
        if (energy > 0) mixing_.values()[i] -= rate * momentum / std::sqrt(energy / settled);
    }
}

Matrix MetricLearner::learn() {
    int trials = 0, misread = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int fold = round % kFolds;
        parallel_for("", kShares, [&](std::size_t share) {
            for (std::size_t i = share; i < taking_part_.size(); i += kShares)
                mix(mixing_, averages_[fold][taking_part_[i]], mixed_averages_[taking_part_[i]]);
        });
        // Rivals are sought anew as the metric changes. The interval is a multiple of the fold
        // count, so the search sees the averages of fold 0 each time.
        if (round % kRoundsBetweenRivalSearches == 0) rivals_.emplace(layout_, glyphs_, taking_part_, mixed_averages_);

        std::vector<Tally> tallies(kShares);
        parallel_for("", kShares, [&](std::size_t share) {
            Random random({static_cast<std::uint64_t>(round), share});
            for (std::size_t i = 0; i < kTrialsPerShare; ++i) run_trial(fold, random, tallies[share]);
        });
        Tally all;
        for (const Tally& tally : tallies) {
            add_scaled(all.gradient.values(), 1, tally.gradient.values());
            all.own_distance += tally.own_distance;
            all.trials += tally.trials;
            all.misread += tally.misread;
        }
        if (all.trials == 0) continue;
        // Keeps 70% of the old value: 50 followed by a round at 40 gives 47.
        usual_distance_ = std::lerp(static_cast<float>(all.own_distance / all.trials), usual_distance_, 0.7F);
        step(all.gradient, round);

        trials += all.trials;
        misread += all.misread;
        // The counts are cleared after each cycle of folds, so the line for round 100 covers
        // rounds 96 to 100, one for each fold.
        if (fold == kFolds - 1 && (round + 1) % 100 == 0)
            std::fprintf(stderr, "Learning the metric: round %d misreads %.2f%% of unfamiliar prints\n", round + 1,
                         100.0 * misread / trials);
        if (fold == kFolds - 1) trials = misread = 0;
    }
    return mixing_;
}

}  // namespace

Matrix learn_metric(const ClassLayout& layout, std::span<const Glyph> glyphs,
                    const std::vector<std::vector<WideSample>>& samples) {
    return MetricLearner(layout, glyphs, samples).learn();
}

}  // namespace pg::train::cjk
