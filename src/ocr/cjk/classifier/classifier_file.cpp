/*
 * Opens a set's model file and computes with its tables where they lie in the mapping. open checks
 * the length, sets a pointer to each table and then checks the indices stored in the file, so that
 * later calls can follow them without checks of their own. project turns a character's features
 * into a vector, which is measured against cluster centres by city_block_distance and against
 * templates by template_distance. rounded prepares the same vector for a cheaper lower bound, with
 * which templates can be ruled out before their distance is computed.
 */
#include "ocr/cjk/classifier/classifier_file.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "base/vectorised.h"
#include "ocr/cjk/classifier/char_classifier.h"

namespace pg::ocr::cjk {
namespace {

static_assert(std::endian::native == std::endian::little, "the model's tables are used in place");

// Checks neither the length nor the alignment: the file must already be known to reach past the
// table, and the offset must suit T.
template <typename T>
const T* table_at(const MappedFile& file, std::size_t offset) {
    return reinterpret_cast<const T*>(file.bytes().data() + offset);
}

// Gives 0 when a single gap differs or the levels do not rise, and 0 switches the arithmetic
// shortcuts off. Levels of -512, -508, -504 and so on give 4.
int even_step(const std::int16_t* levels) {
    const int step = levels[1] - levels[0];
    for (int level = 2; level < kLevelCount; ++level)
        if (levels[level] - levels[level - 1] != step) return 0;
    return std::max(step, 0);
}

// Stays within 16 bits, so that a vector register holds twice as many.
inline std::uint16_t absolute_difference(std::int16_t a, std::int16_t b) {
    // The widest gap, from -32768 to 32767, is 65535 and just fits; a signed 16-bit result would
    // not hold it.
    return static_cast<std::uint16_t>(std::max(a, b) - std::min(a, b));
}

PG_VECTORISED void multiply(const std::int16_t* matrix, const Features& features, std::int32_t* products) {
    std::array<std::int16_t, kFeatureCount> wide;
    std::ranges::copy(features, wide.begin());
    for (int d = 0; d < kDimensions; ++d, matrix += kFeatureCount) {
        // No feature exceeds 128, and they sum to under 25,000: this cannot overflow.
        std::int32_t sum = 0;
        for (int j = 0; j < kFeatureCount; ++j) sum += matrix[j] * wide[j];
        products[d] = sum;
    }
}

// Where the levels rise evenly, each byte's level is the lowest and so many steps: the same value as the table's, found
// by arithmetic, which vectorises, where looking it up does not.
PG_VECTORISED int evenly_levelled_sum(const ProjectedVector& vector, const std::uint8_t* bytes, int lowest, int step) {
    int sum = 0;
    for (int d = 0; d < kDimensions; ++d) sum += std::abs(vector[d] - (lowest + bytes[d] * step));
    return sum;
}

}  // namespace

PG_VECTORISED std::uint32_t city_block_distance(const ProjectedVector& vector, const std::int16_t* other) {
    std::uint32_t sum = 0;
    for (int d = 0; d < kDimensions; ++d) sum += absolute_difference(vector[d], other[d]);
    return sum;
}

// Each table starts where the one before it ends. Members are initialised in the order of their
// declaration, so the header must keep declaring them in this order.
ClassifierFileOffsets::ClassifierFileOffsets(const ClassLayout& layout)
    : matrix(layout.matrix_offset),
      template_codes(matrix + 2 * kDimensions * kFeatureCount),
      templates(template_codes + 2 * layout.template_count),
      first_templates(templates + kDimensions * layout.template_count),
      jamo_records(first_templates + 2 * (layout.class_count() + 1)),
      end(jamo_records + (layout.set == CharacterSet::Korean ? JamoRecord::kSize * layout.first_level.count : 0)) {}

Result<CjkClassifierFile> CjkClassifierFile::open(const std::filesystem::path& data_directory, CharacterSet set) {
    const ClassLayout& layout = class_layout(set);
    const auto mapped = MapDataFile(data_directory / layout.file_name);
    if (!mapped) return fail(mapped.error());
    // This must come before the constructor, which already reads the levels. A longer file is
    // accepted.
    if (mapped->bytes().size() < ClassifierFileOffsets(layout).end)
        return fail("CjkClassifierFile", kOperationFailed, mapped->name() + " is cut short");
    CjkClassifierFile file(*mapped, layout);
    if (!file.indices_are_sound())
        return fail("CjkClassifierFile", kOperationFailed, mapped->name() + " holds an index that is out of range");
    return file;
}

CjkClassifierFile::CjkClassifierFile(MappedFile file, const ClassLayout& layout)
    : file_(std::move(file)), layout_(&layout) {
    // The tables are taken from file_, since the parameter has been moved from by now.
    const ClassifierFileOffsets at(layout);
    projection_offsets_ = table_at<std::int32_t>(file_, at.kProjectionOffsets);
    levels_ = table_at<std::int16_t>(file_, at.kLevels);
    centres_ = table_at<std::int16_t>(file_, at.kCentres);
    member_bounds_ = table_at<std::uint32_t>(file_, at.kMemberBounds);
    members_ = table_at<std::uint16_t>(file_, at.kMembers);
    matrix_ = table_at<std::int16_t>(file_, at.matrix);
    template_codes_ = table_at<std::uint16_t>(file_, at.template_codes);
    templates_ = table_at<std::uint8_t>(file_, at.templates);
    first_templates_ = table_at<std::uint16_t>(file_, at.first_templates);
    jamo_records_ = table_at<std::uint8_t>(file_, at.jamo_records);
    level_step_ = even_step(levels_);
}

bool CjkClassifierFile::indices_are_sound() const {
    // Sorted bounds with the last one in range put all the others in range too. Equal neighbours
    // are allowed and make an empty cluster. The last bound has to be checked before it is used as
    // the length of the member list.
    const std::span bounds(member_bounds_, kClusterCount + 1);
    if (!std::ranges::is_sorted(bounds) || bounds.back() > ClassifierFileOffsets(*layout_).member_capacity())
        return false;
    const int class_count = layout_->class_count();
    if (std::ranges::any_of(std::span(members_, bounds.back()), [&](int member) { return member >= class_count; }))
        return false;
    // The entry after the last class closes its run of templates, hence class_count + 1.
    const std::span firsts(first_templates_, class_count + 1);
    return std::ranges::is_sorted(firsts) && firsts.back() <= layout_->template_count;
}

ProjectedVector CjkClassifierFile::project(const Features& features) const {
    std::array<std::int32_t, kDimensions> products;
    multiply(matrix_, features, products.data());
    ProjectedVector vector;
    for (int d = 0; d < kDimensions; ++d) {
        // The shift rounds down, also below zero. With a shift of 7, a product of 1000 gives 7,
        // and an offset of 20 makes that -13. The subtraction is done in 64 bits so that it cannot
        // overflow before the clamp.
        const std::int64_t value = std::int64_t{products[d] >> layout_->projection_shift} - projection_offsets_[d];
        vector[d] = static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
    }
    return vector;
}

std::optional<JamoRecord> CjkClassifierFile::jamo_record(Code code) const {
    const int class_index = code_to_class(layout_->set, code);
    // A code without a class gives -1, which no range contains. The class number serves as the
    // record's index because the Hangul syllables start at class 0.
    if (layout_->set != CharacterSet::Korean || !layout_->first_level.contains(class_index)) return std::nullopt;
    return JamoRecord::from_bytes(std::span<const std::uint8_t, JamoRecord::kSize>(
        jamo_records_ + class_index * JamoRecord::kSize, JamoRecord::kSize));
}

RoundedVector CjkClassifierFile::rounded(const ProjectedVector& vector) const {
    RoundedVector result;
    // With a step of 0 the loop never runs, which avoids the division and leaves an error of 0.
    for (int d = 0; d < kDimensions && level_step_ > 0; ++d) {
        // Half a step is added to reach the nearest level. With levels from -512 in steps of 4,
        // -501 gives (11 + 2) / 4 = 3, the level -500, and an error of 1. A value beyond the ends
        // takes the end level and a larger error.
        const int level = std::clamp((vector[d] - levels_[0] + level_step_ / 2) / level_step_, 0, kLevelCount - 1);
        result.levels[d] = static_cast<std::uint8_t>(level);
        // The rounded vector is this far from the true one, so taking the error off a distance
        // measured from it can never give more than the true distance.
        result.error += std::abs(vector[d] - levels_[level]);
    }
    return result;
}

int CjkClassifierFile::template_distance(const ProjectedVector& vector, int index) const {
    const std::uint8_t* bytes = templates_ + index * kDimensions;
    // Both ways give the same sum. It is divided once at the end, so fractions are lost once and
    // not in each dimension.
    if (level_step_ > 0) return evenly_levelled_sum(vector, bytes, levels_[0], level_step_) / kDimensions;
    int sum = 0;
    for (int d = 0; d < kDimensions; ++d) sum += std::abs(vector[d] - levels_[bytes[d]]);
    return sum / kDimensions;
}

}  // namespace pg::ocr::cjk
