#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>

#include "base/mapped_file.h"
#include "base/result.h"
#include "ocr/cjk/classifier/class_layout.h"
#include "ocr/cjk/classifier/features.h"
#include "ocr/cjk/classifier/jamo_record.h"

namespace pg::ocr::cjk {

inline constexpr int kClusterCount = 256;
inline constexpr int kLevelCount = 256;

// Where the tables of a model lie, in bytes. The file has no header, and every number in it is little-endian.
struct ClassifierFileOffsets {
    static constexpr std::size_t kProjectionOffsets = 0;  // int32 for each dimension
    static constexpr std::size_t kLevels = 256;           // int16 for each value of a template's byte
    static constexpr std::size_t kCentres = 768;          // an int16 vector for each cluster
    static constexpr std::size_t kMemberBounds = 33536;   // uint32 for each cluster, and one more
    static constexpr std::size_t kMembers = 34564;        // uint16 classes, cluster after cluster

    std::size_t matrix;           // int16 weights, a row of features for each dimension
    std::size_t template_codes;   // uint16 for each template
    std::size_t templates;        // a byte for each dimension of each template
    std::size_t first_templates;  // uint16 for each class, and one more
    std::size_t jamo_records;     // Korean only: one for each Hangul syllable
    std::size_t end;

    explicit ClassifierFileOffsets(const ClassLayout& layout);
    std::size_t member_capacity() const { return (matrix - kMembers) / 2; }
};

// A character's vector rounded to the levels that templates are made of.
struct RoundedVector {
    std::array<std::uint8_t, kDimensions> levels{};
    int error = 0;  // summed over the dimensions
};

// A model, read in place. Its indices are checked on opening, so that no accessor can leave the file.
class CjkClassifierFile {
public:
    static Result<CjkClassifierFile> open(const std::filesystem::path& data_directory, CharacterSet set);

    const ClassLayout& layout() const { return *layout_; }

    ProjectedVector project(const Features& features) const;

    const std::int16_t* centre(int cluster) const { return centres_ + cluster * kDimensions; }
    std::span<const std::uint16_t> members(int cluster) const {
        return {members_ + member_bounds_[cluster], members_ + member_bounds_[cluster + 1]};
    }

    // The templates of a class are `first_template(c)` up to, but not including, `first_template(c + 1)`.
    int first_template(int class_index) const { return first_templates_[class_index]; }
    Code template_code(int index) const { return template_codes_[index]; }
    // The mean absolute difference over the dimensions.
    int template_distance(const ProjectedVector& vector, int index) const;

    RoundedVector rounded(const ProjectedVector& vector) const;
    // Never more than `template_distance`, and seldom much less. It compares bytes, which is many times faster.
    int least_template_distance(const RoundedVector& vector, int index) const {
        return (level_steps(vector, index) * level_step_ - vector.error) / kDimensions;
    }
    // The first of the templates `first` up to, but not including, `end` whose least distance is under `bound`; `end`
    // when there is none.
    int first_template_under(const RoundedVector& vector, int first, int end, int bound) const {
        if (level_step_ <= 0) {
            for (int index = first; index < end; ++index)
                if (least_template_distance(vector, index) < bound) return index;
            return end;
        }
        // The least distance, steps * step - error taken in 64ths towards 0, lies under `bound` just where steps *
        // step - error lies under `limit` below; so where the levels rise evenly it is the steps alone that are
        // compared, with the fewest that fail.
        const std::int64_t limit = std::int64_t{kDimensions} * bound - (bound > 0 ? 0 : kDimensions - 1);
        const std::int64_t most = limit + vector.error;  // steps * step must lie under it
        if (most <= 0) return end;
        const std::int64_t fewest_failing = (most + level_step_ - 1) / level_step_;
        for (int index = first; index < end; ++index)
            if (level_steps(vector, index) < fewest_failing) return index;
        return end;
    }

    // Nothing unless this is the Korean model and the code is a Hangul syllable.
    std::optional<JamoRecord> jamo_record(Code code) const;

private:
    CjkClassifierFile(MappedFile file, const ClassLayout& layout);
    // How many levels apart the vector and a template lie, over all dimensions.
    int level_steps(const RoundedVector& vector, int index) const {
        const std::uint8_t* levels = templates_ + index * kDimensions;
        int steps = 0;
        for (int d = 0; d < kDimensions; ++d) steps += std::abs(vector.levels[d] - levels[d]);
        return steps;
    }
    bool indices_are_sound() const;

    MappedFile file_;
    const ClassLayout* layout_;
    const std::int32_t* projection_offsets_;
    const std::int16_t* levels_;
    const std::int16_t* centres_;
    const std::uint32_t* member_bounds_;
    const std::uint16_t* members_;
    const std::int16_t* matrix_;
    const std::uint16_t* template_codes_;
    const std::uint8_t* templates_;
    const std::uint16_t* first_templates_;
    const std::uint8_t* jamo_records_;
    int level_step_;  // 0 unless the levels rise evenly
};

// The sum of the absolute differences over the dimensions.
std::uint32_t city_block_distance(const ProjectedVector& vector, const std::int16_t* other);

}  // namespace pg::ocr::cjk
