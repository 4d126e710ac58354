/*
 * Writes a trained model as the bytes of a classifier file. The sections have no tags, so the
 * order of the writes is the format, and padding brings the matrix, the template values, the class
 * bounds and the end to the offsets computed from the layout. Templates must come sorted by the
 * class of their glyph.
 */
#include <algorithm>

#include "base/byte_writer.h"
#include "ocr/cjk/classifier/classifier_file.h"
#include "ocr/cjk/classifier/jamo_record.h"
#include "tools/train/cjk/model.h"

namespace pg::train::cjk {
namespace {

constexpr int kLevelStep = 256;

// Rounds to the nearest step above the floor: 300 above gives (300 + 128) / 256 = 1. Values past
// the top take the last level.
int nearest_level(int value) {
    return std::min((value - kBiasFloor + kLevelStep / 2) / kLevelStep, kLevelCount - 1);
}

void write_clusters(ByteWriter& file, const ClusterIndex& index) {
    for (const ProjectedVector& centre : index.centres)
        for (const std::int16_t value : centre) file.u16le(value);
    // Running totals, one more than there are clusters: sizes 3, 0 and 2 give 0, 3, 3, 5, so a
    // cluster's members lie between its bound and the next.
    std::uint32_t bound = 0;
    file.u32le(bound);
    for (const std::vector<int>& members : index.members) file.u32le(bound += members.size());
    for (const std::vector<int>& members : index.members)
        for (const int member : members) file.u16le(member);
}

}  // namespace

Bytes model_file(const ClassLayout& layout, std::span<const Glyph> glyphs, const Projection& projection,
                 std::span<const Template> templates, const ClusterIndex& index) {
    const ClassifierFileOffsets at(layout);
    ByteWriter file;
    for (const std::int32_t offset : projection.offsets().first(kShapeDimensions)) file.u32le(offset);
    file.u32le(-kBiasFloor);
    for (int level = 0; level < kLevelCount; ++level) file.u16le(kBiasFloor + level * kLevelStep);
    write_clusters(file, index);

    file.pad_to(at.matrix);
    for (const std::int16_t weight : projection.weights()) file.u16le(weight);
    for (const Template& one : templates) file.u16le(glyphs[one.glyph].code);
    file.pad_to(at.templates);
    for (const Template& one : templates) {
        for (const int value : std::span(one.centre).first(kShapeDimensions)) file.u8(nearest_level(value));
        // The sum is an int and may pass 16 bits; nearest_level() then caps it.
        file.u8(nearest_level(one.centre.back() + glyphs[one.glyph].rarity * kDimensions));
    }

    file.pad_to(at.first_templates);
    const auto class_of = [&](const Template& one) { return glyphs[one.glyph].class_index; };
    // The extra entry at the end closes the last class. A class without templates has two equal
    // bounds.
    for (int class_index = 0; class_index <= layout.class_count(); ++class_index)
        file.u16le(std::ranges::lower_bound(templates, class_index, {}, class_of) - templates.begin());

    for (const Glyph& glyph : glyphs)
        if (layout.set == CharacterSet::Korean && glyph.group == Group::FirstLevel)
            file.append(JamoRecord::of_syllable(static_cast<char16_t>(glyph.drawn[0])).bytes());
    return file.pad_to(at.end).bytes();
}

}  // namespace pg::train::cjk
