// Trains the Devanagari model on what the segmenter cuts from printed lines.
//
//     train-devanagari FOLDER

#include <iostream>
#include <set>

#include "ocr/script/complex/devanagari/classes.h"
#include "tools/train/alphabetic/drawing/sample_drawing.h"
#include "tools/train/devanagari/piece_labels.h"
#include "tools/train/devanagari/training_text.h"
#include "tools/train/glyph_model/calibration.h"

namespace pg::train {
namespace {

using namespace ocr::script;

// Shared by the three cutting plans below. The labels of cut_devanagari_line rely on
// `reordered_apart`, so it must stay set.
const LineConditions kConditions{.smallest_em = 32,
                                 .largest_em = 80,
                                 .stretch = 0.14,
                                 .weight = 0.016,
                                 .proportions = 0.08,
                                 .worn_share = 0.3,
                                 .worn_kinds = {"heavy", "faint"},
                                 .language = "hi",
                                 .reordered_apart = true};
const CuttingPlan kTraining{
    .seed = 1, .conditions = kConditions, .lines_in_face = 600, .most_of_class = 32, .most_strays = 300};
// The web families that widen the older ones give fewer samples each: they add shapes without crowding out those of
// the print that the model reads best.
const CuttingPlan kWidening{
    .seed = 4, .conditions = kConditions, .lines_in_face = 200, .most_of_class = 10, .most_strays = 100};
// Compared with the family of a face as a whole string. A face named here is cut under kWidening
// instead of kTraining, not under both.
const std::set<std::string> kWideningFamilies{"Eczar",     "Gotu",   "Kurale", "Laila",
                                              "Palanquin", "Sarala", "Sumana", "Tiro"};
// Samples for calibration and measurement. They come from the same faces as the training samples
// but under another seed, and must not be merged into those, or the measured quality would no
// longer tell how the model does on unseen lines.
const CuttingPlan kFresh{
    .seed = 2, .conditions = kConditions, .lines_in_face = 10, .most_of_class = 4, .most_strays = 10};

// Latin letters and signs stand alone in a line, so they are drawn alone, in every fourth Latin face.
Result<SampleSet> latin_samples(const std::vector<ClassRecipe>& recipes) {
    const auto faces = training_faces(Writing::Latin);
    if (!faces) return fail(faces.error());
    std::vector<TrainingFace> some;
    for (std::size_t i = 0; i < faces->size(); i += 4) some.push_back((*faces)[i]);
    const ClassTable& classes = alphabetic_classes(ocr::Script::English);
    // Takes the front of the recipes, which works because HindiText::recipes puts the Latin
    // classes first and in the order of this table. Samples and recipes then agree on the class
    // numbers.
    return draw_samples(classes, {recipes.begin(), recipes.begin() + classes.size()}, some,
                        {.seed = 3, .conditions = kOrdinaryPrint, .variants = 3, .pairs = 0, .fragments = 0});
}

// The share of the samples for which the quick search finds the class that the full one does.
double pruning_agreement(const ModelSet& model, const SampleSet& samples) {
    std::vector<ClassId> classes;
    for (int cls = 0; cls < model.class_count(); ++cls) classes.push_back(class_at(cls));
    double agreed = 0;
    double count = 0;
    for (const GlyphSamples& of_class : samples.of_class) {
        for (const GlyphFeatures& sample : of_class) {
            // Compares the two searches with each other, not with the true class: a sample that
            // both misread in the same way still counts as agreement.
            agreed += model.match_pruned(sample, classes).at(0).id == model.match(sample, classes).at(0).id;
            ++count;
        }
    }
    return agreed / count;
}

// Loads faces and words, cuts and merges the samples, fits, calibrates, measures, and writes the
// model last, so a failure on the way leaves no new model file. The measured quality is printed
// but does not stop the writing.
Status train_model(const std::filesystem::path& folder) {
    const auto faces = training_faces(Writing::Devanagari);
    if (!faces) return fail(faces.error());
    const auto words = WordSource::load(ocr::Language::Hindi, 9);
    if (!words) return fail(words.error());

    const HindiText text(*words);
    const std::vector<ClassRecipe> recipes = text.recipes();
    // The cutter calls back into `text` through a pointer, and `text` in turn refers to the loaded
    // words, so both must live until the last cut_samples call is over.
    const ScriptCutter cutter{.class_count = devanagari::devanagari_classes().size(),
                              .compose = std::bind_front(&HindiText::line, &text),
                              .cut = cut_devanagari_line};
    std::vector<TrainingFace> older, widening;
    for (const TrainingFace& face : *faces)
        (kWideningFamilies.contains(face.family) ? widening : older).push_back(face);
    auto samples = cut_samples(cutter, older, kTraining);
    const auto more = cut_samples(cutter, widening, kWidening);
    const auto fresh = cut_samples(cutter, *faces, kFresh);
    // The three cuts have all run by now; if several failed, the first in this order is reported.
    if (!samples || !more || !fresh) return fail(!samples ? samples.error() : !more ? more.error() : fresh.error());
    merge_samples(*samples, *more);
    // Drawn Latin samples join the training set but not the fresh one, so the figures printed
    // below rest on what was cut from Devanagari lines.
    const auto latin = latin_samples(recipes);
    if (!latin) return fail(latin.error());
    merge_samples(*samples, *latin);

    const FittedModel model = fit_model(*samples, recipes, {.mix_dimensions = false, .epochs = 8});
    // The fresh samples set the scale of the distances here, and the same samples are measured
    // again below.
    const ModelTables tables = calibrated_tables(model, recipes, *fresh);
    const ModelSet matcher(tables);
    std::cout << "Fresh samples: " << measure_quality(matcher, recipes, *fresh).summary()
              << "\nThe pruned search agrees on " << 100 * pruning_agreement(matcher, *fresh) << "%" << std::endl;
    return write_model(tables, folder / "devanagari.model");
}

}  // namespace
}  // namespace pg::train

int main(int argc, char** argv) {
    // Exit codes: 2 for a wrong call, 1 for a failed training, 0 for success.
    if (argc != 2) {
        std::cerr << "Usage: train-devanagari FOLDER\n";
        return 2;
    }
    const pg::Status status = pg::train::train_model(argv[1]);
    if (!status) std::cerr << status.error().reason << '\n';
    return status ? 0 : 1;
}
