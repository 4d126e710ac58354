// Trains the glyph models of the seven alphabetic scripts from fonts.
//
//     train-alphabetic FOLDER [--seed N] [MODEL...]
//
// Another seed draws other samples from the same fonts and the same wear: how far a model's figures move with it shows
// how much of a change to the trainer is chance.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

#include "base/unicode.h"
#include "tools/train/alphabetic/drawing/class_recipes.h"
#include "tools/train/alphabetic/drawing/sample_drawing.h"
#include "tools/train/glyph_model/calibration.h"

namespace pg::train {
namespace {

using ocr::Script;
using namespace ocr::script;

constexpr PrintConditions kAnyPrint{
    .smallest_em = 19, .largest_em = 64, .stretch = 0.18, .proportions = 0.09, .old_print_share = 0.45};
constexpr PrintConditions with_old_print(double share) {
    PrintConditions conditions = kAnyPrint;
    conditions.old_print_share = share;
    return conditions;
}

// Receipts are printed in the Latin alphabet: the other scripts' old print is that of books.
constexpr std::string_view kBookPrint[] = {"heavy", "faint"};
constexpr PrintConditions with_book_print() {
    PrintConditions conditions = kAnyPrint;
    conditions.worn_kinds = kBookPrint;
    return conditions;
}

struct ModelPlan {
    std::string_view name;
    Script script;
    Writing writing;
    PrintConditions conditions = kAnyPrint;
    double variants = 10;
    int numbers = 0;  // in each face, printed whole and worn before their digits are cut apart
};

// Numbers printed whole and worn as real print, their digits cut apart. The English and West European models were
// tried with them too: they read printed numbers better, but the English ones read the receipts two points worse and
// the West European one the German book lines 0.3 to 0.6 points worse, as retrains of those models do.
constexpr int kWornNumbers = 60;

constexpr ModelPlan kModels[] = {
    {"english", Script::English, Writing::Latin, with_old_print(0.6), 16},
    // The second opinion is asked about doubtful glyphs, so it sees more of the worn ones.
    {"english_second", Script::English, Writing::Latin, with_old_print(0.8), 16},
    {"west_european", Script::WestEuropean, Writing::Latin},
    {"east_european", Script::EastEuropean, Writing::Latin, kAnyPrint, 10, kWornNumbers},
    {"turkish", Script::Turkish, Writing::Latin},
    {"russian", Script::Russian, Writing::Cyrillic, with_book_print()},
    {"greek", Script::Greek, Writing::Greek},
    {"vietnamese", Script::Vietnamese, Writing::Vietnamese, kAnyPrint, 12},
};

// Never fitted on: they show how a model fares with fonts that it has not seen.
bool is_held_out(const TrainingFace& face) {
    constexpr std::string_view kFamilies[] = {"Lato", "Carlito", "DejaVu Serif", "Caladea"};
    return std::ranges::count(kFamilies, face.family) > 0;
}

DrawingPlan plain_samples(std::uint64_t seed, double variants) {
    return {seed, kOrdinaryPrint, variants, static_cast<int>(30 * variants), 0, 0, false};
}

std::string commonest_confusions(const ClassTable& classes, const ModelQuality& quality) {
    std::string text;
    for (const auto& [cls, read_as, share] :
         std::span(quality.confusions).first(std::min<std::size_t>(12, quality.confusions.size())))
        text += " " + to_utf8(classes.sequence(class_at(cls))) + " as " + to_utf8(classes.sequence(class_at(read_as))) +
                " " + std::to_string(std::lround(100 * share)) + "%;";
    return text;
}

Status train_model(const ModelPlan& plan, std::uint64_t seed, const std::filesystem::path& folder) {
    const auto faces = training_faces(plan.writing);
    if (!faces) return fail(faces.error());
    std::vector<TrainingFace> held_out;
    std::vector<TrainingFace> fitted_on;
    std::ranges::partition_copy(*faces, std::back_inserter(held_out), std::back_inserter(fitted_on), is_held_out);

    const ClassTable& classes = alphabetic_classes(plan.script);
    const std::vector<ClassRecipe> recipes = class_recipes(classes);
    const auto samples =
        draw_samples(classes, recipes, fitted_on,
                     {.seed = seed, .conditions = plan.conditions, .variants = plan.variants, .numbers = plan.numbers});
    if (!samples) return fail(samples.error());

    // As many fresh samples from the held-out faces as from all the others.
    const double weight = static_cast<double>(fitted_on.size()) / static_cast<double>(held_out.size());
    auto fresh = draw_samples(classes, recipes, fitted_on, plain_samples(seed + 1, 1));
    const auto unseen = draw_samples(classes, recipes, held_out, plain_samples(seed + 2, weight));
    if (!fresh || !unseen) return fail(fresh ? unseen.error() : fresh.error());
    append(*fresh, *unseen);

    const FittedModel model = fit_model(*samples, recipes, {.seed = seed});
    const ModelTables tables = calibrated_tables(model, recipes, *fresh);
    const ModelSet matcher(tables);
    const ModelQuality quality = measure_quality(matcher, recipes, *fresh);
    const ModelQuality on_unseen = measure_quality(matcher, recipes, *unseen);
    std::cout << plan.name << ", fresh samples: " << quality.summary() << '\n'
              << plan.name << ", unseen fonts:  " << on_unseen.summary() << '\n'
              << plan.name << ", confusions:   " << commonest_confusions(classes, quality) << std::endl;
    if (const Status status = check_bands(quality); !status) return status;
    return write_model(tables, folder / (std::string(plan.name) + ".model"));
}

int run(std::vector<std::string_view> arguments) {
    std::uint64_t seed = 0;
    if (arguments.size() >= 3 && arguments[1] == "--seed") {
        const std::string_view number = arguments[2];
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seed);
        if (error != std::errc() || end != number.data() + number.size())
            arguments.clear();
        else
            arguments.erase(arguments.begin() + 1, arguments.begin() + 3);
    }
    const auto is_model = [](std::string_view name) { return std::ranges::count(kModels, name, &ModelPlan::name) > 0; };
    if (arguments.empty() || !std::all_of(arguments.begin() + 1, arguments.end(), is_model)) {
        std::cerr << "Usage: train-alphabetic FOLDER [--seed N] [MODEL...]\nModels:";
        for (const ModelPlan& plan : kModels) std::cerr << ' ' << plan.name;
        std::cerr << '\n';
        return 2;
    }
    for (const ModelPlan& plan : kModels) {
        seed += 10;
        if (arguments.size() > 1 && std::count(arguments.begin() + 1, arguments.end(), plan.name) == 0) continue;
        if (const Status status = train_model(plan, seed, arguments[0]); !status) {
            std::cerr << plan.name << ": " << status.error().reason << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace
}  // namespace pg::train

int main(int argc, char** argv) {
    return pg::train::run({argv + 1, argv + argc});
}
