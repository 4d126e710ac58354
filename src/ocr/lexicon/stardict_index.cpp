/*
 * Converts a StarDict index into a sorted file that can be searched in place, and looks words up
 * in it. Conversion reads the headwords, cuts and sorts them, and writes a table of group ends
 * followed by the entries, one group for each word length. Opening checks that table and sets up
 * one run a length over the mapped bytes, so a lookup goes straight to the run of its word's
 * length. Sorting and searching must use the same `fold`: after a change to it, sorted files
 * written earlier may no longer be in the order the search expects.
 */
#include "ocr/lexicon/stardict_index.h"

#include <algorithm>

#include "base/byte_writer.h"
#include "base/files.h"
#include "base/unicode.h"

namespace pg::ocr {
namespace {

constexpr std::string_view kDomain = "StarDictIndex";
constexpr std::string_view kTag = "DE10";
// 4 bytes of tag, 4 for this size and 40 group ends of 4 bytes each: 4 + 4 + 160 = 168. A change
// of `kLongestWord` changes it too.
constexpr std::uint32_t kHeaderSize = 168;
constexpr std::size_t kLongestSourceWord = 8192;  // In bytes.

constexpr std::size_t entry_size(std::size_t length) {
    return 2 * length + 8;
}

struct CaseRange {
    char16_t first;
    char16_t last;
    int distance;  // To the small letter. At 1, capitals and small letters alternate.
};

// Must stay in ascending order and without overlaps, since `fold` stops at the first range that
// begins after its letter. A range of distance 1 must begin with a capital. Final sigma is listed
// as if it were a capital, so that it equals σ.
constexpr CaseRange kCapitals[] = {
    {u'A', u'Z', 32},          {0x8A, 0x8A, 16},          {0x8C, 0x8C, 16}, {u'À', u'Ö', 32}, {u'Ø', u'Þ', 32},
    {u'Ā', u'Į', 1},           {u'İ', u'İ', u'i' - u'İ'}, {u'Ĳ', u'Ķ', 1},  {u'Ĺ', u'Ň', 1},  {u'Ŋ', u'Ŷ', 1},
    {u'Ÿ', u'Ÿ', u'ÿ' - u'Ÿ'}, {u'Ź', u'Ž', 1},           {u'Ơ', u'Ơ', 1},  {u'Ư', u'Ư', 1},  {u'Ș', u'Ț', 1},
    {u'Ά', u'Ά', 38},          {u'Έ', u'Ί', 37},          {u'Ό', u'Ό', 64}, {u'Ύ', u'Ώ', 63}, {u'Α', u'Ϋ', 32},
    {u'ς', u'ς', 1},           {u'Ѐ', u'Џ', 80},          {u'А', u'Я', 32}, {u'Ḁ', u'Ẕ', 1},  {u'Ạ', u'Ỹ', 1},
};

// Shorter words first, then by their folded letters, then by their letters as they are.
bool compareEntries(const StarDictEntry& a, const StarDictEntry& b) {
    if (a.word.size() != b.word.size()) return a.word.size() < b.word.size();
    const auto [in_a, in_b] = std::ranges::mismatch(a.word, b.word, {}, StarDictIndex::fold, StarDictIndex::fold);
    // Words that differ only in case end up side by side, capitals first: Polish before polish.
    if (in_a == a.word.end()) return a.word < b.word;
    return StarDictIndex::fold(*in_a) < StarDictIndex::fold(*in_b);
}

Result<std::vector<StarDictEntry>> read_source(const std::filesystem::path& path) {
    const auto source = read_file(path);
    if (!source) return fail(source.error());

    std::vector<StarDictEntry> entries;
    ByteReader reader(bytes_of(*source), path.filename().string());
    while (!reader.at_end()) {
        const std::string_view headword = reader.terminated_text();
        if (headword.empty()) continue;
        const std::uint32_t offset = reader.u32be();
        const std::uint32_t size = reader.u32be();
        // Tested only after both numbers are read, so that the next headword starts at the right
        // byte.
        if (headword.size() > kLongestSourceWord) continue;
        entries.push_back({to_utf16(headword).substr(0, StarDictIndex::kLongestWord), offset, size});
    }
    if (!reader.ok()) return reader.failure();
    return entries;
}

void writeEntry(ByteWriter& out, const StarDictEntry& entry) {
    for (const char16_t unit : entry.word) out.u16le(unit);
    out.u32le(entry.offset).u32le(entry.size);
}

StarDictEntry entry_at(const WordRun& run, std::size_t index) {
    std::u16string word = run.word(index);
    // The numbers follow the letters; their place is worked out before `word` is moved from.
    const std::uint8_t* place = run.record(index) + 2 * word.size();
    return {std::move(word), load_u32le(place), load_u32le(place + 4)};
}

Failure conversion_failure(StarDictIndex::ConversionError code, const Error& cause) {
    return fail(errorWithDomain(kDomain, code, cause.reason).caused_by(cause));
}

}  // namespace

char16_t StarDictIndex::fold(char16_t code) {
    if (code > std::end(kCapitals)[-1].last) return code;
    for (const auto [first, last, distance] : kCapitals) {
        if (code < first) break;
        // In a range of distance 1 only even steps from its start are capitals: Ā (0x100) becomes
        // 0x101, while 0x101 stays.
        if (code <= last && (distance != 1 || (code - first) % 2 == 0)) return static_cast<char16_t>(code + distance);
    }
    return code;
}

Status StarDictIndex::convert(const std::filesystem::path& idx_path, const std::filesystem::path& sorted_index_path) {
    auto entries = read_source(idx_path);
    if (!entries) return conversion_failure(kUnreadableSource, entries.error());
    // Puts the entries in the order of the groups written below; equal headwords keep their order
    // in the source.
    std::ranges::stable_sort(*entries, compareEntries);

    std::array<std::size_t, kLongestWord + 1> counts{};
    for (const StarDictEntry& entry : *entries) ++counts[entry.word.size()];

    ByteWriter out;
    out.text(kTag).u32le(kHeaderSize);
    // Ends count from the first entry. Three words of one letter (10 bytes each) and two of two
    // letters (12 each) give 30, 54 and then 54 again for each empty length after them.
    for (std::size_t length = 1, end = 0; length <= kLongestWord; ++length) {
        end += counts[length] * entry_size(length);
        out.u32le(static_cast<std::uint32_t>(end));
    }
    for (const StarDictEntry& entry : *entries) writeEntry(out, entry);

    const Status written = write_file(sorted_index_path, out.bytes());
    if (!written) return conversion_failure(kUnwritableTarget, written.error());
    return {};
}

Result<StarDictIndex> StarDictIndex::open(const std::filesystem::path& sorted_index_path,
                                          const std::filesystem::path& dict_path) {
    auto index_file = MapDataFile(sorted_index_path);
    if (!index_file) return fail(index_file.error());
    auto dict_file = MapDataFile(dict_path);
    if (!dict_file) return fail(dict_file.error());

    StarDictIndex index;
    index.index_ = std::move(*index_file);
    index.definitions_ = std::move(*dict_file);
    ByteReader reader = index.index_.reader();
    reader.require(reader.text(kTag.size()) == kTag, "it is not a sorted index");
    reader.require(reader.u32le() == kHeaderSize, "its header has the wrong size");
    const ByteView ends = reader.records(kLongestWord, 4);
    // If the table of ends could not be read, the loop is not entered and `ends` not indexed.
    // After an end that runs backwards the difference wraps, but the reader has failed by then and
    // the index is not returned.
    for (std::size_t length = 1, start = 0; length <= kLongestWord && reader.ok(); ++length) {
        const std::size_t end = load_u32le(&ends[4 * (length - 1)]);
        reader.require(end >= start, "its offsets run backwards");
        const ByteView group = reader.bytes(end - start);
        index.runs_[length] = WordRun(group.data(), group.size() / entry_size(length), {length, 2, entry_size(length)});
        start = end;
    }
    if (!reader.ok()) return reader.failure();
    return index;
}

tl::expected<StarDictEntry, StarDictIndex::Miss> StarDictIndex::lookup(std::u16string_view word) const {
    if (word.empty()) return tl::unexpected(Miss::BadLength);
    word = word.substr(0, kLongestWord);
    if (run(word.size()).empty()) return tl::unexpected(Miss::NoWordOfThatLength);
    std::vector<StarDictEntry> hits = lookupAll(word);
    if (hits.empty()) return tl::unexpected(Miss::NotFound);
    return std::move(hits.front());
}

std::vector<StarDictEntry> StarDictIndex::lookupAll(std::u16string_view word) const {
    // A longer headword is stored cut, so it is searched for cut, like the headwords that begin with the same 40.
    word = word.substr(0, kLongestWord);
    const WordRun words = run(word.size());
    // The run holds only words of this length, so beginning with the whole word means equalling it
    // under `fold`.
    const auto [begin, end] = words.starting_with(word, fold);
    std::vector<StarDictEntry> hits;
    for (std::size_t index = begin; index < end; ++index) hits.push_back(entry_at(words, index));
    std::ranges::stable_partition(hits, [&](const StarDictEntry& hit) { return hit.word == word; });
    // Cut only after exact spellings have moved to the front, or one lying fourth would be lost.
    hits.resize(std::min(hits.size(), kMostHits));
    return hits;
}

Result<std::string> StarDictIndex::copyDefinition(const StarDictEntry& entry) const {
    ByteReader reader = definitions_.reader();
    std::string definition(reader.seek(entry.offset).text(entry.size));
    if (!reader.ok()) return reader.failure();
    std::ranges::replace(definition, '\0', '\n');
    return definition;
}

}  // namespace pg::ocr
