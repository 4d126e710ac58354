/*
 * Improves the mixing and the prototypes by stochastic gradient descent on pairs of distances.
 * Refinement copies the model into flat arrays, and run() works in rounds: the learners start from
 * the same parameters, take random steps of their own, and are averaged into the start of the next
 * round. A step draws a glyph and, if there are any, a stray; it pulls the glyph and its own
 * prototype together and pushes wrong ones away, harder the more a margin is missed. store()
 * writes the result back in the order in which the constructor read it.
 */
#include "tools/train/glyph_model/refinement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/vectorised.h"
#include "tools/render/random.h"
#include "tools/train/common/parallel.h"

namespace pg::train {
namespace {

using ocr::script::kDimensions;

// Learners descend side by side from a common model, and their changes are averaged after every round.
constexpr std::size_t kLearners = 4;
constexpr int kStepsInRound = 4000;
constexpr int kStages = 3;  // before each, every example's rivals are found anew

// A margin is the logarithm of the ratio that a wrong distance should have to the right one.
constexpr float kRivalMargin = 0.35F;
constexpr float kStrayMargin = 0.6F;
constexpr float kSoftness = 0.1F;
constexpr float kHopeless = 0.25F;  // an example that is this far on the wrong side is taken for mislabelled
constexpr float kStrayWeight = 0.4F;
constexpr float kPull = 0.035F;  // keeps the prototypes among their samples

constexpr float kMixingRate = 0.02F;
constexpr float kPrototypeRate = 6.0F;

constexpr int kLanes = 8;
using Point = std::array<float, kDimensions>;

float total(const std::array<float, kLanes>& lanes) {
    return ((lanes[0] + lanes[4]) + (lanes[1] + lanes[5])) + ((lanes[2] + lanes[6]) + (lanes[3] + lanes[7]));
}

// The index counts through the prototypes of all classes in one array. -1 means that nothing was
// found.
struct Hit {
    int prototype = -1;
    float distance = std::numeric_limits<float>::max();
};

// Sums are taken in fixed lanes, so that they vectorise and yet come out the same on every processor.
PG_VECTORISED Hit nearest_of(const Point& point, const Point* prototypes, int first, int end, Hit best) {
    for (int index = first; index < end; ++index) {
        std::array<float, kLanes> lanes{};
#pragma GCC unroll 8
        // kDimensions must be a multiple of kLanes, or the last block would read past the end of
        // the point.
        for (int block = 0; block < kDimensions; block += kLanes)
            for (int i = 0; i < kLanes; ++i) lanes[i] += std::abs(point[block + i] - prototypes[index][block + i]);
        // A tie keeps the earlier prototype, and an empty range returns `best` as it came, so
        // calls can be chained over several classes.
        if (const float distance = total(lanes); distance < best.distance) best = {index, distance};
    }
    return best;
}

PG_VECTORISED Point mixed(const Point* columns, const float* coordinates) {
    Point point{};
    for (int direction = 0; direction < kBasisSize; ++direction) {
#pragma GCC unroll 64
        for (int i = 0; i < kDimensions; ++i) point[i] += columns[direction][i] * coordinates[direction];
    }
    return point;
}

PG_VECTORISED void add_outer_product(Point* __restrict columns, Point change, const float* __restrict coordinates) {
    for (int direction = 0; direction < kBasisSize; ++direction)
        for (int i = 0; i < kDimensions; ++i) columns[direction][i] += change[i] * coordinates[direction];
}

struct Parameters {
    std::vector<Point> columns;  // of the mixing, one a direction of the basis
    std::vector<Point> prototypes;
};

struct Example {
    // Points into a row of the BasisPoints, which must stay in place while the Refinement is in
    // use.
    const float* coordinates;
    int cls;                             // -1 for a stray
    std::array<std::int16_t, 6> rivals;  // the nearest classes that are not its twins
};

class Refinement {
public:
    Refinement(const MixedModel& model, const BasisPoints& points, const std::vector<ClassRecipe>& recipes)
        : recipes_(recipes), common_{std::vector<Point>(kBasisSize), {}}, first_{0} {
        for (int row = 0; row < kDimensions; ++row)
            for (int direction = 0; direction < kBasisSize; ++direction)
                common_.columns[direction][row] = model.mixing[row][direction];
        for (int cls = 0; cls < std::ssize(model.prototypes); ++cls) {
            for (std::size_t i = 0; i < model.prototypes[cls].rows(); ++i)
                std::ranges::copy(model.prototypes[cls][i], common_.prototypes.emplace_back().begin());
            // Running totals: classes with 3, 0 and 2 prototypes give {0, 3, 3, 5}, so that class
            // 1 has the empty range from 3 to 3.
            first_.push_back(static_cast<int>(common_.prototypes.size()));
            for (std::size_t i = 0; i < points.of_class[cls].rows(); ++i)
                glyphs_.push_back({points.of_class[cls][i].data(), cls, {}});
        }
        for (std::size_t i = 0; i < points.strays.rows(); ++i) strays_.push_back({points.strays[i].data(), -1, {}});

        // The strong directions have large coordinates, and would swing wildly at the rate that suits the weak ones.
        for (const Example& glyph : glyphs_)
            for (int i = 0; i < kBasisSize; ++i) damping_[i] += glyph.coordinates[i] * glyph.coordinates[i];
        // A mean square of 25 gives a factor of 0.04, but anything below 1 gives 1, so weak
        // directions are not sped up.
        for (float& squares : damping_) squares = 1 / std::max(1.0F, squares / static_cast<float>(glyphs_.size()));
    }

    void run(const FitOptions& options) {
        const auto steps = options.epochs * static_cast<double>(glyphs_.size());
        // With 100,000 glyphs and 8 epochs this makes 800,000 / 16,000 = 50 rounds, in stages of
        // 17, so rivals are found at rounds 0, 17 and 34. Zero epochs make no rounds, and the
        // modulo by a stage of 0 is not reached.
        const int rounds = static_cast<int>(std::ceil(steps / (kLearners * kStepsInRound)));
        const int rounds_in_stage = (rounds + kStages - 1) / kStages;
        for (int round = 0; round < rounds; ++round) {
            if (round % rounds_in_stage == 0) find_rivals();
            const float pace = 1 - static_cast<float>(round) / static_cast<float>(rounds);
            std::vector<Parameters> learners(kLearners, common_);
            parallel_for("", kLearners, [&](std::size_t learner) {
                // The sequence depends on the round and the learner, not on the thread, and each
                // learner changes only its own copy.
                render::Random random({options.seed, std::uint64_t(round), learner});
                for (int step = 0; step < kStepsInRound; ++step) learn(learners[learner], pace, random);
            });
            average(learners, &Parameters::columns);
            average(learners, &Parameters::prototypes);
        }
    }

    void store(MixedModel& model) const {
        for (int row = 0; row < kDimensions; ++row)
            for (int direction = 0; direction < kBasisSize; ++direction)
                model.mixing[row][direction] = common_.columns[direction][row];
        auto prototype = common_.prototypes.begin();
        for (Matrix& rows : model.prototypes)
            for (std::size_t i = 0; i < rows.rows(); ++i) std::ranges::copy(*prototype++, rows[i].begin());
    }

private:
    // An example as a learner sees it, and the way it is to move.
    struct Probe {
        const Example& example;
        // Stays as it was when drawn. What the mixing should do about it gathers in `change` until
        // move_mixing() applies it.
        Point point;
        Point change{};
    };

    Hit nearest_in(const Parameters& model, const Point& point, int cls, Hit best = {}) const {
        return nearest_of(point, model.prototypes.data(), first_[cls], first_[cls + 1], best);
    }

    Hit nearest_rival(const Parameters& model, const Probe& probe) const {
        Hit best;
        for (int cls : probe.example.rivals)
            if (cls >= 0) best = nearest_in(model, probe.point, cls, best);
        return best;
    }

    void find_rivals(Example& example) const {
        const Point point = mixed(common_.columns.data(), example.coordinates);
        std::vector<std::pair<float, int>> classes;
        classes.reserve(recipes_.size());
        // are_twins() holds for a class and itself, so a glyph's own class is left out as well;
        // for a stray every class is a possible rival.
        for (int cls = 0; cls < std::ssize(recipes_); ++cls)
            if (example.cls < 0 || !are_twins(recipes_, example.cls, cls))
                classes.emplace_back(nearest_in(common_, point, cls).distance, cls);
        const std::size_t count = std::min(classes.size(), example.rivals.size());
        // Pairs compare by distance and then by class number, which settles ties. Places left over
        // hold -1, which nearest_rival() skips.
        std::ranges::partial_sort(classes, classes.begin() + count);
        example.rivals.fill(-1);
        for (std::size_t i = 0; i < count; ++i) example.rivals[i] = static_cast<std::int16_t>(classes[i].second);
    }

    void find_rivals() {
        constexpr std::size_t kBatches = 64;
        parallel_for("Refining", kBatches, [&](std::size_t batch) {
            // Integer division cuts the examples into adjoining ranges: of 100, batch 0 takes
            // number 0 and batch 1 takes numbers 1 and 2. No two batches write to the same
            // example.
            for (auto* examples : {&glyphs_, &strays_})
                for (std::size_t i = examples->size() * batch / kBatches; i < examples->size() * (batch + 1) / kBatches;
                     ++i)
                    find_rivals((*examples)[i]);
        });
    }

    // How urgently a wrong distance must grow against a right one: near 1 on the wrong side, near 0 past the margin.
    static float urgency(const Hit& right, const Hit& wrong, float margin) {
        if (wrong.prototype < 0 || wrong.distance <= 0) return 0;
        // With the right distance at 1000 and the wrong one at 1300 the lag is -0.26, and a margin
        // of 0.35 gives 1 / (1 + exp(-0.88)), about 0.71. The other way round the lag is 0.26,
        // beyond kHopeless, and the result is 0.
        const float lag = std::log(right.distance / wrong.distance);
        return lag > kHopeless ? 0 : 1 / (1 + std::exp(-(lag + margin) / kSoftness));
    }

    // Shortens the logarithm of a distance with the given force; a negative force lengthens it.
    static void attract(Parameters& model, Probe& probe, const Hit& hit, float force) {
        // Must come before the prototype is looked up: without a rival the force is 0 and the
        // index -1.
        if (force == 0) return;
        Point& prototype = model.prototypes[hit.prototype];
        const float step = force / hit.distance;
        // The slope of the logarithm of a sum of absolute differences is each difference's sign
        // over that sum, so all coordinates move equally far. The handicap's is left out, which
        // keeps its row of the mixing at zero.
        for (int i = 0; i < kShapeDimensions; ++i) {
            const float toward = probe.point[i] > prototype[i] ? step : -step;
            prototype[i] += kPrototypeRate * toward;
            probe.change[i] -= kMixingRate * toward;
        }
    }

    void move_mixing(Parameters& model, const Probe& probe) const {
        std::array<float, kBasisSize> damped;
        for (int i = 0; i < kBasisSize; ++i) damped[i] = probe.example.coordinates[i] * damping_[i];
        add_outer_product(model.columns.data(), probe.change, damped.data());
    }

    void learn(Parameters& model, float pace, render::Random& random) const {
        const auto draw = [&](const std::vector<Example>& examples) {
            const Example& example = examples[random.below(examples.size())];
            return Probe{example, mixed(model.columns.data(), example.coordinates)};
        };
        Probe glyph = draw(glyphs_);
        const Hit own = nearest_in(model, glyph.point, glyph.example.cls);
        // attract() would divide by this distance.
        if (own.distance <= 0) return;
        const Hit rival = nearest_rival(model, glyph);
        const float margin = kRivalMargin + recipes_[glyph.example.cls].extra_margin;
        // The last factor is needed because kPull alone would leave a force when there is no
        // rival. At full pace an urgency of 0.71 gives about 0.745, and a glyph far past its
        // margin still gets 0.035.
        const float against_rival = pace * (kPull + urgency(own, rival, margin)) * (rival.prototype >= 0);
        attract(model, glyph, rival, -against_rival);

        float against_stray = 0;
        if (!strays_.empty()) {
            Probe stray = draw(strays_);
            const Hit lure = nearest_rival(model, stray);
            // Sets the glyph's distance to its own class against the stray's distance to its
            // nearest one. At 1000 against 1500 the urgency is about 0.88, which at full pace
            // makes a force of 0.35.
            against_stray = pace * kStrayWeight * urgency(own, lure, kStrayMargin);
            attract(model, stray, lure, -against_stray);
            move_mixing(model, stray);
        }
        // The pull on the own prototype equals the two pushes together.
        attract(model, glyph, own, against_rival + against_stray);
        move_mixing(model, glyph);
    }

    void average(const std::vector<Parameters>& learners, std::vector<Point> Parameters::*part) {
        std::vector<Point>& points = common_.*part;
        // The learners hold copies of their own, so the common values can be cleared before the
        // sum is taken.
        std::ranges::fill(points, Point{});
        for (const Parameters& learner : learners)
            for (std::size_t index = 0; index < points.size(); ++index)
                for (int i = 0; i < kDimensions; ++i) points[index][i] += (learner.*part)[index][i] / kLearners;
    }

    const std::vector<ClassRecipe>& recipes_;
    Parameters common_;
    std::vector<int> first_;  // prototype of each class, and the end
    std::vector<Example> glyphs_;
    std::vector<Example> strays_;
    std::array<float, kBasisSize> damping_{};
};

}  // namespace

void refine(MixedModel& model, const BasisPoints& points, const std::vector<ClassRecipe>& recipes,
            const FitOptions& options) {
    Refinement refinement(model, points, recipes);
    refinement.run(options);
    refinement.store(model);
}

}  // namespace pg::train
