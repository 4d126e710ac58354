#pragma once

#include <filesystem>
#include <string>

#include "tools/train/glyph_model/fitting.h"

// The recognisers compare distances with fixed thresholds, so a model on the wrong scale fails silently: too small and
// nothing is ever split, too large and good letters are cut. These functions set the scale and check it.
namespace pg::train {

inline constexpr double kMedianOfRightMatches = 1250;

// The model's integer tables, scaled so that `fresh` samples, which it was not fitted on, lie at that median distance
// from their own classes.
ocr::script::ModelTables calibrated_tables(const FittedModel& model, const std::vector<ClassRecipe>& recipes,
                                           const SampleSet& fresh, double median = kMedianOfRightMatches);

struct Confusion {
    int cls = 0;
    int read_as = 0;
    double share = 0;  // of the class's samples
};

// What the recogniser's own matcher makes of a set of samples.
struct ModelQuality {
    double accuracy = 0;      // the share whose nearest class is their own or a twin
    double right_median = 0;  // of the distances to their own classes
    double right_ninth_decile = 0;
    double rival_median = 0;  // of the distances to the nearest class that is no twin
    double stray_median = 0;  // of the strays' distances to any class; 0 without strays
    double stray_first_decile = 0;
    std::vector<Confusion> confusions;  // the commonest first

    std::string summary() const;
};

ModelQuality measure_quality(const ocr::script::ModelSet& model, const std::vector<ClassRecipe>& recipes,
                             const SampleSet& samples);

// What the thresholds of the alphabetic passes take for granted.
struct QualityBands {
    double least_accuracy = 0.95;
    double least_right_median = 1100;
    double most_right_median = 1400;
    double most_right_ninth_decile = 1900;
    double least_rival_ratio = 1.6;  // of the medians
    double least_stray_median = 2500;
};

// Fails, saying which band is missed.
Status check_bands(const ModelQuality& quality, const QualityBands& bands = {});

Status write_model(const ocr::script::ModelTables& tables, const std::filesystem::path& path);

}  // namespace pg::train
