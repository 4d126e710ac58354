// Trains the two Arabic models, of letters and of ligatures, on what the segmenter cuts from printed lines.
//
//     train-arabic FOLDER [--seed N]
//
// Another seed cuts other lines from the same fonts with the same wear; the committed models are those of seed 0.

#include <charconv>
#include <iostream>
#include <numeric>

#include "ocr/core/language.h"
#include "ocr/core/language_profile.h"
#include "tools/train/arabic/piece_labels.h"
#include "tools/train/arabic/training_text.h"
#include "tools/train/glyph_model/calibration.h"

namespace pg::train {
namespace {

using namespace ocr::script;

const LineConditions kPrint{.smallest_em = 36,
                            .blur = 0.015,
                            .camera_share = 0.6,
                            .doubled_scan_share = 0.5,
                            .copies_black_and_white = ocr::profile_of(ocr::Language::Arabic).copies_black_and_white,
                            .worn_share = 0.3,
                            .worn_kinds = {"heavy", "faint"}};
const CuttingPlan kTraining{
    .seed = 1, .conditions = kPrint, .lines_in_face = 220, .most_of_class = 70, .most_strays = 200};
const CuttingPlan kFresh{.seed = 2, .conditions = kPrint, .lines_in_face = 12, .most_of_class = 10, .most_strays = 20};

constexpr FitOptions kFitting{.regularisation = 0.5, .epochs = 14};

// A little above the usual scale, so that a ligature is a poor match for every single letter.
constexpr double kRightMedian = 1400;
constexpr QualityBands kBands{
    .least_right_median = 900, .most_right_median = 1500, .most_right_ninth_decile = 2100, .least_stray_median = 2100};

// The model of the classes from `first` up to `end`, with the projection of the whole.
ModelTables part_of(const ModelTables& whole, int first, int end) {
    const auto counts = whole.prototype_count.begin();
    const auto prototypes_from = [&](int cls) {
        return whole.prototypes.begin() + kDimensions * std::accumulate(counts, counts + cls, 0);
    };
    ModelTables part = whole;
    part.prototype_count.assign(counts + first, counts + end);
    part.prototypes.assign(prototypes_from(first), prototypes_from(end));
    return part;
}

// The plan with its seed moved by `shift`.
CuttingPlan shifted(CuttingPlan plan, std::uint64_t shift) {
    plan.seed += shift;
    return plan;
}

Status train_models(const std::filesystem::path& folder, std::uint64_t seed) {
    const auto faces = training_faces(Writing::Arabic);
    if (!faces) return fail(faces.error());
    const auto words = WordSource::load(ocr::Language::Arabic, 6);
    if (!words) return fail(words.error());

    const ArabicText text(*words);
    const ScriptCutter cutter{.class_count = arabic_class_count(),
                              .compose = std::bind_front(&ArabicText::line, &text),
                              .cut = cut_arabic_line};
    const auto samples = cut_samples(cutter, *faces, shifted(kTraining, seed));
    const auto fresh = cut_samples(cutter, *faces, shifted(kFresh, seed));
    if (!samples || !fresh) return fail(samples ? fresh.error() : samples.error());

    const std::vector<ClassRecipe> recipes = arabic_recipes();
    FitOptions fitting = kFitting;
    fitting.seed += seed;
    const ModelTables tables = calibrated_tables(fit_model(*samples, recipes, fitting), recipes, *fresh, kRightMedian);
    const ModelQuality quality = measure_quality(ModelSet(tables), recipes, *fresh);
    std::cout << "Fresh samples: " << quality.summary() << std::endl;
    if (const Status status = check_bands(quality, kBands); !status) return status;

    const int letters = arabic_letter_class_count();
    if (const Status status = write_model(part_of(tables, 0, letters), folder / "arabic.model"); !status) return status;
    return write_model(part_of(tables, letters, arabic_class_count()), folder / "arabic_ligatures.model");
}

}  // namespace
}  // namespace pg::train

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    const std::string_view option = argc == 4 ? argv[2] : "";
    const std::string_view number = argc == 4 ? argv[3] : "";
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seed);
    const bool seeded = option == "--seed" && error == std::errc() && end == number.data() + number.size();
    if (argc != 2 && !seeded) {
        std::cerr << "Usage: train-arabic FOLDER [--seed N]\n";
        return 2;
    }
    const pg::Status status = pg::train::train_models(argv[1], seed);
    if (!status) std::cerr << status.error().reason << '\n';
    return status ? 0 : 1;
}
