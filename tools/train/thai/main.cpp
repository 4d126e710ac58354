// Trains the two Thai models from fonts: one of whole glyphs, and one of the marks above a consonant.
//
//     train-thai FOLDER

#include <iostream>

#include "tools/train/glyph_model/calibration.h"
#include "tools/train/thai/thai_cutter.h"
#include "tools/train/thai/thai_recipes.h"

namespace pg::train {
namespace {

// The larger set is for fitting, the smaller one for calibrating and measuring.
constexpr int kLinesInFace = 600;
constexpr int kFreshLinesInFace = 30;

// Right matches must stay clear of 1426, from where the splitter considers cutting.
constexpr double kRightMedian = 1150;
// A model that misses these bands is not written.
constexpr QualityBands kBands{
    .least_accuracy = 0.9, .least_right_median = 900, .least_rival_ratio = 1.25, .least_stray_median = 0};

// Both sample sets share these conditions and differ only in seed and number of lines.
CuttingPlan cutting_plan(std::uint64_t seed, int lines) {
    return {.seed = seed,
            .conditions = {.smallest_em = 28, .largest_em = 72, .stretch = 0.18, .weight = 0.014, .proportions = 0.07},
            .lines_in_face = lines,
            .most_of_class = 150,
            .most_strays = lines};
}

// Fits on `samples`, then calibrates and measures on `fresh`, which the fitting has not seen.
Status train_model(const std::filesystem::path& path, const std::vector<ClassRecipe>& recipes, const SampleSet& samples,
                   const SampleSet& fresh) {
    const auto tables = calibrated_tables(fit_model(samples, recipes), recipes, fresh, kRightMedian);
    const ModelQuality quality = measure_quality(ocr::script::ModelSet(tables), recipes, fresh);
    // Printed before the check, so that a rejected model still shows its figures.
    std::cout << path.stem().string() << ", fresh samples: " << quality.summary() << std::endl;
    if (const Status status = check_bands(quality, kBands); !status) return status;
    return write_model(tables, path);
}

Status train(const std::filesystem::path& folder) {
    const auto faces = training_faces(Writing::Thai);
    if (!faces) return fail(faces.error());
    const auto words = WordSource::load(ocr::Language::Thai);
    if (!words) return fail(words.error());
    const std::vector<double> frequencies = class_frequencies(*words);

    // One cutter yields the samples of both models from the same printed lines.
    const ScriptCutter cutter = thai_cutter(sample_shares(frequencies));
    auto cut = cut_samples(cutter, *faces, cutting_plan(1, kLinesInFace));
    // Another seed, so the fresh lines are not a repeat of the training lines.
    auto cut_afresh = cut_samples(cutter, *faces, cutting_plan(2, kFreshLinesInFace));
    // When both cuts fail, the error of the first is reported.
    if (!cut || !cut_afresh) return fail(cut ? cut_afresh.error() : cut.error());
    const ThaiSamples samples = separated(std::move(*cut));
    const ThaiSamples fresh = separated(std::move(*cut_afresh));

    // This model is on disk before the marks are trained, so a later failure leaves a new
    // thai.model beside whatever marks model the folder had.
    const Status status = train_model(folder / "thai.model", glyph_recipes(frequencies), samples.glyphs, fresh.glyphs);
    if (!status) return status;
    return train_model(folder / "thai_marks.model", mark_recipes(frequencies), samples.marks, fresh.marks);
}

}  // namespace
}  // namespace pg::train

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: train-thai FOLDER\n";
        // Exit code 2 means wrong usage, 1 failed training and 0 success.
        return 2;
    }
    const pg::Status status = pg::train::train(argv[1]);
    if (!status) std::cerr << status.error().reason << '\n';
    return status ? 0 : 1;
}
