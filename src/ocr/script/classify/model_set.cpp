/*
 * Moves a glyph model between its file form and the layouts the matcher reads. Loading maps the
 * file, parses it into plain tables and builds the set from them; the constructor then widens
 * prototype bytes through the dequantisation table and derives the indexes, value ranges and
 * rearranged copies that projection and both searches use. Everything is copied, so the set keeps
 * no tie to the file.
 */
#include "ocr/script/classify/model_set.h"

#include <algorithm>
#include <numeric>

#include "base/byte_writer.h"
#include "base/mapped_file.h"

namespace pg::ocr::script {
namespace {

constexpr std::string_view kMagic = "PGGM";
constexpr int kVersion = 1;
constexpr int kLargestShift = 15;

}  // namespace

Bytes ModelTables::serialize() const {
    ByteWriter file;
    file.text(kMagic).u16le(kVersion).u16le(shift).u16le(prototype_count.size());
    // Signed values go out as their two's complement bits, so -2 is stored as FE FF and i16le
    // restores it.
    for (std::int16_t weight : projection) file.u16le(weight);
    for (std::int32_t value : bias) file.u32le(value);
    for (std::int16_t value : dequant) file.u16le(value);
    return file.append(prototype_count).append(prototypes).bytes();
}

Result<ModelTables> ModelTables::parse(ByteReader reader) {
    ModelTables tables;
    reader.require(reader.text(kMagic.size()) == kMagic && reader.u16le() == kVersion, "not a glyph model");
    tables.shift = reader.u16le();
    reader.require(tables.shift <= kLargestShift, "impossible projection shift");
    const int class_count = reader.u16le();

    tables.projection.resize(kDimensions * kFeatureCount);
    for (std::int16_t& weight : tables.projection) weight = reader.i16le();
    for (std::int32_t& value : tables.bias) value = reader.i32le();
    for (std::int16_t& value : tables.dequant) value = reader.i16le();

    const ByteView counts = reader.bytes(class_count);
    reader.require(std::ranges::all_of(counts, [](int count) { return count <= kMostPrototypes; }),
                   "a class has too many prototypes");
    // The file holds no total of prototypes: counts 2, 0 and 3 call for 5 rows of 64 bytes.
    const ByteView rows = reader.records(std::accumulate(counts.begin(), counts.end(), 0), kDimensions);
    if (!reader.require(reader.at_end(), "bytes after the last prototype")) return reader.failure();

    tables.prototype_count.assign(counts.begin(), counts.end());
    tables.prototypes.assign(rows.begin(), rows.end());
    return tables;
}

// The counts must add up to the number of prototype rows, as parse ensures; the loops index by
// them unchecked.
ModelSet::ModelSet(const ModelTables& tables)
    : shift_(tables.shift),
      weights_(kDimensions),
      bias_(tables.bias),
      prototypes_(tables.prototypes.size() / kDimensions),
      first_prototype_{0} {
    // The weights past kFeatureCount stay 0, so the padded sums come out unchanged.
    for (int row = 0; row < kDimensions; ++row)
        std::copy_n(tables.projection.begin() + row * kFeatureCount, kFeatureCount, weights_[row].begin());
    weight_pairs_.resize(kPaddedFeatures / 2);
    // Feature 5 of dimension 3 lands in pair 2 at index 7.
    for (int pair = 0; pair < kPaddedFeatures / 2; ++pair)
        for (int row = 0; row < kDimensions; ++row)
            for (int side = 0; side < 2; ++side) weight_pairs_[pair][2 * row + side] = weights_[row][2 * pair + side];
    auto byte = tables.prototypes.begin();
    for (Projection& prototype : prototypes_)
        for (std::int16_t& value : prototype) value = tables.dequant[*byte++];
    // Counts 2, 0 and 3 give 0, 2, 2, 5; equal neighbours mark an empty class. class_count() is
    // right only after this loop.
    for (int count : tables.prototype_count) first_prototype_.push_back(first_prototype_.back() + count);
    class_values_.resize(class_count());
    for (int cls = 0; cls < class_count(); ++cls) {
        ValueRange& range = class_values_[cls];
        for (int row = first_prototype_[cls]; row < first_prototype_[cls + 1]; ++row) {
            const auto [lowest, highest] = std::ranges::minmax(prototypes_[row]);
            range = {std::min<int>(range.lowest, lowest), std::max<int>(range.highest, highest)};
        }
        all_values_ = {std::min(all_values_.lowest, range.lowest), std::max(all_values_.highest, range.highest)};
    }
    // Each resize fills just the new rows, so the same counts give classes 0, 0, 2, 2, 2.
    for (int cls = 0; cls < class_count(); ++cls) class_of_prototype_.resize(first_prototype_[cls + 1], class_at(cls));
    // With n prototypes, even dimension d of prototype r lies at d * n + 2 * r, which is why
    // match_pruned passes a stride of 2 * n.
    for (int dimension = 0; dimension < kPruningBlock; dimension += 2)
        for (const Projection& prototype : prototypes_)
            leading_pairs_.insert(leading_pairs_.end(), {prototype[dimension], prototype[dimension + 1]});
}

Result<ModelSet> ModelSet::load(const std::filesystem::path& path) {
    const auto file = MapDataFile(path);
    if (!file) return fail(file.error());
    const auto tables = ModelTables::parse(file->reader());
    if (!tables) return fail(tables.error());
    return ModelSet(*tables);
}

}  // namespace pg::ocr::script
