#pragma once

#include <functional>

#include "tools/train/common/fonts.h"
#include "tools/train/glyph_model/samples.h"
#include "tools/train/shaped/shaped_line.h"

namespace pg::train {

struct CuttingPlan {
    std::uint64_t seed = 0;
    LineConditions conditions;
    int lines_in_face = 400;
    // Of one face. They keep the common letters from crowding out the rare ones.
    int most_of_class = 60;
    int most_strays = 400;
};

// Takes the pieces of one face's lines, up to the plan's limits.
class SampleCollector {
public:
    SampleCollector(int class_count, const CuttingPlan& plan);

    bool wants(int cls) const { return std::ssize(samples_.of_class.at(cls)) < plan_.most_of_class; }
    void add(int cls, const ocr::script::GlyphBitmap& piece);
    // A piece that should match no class well.
    void add_stray(const ocr::script::GlyphBitmap& piece);

    const SampleSet& samples() const { return samples_; }

private:
    const CuttingPlan& plan_;
    SampleSet samples_;
};

// What differs between scripts. Both functions are called from several threads at once.
struct ScriptCutter {
    int class_count = 0;
    // The text of a line, in logical order. A line with a character that the font lacks is skipped.
    std::function<std::u32string(const render::Font&, render::Random&)> compose;
    // Runs the script's own segmenter on the line's image, names each piece by its owners, and hands it over.
    std::function<void(const ShapedLine&, SampleCollector&)> cut;
};

// Prints lines in every face and gathers the pieces. The result depends on the seed but not on the threads.
Result<SampleSet> cut_samples(const ScriptCutter& script, const std::vector<TrainingFace>& faces,
                              const CuttingPlan& plan);

// Adds the samples of `more` to `samples`, which may be empty.
void merge_samples(SampleSet& samples, const SampleSet& more);

}  // namespace pg::train
