/*
 * Refines the templates by a contest between look-alikes. tune_templates lists every sample of the
 * glyphs taking part as a lesson, draws lessons at random and passes them to TemplateTuner::learn
 * with a shrinking step. learn asks Rivals for the field, finds the nearest template of each glyph
 * in it and moves those centres. The work is sequential, since each lesson reads centres that
 * earlier ones moved, and store writes the result back at the end.
 */
#include <algorithm>
#include <cmath>

#include "tools/train/cjk/kernels.h"
#include "tools/train/cjk/model.h"
#include "tools/train/cjk/rivals.h"

namespace pg::train::cjk {
namespace {

using Vector = std::array<float, kDimensions>;

// A template this much further away has 1/e of the odds.
constexpr float kSoftness = 65;
constexpr float kFirstStep = 180;
// How strongly a template is held to the middle of its own samples, against what the contest asks of it.
constexpr float kAnchor = 0.05F;
// Without rivals, a first lesson moves a minor glyph's template by 180 * 0.4 = 72 in each shape
// dimension, and another glyph's by 9.
constexpr float kMinorAnchor = 0.4F;
constexpr std::size_t kPasses = 2;
// Templates this close are one shape, such as a hyphen and the ideograph for "one". Parting them would only spoil both.
constexpr float kTwinDistance = 550;

class TemplateTuner {
public:
    TemplateTuner(const ClassLayout& layout, std::span<const Glyph> glyphs, std::span<const Template> templates)
        : glyphs_(glyphs), templates_of_(glyphs.size()) {
        Matrix middles(kDimensions, glyphs.size());
        for (const Template& one : templates) {
            templates_of_[one.glyph].push_back(centres_.rows());
            centres_.add_row(one.centre);
        }
        for (std::size_t glyph = 0; glyph < glyphs.size(); ++glyph) {
            // Glyphs that are not common sit out, and their templates stay as they were. Leaving
            // out those without templates ensures that nearest_template finds one for every glyph
            // in a field.
            if (!glyphs[glyph].is_common() || templates_of_[glyph].empty()) continue;
            taking_part_.push_back(glyph);
            for (const std::size_t t : templates_of_[glyph])
                add_scaled(middles[glyph], 1.0F / templates_of_[glyph].size(), centres_[t]);
        }
        // The fields rest on the centres as they are now and are not worked out again as the
        // templates move.
        rivals_.emplace(layout, glyphs, taking_part_, middles);
    }

    // Draws the glyph's nearest template towards the sample and pushes those of its rivals away, each by its odds.
    void learn(std::size_t glyph, const ShapeFlags& shape, const ProjectedVector& projected, float step) {
        Vector sample;
        std::ranges::copy(projected, sample.begin());
        std::vector<Match> matches;
        for (const std::size_t rival : rivals_->field_of(glyph, shape))
            matches.push_back(nearest_template(rival, sample));
        if (matches.empty()) return;
        // field_of puts the glyph itself first, so the first match is its own template.
        const std::size_t own = matches.front().index;
        std::erase_if(matches, [&](const Match& match) { return match.index != own && are_twins(match.index, own); });

        const float nearest = std::ranges::min(matches, {}, &Match::distance).distance;
        const auto odds = [&](const Match& match) { return std::exp((nearest - match.distance) / kSoftness); };
        const float anchor = glyphs_[glyph].is_minor() ? kMinorAnchor : kAnchor;
        float total = 0;
        for (const Match& match : matches) total += odds(match);
        for (const Match& match : matches) {
            const bool is_own = match.index == own;
            // With the own template at 1000 and one rival at 1065, the odds are 1 and 0.37, and
            // the own share is 0.73. The own pull is then 0.27 and the rival's -0.27, so at a step
            // of 180 they move by about 57, anchor included, and -48.
            const float pull = is_own - odds(match) / total;
            // Rivals with hardly any share of the odds stay put, while the own template moves even
            // when it wins clearly, because of the anchor.
            if (is_own || pull < -0.01F) move(match.index, sample, step * (pull + (is_own ? anchor : 0)));
        }
    }

    // Expects the templates in the order that the constructor saw, as row t belongs to template t.
    void store(std::span<Template> templates) const {
        for (std::size_t t = 0; t < templates.size(); ++t)
            std::ranges::transform(centres_[t], templates[t].centre.begin(), [](float value) {
                // Clamped first, because converting a float that does not fit the integer type is
                // undefined.
                return static_cast<std::int16_t>(std::clamp<float>(value, INT16_MIN, INT16_MAX));
            });
    }

    std::span<const std::size_t> taking_part() const { return taking_part_; }

private:
    struct Match {
        std::size_t index = 0;
        float distance = HUGE_VALF;
    };

    Match nearest_template(std::size_t glyph, const Vector& sample) const {
        Match best;
        for (const std::size_t t : templates_of_[glyph])
            if (const float distance = absolute_difference(sample, centres_[t]) / kDimensions; distance < best.distance)
                best = {t, distance};
        return best;
    }

    void move(std::size_t t, const Vector& sample, float step) {
        const std::span<float> centre = centres_[t];
        // Each component moves by the same amount whatever its gap, which suits a distance that
        // sums absolute differences. A negative step moves the centre away from the sample.
        for (int d = 0; d < kShapeDimensions; ++d) centre[d] += sample[d] > centre[d] ? step : -step;
    }

    bool are_twins(std::size_t a, std::size_t b) const {
        // The last component holds the bias that lifts a template's distances, so it is taken out
        // and only the shapes are compared.
        const float biases = std::abs(centres_[a].back() - centres_[b].back());
        return absolute_difference(centres_[a], centres_[b]) - biases < kTwinDistance * kDimensions;
    }

    std::span<const Glyph> glyphs_;
    std::vector<std::size_t> taking_part_;
    std::vector<std::vector<std::size_t>> templates_of_;
    Matrix centres_{kDimensions};
    std::optional<Rivals> rivals_;
};

}  // namespace

void tune_templates(const ClassLayout& layout, std::span<const Glyph> glyphs, const SampleSets& samples,
                    const ProjectedSets& projected, std::span<Template> templates) {
    TemplateTuner tuner(layout, glyphs, templates);
    std::vector<std::pair<std::size_t, std::size_t>> lessons;
    for (const std::size_t glyph : tuner.taking_part())
        for (std::size_t i = 0; i < samples[glyph].size(); ++i) lessons.emplace_back(glyph, i);

    render::Random random({lessons.size()});
    const std::size_t steps = kPasses * lessons.size();
    for (std::size_t done = 0; done < steps; ++done) {
        // Lessons are drawn with replacement, so over the two passes some samples come up more
        // than twice and others not at all.
        const auto [glyph, i] = lessons[random.below(lessons.size())];
        // The step falls in a straight line from 180 through 90 at the halfway point to almost
        // nothing. Samples and projections are paired by position, so both sets have to be in the
        // same order.
        tuner.learn(glyph, samples[glyph][i].shape, projected[glyph][i], kFirstStep * (steps - done) / steps);
    }
    tuner.store(templates);
}

}  // namespace pg::train::cjk
