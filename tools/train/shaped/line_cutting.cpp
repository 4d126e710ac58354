/*
 * Prints lines in each face, lets the script cut them into pieces and turns the pieces into
 * feature samples. cut_samples gives every face its own collector and a random sequence made from
 * the seed and the face's index. The sets are merged only after all faces are done, in the order
 * of the list, whichever finished first.
 */
#include "tools/train/shaped/line_cutting.h"

#include "tools/train/common/parallel.h"

namespace pg::train {
namespace {

// The limit is tested first, so pieces beyond it cost no feature extraction. Empty pieces are
// dropped and do not count towards it.
void add_up_to(int most, GlyphSamples& samples, const ocr::script::GlyphBitmap& piece) {
    if (std::ssize(samples) < most && !piece.empty()) samples.push_back(ocr::script::extract_features(piece));
}

Result<SampleSet> cut_face(const ScriptCutter& script, const TrainingFace& face, const CuttingPlan& plan,
                           render::Random random) {
    auto font = render::Font::open(face.file);
    if (!font) return fail(font.error());
    SampleCollector collector(script.class_count, plan);
    for (int i = 0; i < plan.lines_in_face; ++i) {
        const std::u32string text = script.compose(*font, random);
        if (const auto line = print_line(*font, text, plan.conditions, random)) script.cut(*line, collector);
    }
    return collector.samples();
}

}  // namespace

// Keeps a reference to the plan, which must outlive the collector.
SampleCollector::SampleCollector(int class_count, const CuttingPlan& plan) : plan_(plan) {
    samples_.of_class.resize(class_count);
}

void SampleCollector::add(int cls, const ocr::script::GlyphBitmap& piece) {
    add_up_to(plan_.most_of_class, samples_.of_class.at(cls), piece);
}

void SampleCollector::add_stray(const ocr::script::GlyphBitmap& piece) {
    add_up_to(plan_.most_strays, samples_.strays, piece);
}

Result<SampleSet> cut_samples(const ScriptCutter& script, const std::vector<TrainingFace>& faces,
                              const CuttingPlan& plan) {
    std::vector<Result<SampleSet>> of_face(faces.size());
    parallel_for("Cutting lines", faces.size(), [&](std::size_t face) {
        of_face[face] = cut_face(script, faces[face], plan, render::Random({plan.seed, face}));
    });

    SampleSet all{.of_class = std::vector<GlyphSamples>(script.class_count)};
    for (const Result<SampleSet>& samples : of_face) {
        // One face that fails makes the whole call fail, with the error of the first such face in
        // the list.
        if (!samples) return samples;
        merge_samples(all, *samples);
    }
    return all;
}

void merge_samples(SampleSet& samples, const SampleSet& more) {
    const auto append = [](GlyphSamples& to, const GlyphSamples& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    // Grows the table where needed but never shrinks it, so either set may have more classes.
    samples.of_class.resize(std::max(samples.of_class.size(), more.of_class.size()));
    for (std::size_t cls = 0; cls < more.of_class.size(); ++cls) append(samples.of_class[cls], more.of_class[cls]);
    append(samples.strays, more.strays);
}

}  // namespace pg::train
