// Trains the model of one Chinese, Japanese or Korean character set.

#include <cstdio>
#include <optional>

#include "base/files.h"
#include "ocr/cjk/classifier/classifier_file.h"
#include "tools/train/cjk/kernels.h"
#include "tools/train/cjk/model.h"
#include "tools/train/cjk/report.h"
#include "tools/train/common/parallel.h"

namespace pg::train::cjk {
namespace {

constexpr char kUsage[] = R"(usage: train-cjk MODEL [--into FOLDER] [--hold-out FAMILY | --measure FONT]

MODEL is cocr_trad, cocr_sim, jocr or kocr; it is written into resources/models unless another folder is named.
  --hold-out   train without one font family, and report how well that family is read
  --measure    train nothing, and report how well the model in the folder reads a font file
)";

// How far a first-level sample lies from the middle of its glyph's samples. The line recognisers' thresholds are
// absolute; with this spread, print in an unfamiliar face scores about 1200, or 1100 in Korean.
double wanted_spread(CharacterSet set) {
    return set == CharacterSet::Korean ? 1130 : set == CharacterSet::Japanese ? 1280 : 1220;
}

// When `measured` is set, nothing is trained and `held_out` has no effect.
struct Options {
    CharacterSet set{};
    std::filesystem::path folder = "resources/models";
    std::string held_out;
    std::string measured;
};

std::optional<Options> parse_options(std::span<const std::string_view> arguments) {
    using enum CharacterSet;
    // A model name followed by pairs of option and value makes an odd count, such as 3 for "kocr
    // --into out". No arguments at all is an even count, so the first argument exists below.
    if (arguments.size() % 2 == 0) return std::nullopt;
    std::optional<Options> options;
    // An unknown model name leaves the options empty, which also skips the loop below.
    for (const CharacterSet set : {Traditional, Simplified, Japanese, Korean})
        if (class_layout(set).file_name == arguments[0]) options = Options{.set = set};
    // An unknown option clears the result and so ends the loop. If an option is given twice, the
    // later value wins.
    for (std::size_t i = 1; options && i < arguments.size(); i += 2) {
        if (arguments[i] == "--into")
            options->folder = arguments[i + 1];
        else if (arguments[i] == "--hold-out")
            options->held_out = arguments[i + 1];
        else if (arguments[i] == "--measure")
            options->measured = arguments[i + 1];
        else
            options.reset();
    }
    return options;
}

// The median, over the prints of a selection of first-level glyphs, of the mean absolute
// difference per dimension between a print and its glyph's mean.
double usual_spread(const Matrix& directions, std::span<const Glyph> glyphs, const SampleSets& samples) {
    std::vector<double> spreads;
    // Looking at every twentieth glyph keeps this cheap, but at least one of those must be
    // first-level and have samples, or there is no median to take.
    for (std::size_t i = 0; i < glyphs.size(); i += 20) {
        if (glyphs[i].group != Group::FirstLevel) continue;
        Matrix features(kFeatureCount);
        for (const Sample& sample : samples[i]) features.add_row(sample.features);
        const Matrix points = project(features, directions);
        std::vector<float> middle(kDimensions);
        // The middle starts at zero and gains an equal fraction of each point, which makes it
        // their mean.
        for (std::size_t k = 0; k < points.rows(); ++k) add_scaled(middle, 1.0F / points.rows(), points[k]);
        for (std::size_t k = 0; k < points.rows(); ++k)
            spreads.push_back(absolute_difference(points[k], middle) / kDimensions);
    }
    return quantile(spreads, 0.5);
}

Projection calibrated_projection(const ClassLayout& layout, std::span<const Glyph> glyphs, const SampleSets& samples) {
    LearntDirections learnt = learn_directions(layout, glyphs, samples);
    // Distances grow in proportion to the weights, so a single factor brings the median to the
    // wanted value: a spread of 0.61 where 1220 is wanted gives a gain of 2000.
    const auto gain = static_cast<float>(wanted_spread(layout.set) / usual_spread(learnt.directions, glyphs, samples));
    for (float& weight : learnt.directions.values()) weight *= gain;
    return {learnt.directions, learnt.origin, layout.projection_shift};
}

Status train(const Options& options, std::span<const Glyph> glyphs) {
    const ClassLayout& layout = class_layout(options.set);
    const auto samples = make_samples(options.set, glyphs, options.held_out);
    if (!samples) return fail(samples.error());

    const Projection projection = calibrated_projection(layout, glyphs, *samples);
    ProjectedSets projected(glyphs.size());
    // Each task fills only the list of its own glyph, so the tasks share nothing that they write.
    parallel_for("", glyphs.size(), [&](std::size_t i) {
        for (const Sample& sample : (*samples)[i]) {
            projection.apply(sample.features, projected[i].emplace_back());
            // The last component is overwritten with the same constant for each print, so it adds
            // nothing to the distance between two prints.
            projected[i].back().back() = kBiasFloor;
        }
    });

    // Templates need the projected prints, and tuning then works on the templates just made. The
    // index depends on the prints alone, not on the tuned templates.
    std::vector<Template> templates = make_templates(layout, glyphs, projected);
    tune_templates(layout, glyphs, *samples, projected, templates);
    const ClusterIndex index = make_cluster_index(layout, glyphs, *samples, projected);
    return write_file(options.folder / layout.file_name, model_file(layout, glyphs, projection, templates, index));
}

Status run(const Options& options) {
    const auto glyphs = repertoire(options.set);
    if (!glyphs) return fail(glyphs.error());
    // Measuring ends here, before any training, so the model file in the folder is left as it is.
    if (!options.measured.empty())
        return report(options.folder, options.set, *glyphs, std::array{render::FontFile{options.measured}});

    // Without a family held out, the report can only show that the model is sound, not how well it generalises.
    const auto faces = faces_of_family(options.set, options.held_out.empty() ? "WenKai" : options.held_out);
    // Looking up the faces before training lets a failure here end the run early, not after the
    // long work is done.
    if (!faces) return fail(faces.error());
    if (const Status trained = train(options, *glyphs); !trained) return trained;
    // The report is given the folder and not the model, so training must have written its file
    // first. Only the first face of the family is read.
    return report(options.folder, options.set, *glyphs, std::span(*faces).first(1));
}

}  // namespace
}  // namespace pg::train::cjk

int main(int argc, char** argv) {
    // The parsed options hold their own strings, so the temporary vector of views may go once this
    // line is done.
    const auto options = pg::train::cjk::parse_options(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!options) {
        std::fputs(pg::train::cjk::kUsage, stderr);
        return 2;
    }
    const pg::Status done = pg::train::cjk::run(*options);
    if (!done) std::fprintf(stderr, "train-cjk: %s\n", done.error().reason.c_str());
    // The exit code is 0 for success, 1 for a failed run and 2, above, for arguments that could
    // not be parsed.
    return done ? 0 : 1;
}
