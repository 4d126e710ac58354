#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/byte_reader.h"
#include "ocr/script/classify/glyph_features.h"
#include "ocr/script/classify/kernels.h"
#include "ocr/script/glyph/glyph_class.h"

namespace pg::ocr::script {

inline constexpr int kDimensions = 64;
inline constexpr int kMostPrototypes = 10;  // of one class

// What the trainer fits and a model file holds.
struct ModelTables {
    int shift = 7;                         // each projected sum is shifted right by this
    std::vector<std::int16_t> projection;  // kDimensions rows of kFeatureCount weights
    std::array<std::int32_t, kDimensions> bias{};
    std::array<std::int16_t, 256> dequant{};    // from a prototype's byte to a projected value
    std::vector<std::uint8_t> prototype_count;  // one a class; a class without prototypes is never answered
    std::vector<std::uint8_t> prototypes;       // kDimensions bytes each, class by class

    // The file: "PGGM", then in little-endian order u16 version, u16 shift, u16 class count and the tables above.
    Bytes serialize() const;
    static Result<ModelTables> parse(ByteReader reader);
};

// A glyph or a prototype in the space in which they are compared.
struct alignas(32) Projection : std::array<std::int16_t, kDimensions> {};

struct Match {
    ClassId id{};
    int distance = 0;
};

// A trained nearest-prototype classifier. Read-only, so threads may share it.
class ModelSet {
public:
    static constexpr std::size_t kTopN = 10;
    static constexpr int kPruningBlock = 8;  // dimensions compared between two prunings

    // The least and the greatest value of some prototypes, taken with 0.
    struct ValueRange {
        int lowest = 0;
        int highest = 0;
    };
    // Whether no difference between a glyph whose values span `glyph` and a prototype within `prototypes` reaches
    // 32768.
    static bool has_narrow_differences(ValueRange glyph, ValueRange prototypes) {
        return std::max(glyph.highest - prototypes.lowest, prototypes.highest - glyph.lowest) < 32768;
    }
    static ValueRange values_of(const Projection& glyph);

    explicit ModelSet(const ModelTables& tables);
    // The error names the file.
    static Result<ModelSet> load(const std::filesystem::path& path);

    int class_count() const { return static_cast<int>(first_prototype_.size()) - 1; }
    std::span<const Projection> prototypes(ClassId id) const {
        const int index = index_of(id);
        if (index >= class_count()) return {};
        return {prototypes_.data() + first_prototype_[index], prototypes_.data() + first_prototype_[index + 1]};
    }

    Projection project_features(const GlyphFeatures& features, Kernels kernels = Kernels::fastest) const;

    // The ten nearest of `classes`, nearest first; among equals, the one listed first.
    std::vector<Match> match(const GlyphFeatures& features, std::span<const ClassId> classes,
                             Kernels kernels = Kernels::fastest) const;

    // The same for models of thousands of classes whose strongest dimensions come first: most prototypes are ruled
    // out on those alone, so a far one may be missed.
    std::vector<Match> match_pruned(const GlyphFeatures& features, std::span<const ClassId> classes,
                                    Kernels kernels = Kernels::fastest) const;

private:
    static constexpr int kPaddedFeatures = 400;  // a whole number of vector registers

    int shift_;
    std::vector<std::array<std::int16_t, kPaddedFeatures>> weights_;
    // The same weights by pairs of features: for each pair, the two weights of each dimension, dimension by dimension.
    std::vector<std::array<std::int16_t, 2 * kDimensions>> weight_pairs_;
    std::array<std::int32_t, kDimensions> bias_;
    std::vector<Projection> prototypes_;
    ValueRange all_values_;                 // of all prototypes
    std::vector<ValueRange> class_values_;  // of each class's prototypes
    std::vector<int> first_prototype_;      // one a class, and the end
    std::vector<ClassId> class_of_prototype_;
    // The first block of dimensions of all prototypes in pairs: the first two dimensions of one prototype after
    // another, then the next two.
    std::vector<std::int16_t> leading_pairs_;
};

}  // namespace pg::ocr::script
