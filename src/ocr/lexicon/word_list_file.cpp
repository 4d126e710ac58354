/*
 * Reads and writes binary word lists. open maps a file, read_runs turns its offset table into one
 * run of words per length, and read_categories attaches the categories that follow the words in a
 * categorised list. Both store pointers into the mapping, so the runs are valid only as long as
 * the file is held. encode_word_list produces the same layout, and its sort order has to agree
 * with the binary search in WordRun.
 */
#include "ocr/lexicon/word_list_file.h"

#include <algorithm>

#include "base/byte_writer.h"

namespace pg::ocr {
namespace {

constexpr std::size_t kOffsetSize = 4;
// The table's first entry is unused, and its second is the table's own size; entry n + 1 ends the words of length n.
constexpr std::size_t kEntriesBeforeEnds = 2;
constexpr std::size_t kCategoryTableEntries = 30;

std::size_t code_bytes_of(WordListFormat format) {
    return format == WordListFormat::Utf16 ? 2 : 1;
}

bool sorts_before(const ListedWord& a, const ListedWord& b) {
    if (a.codes.size() != b.codes.size()) return a.codes.size() < b.codes.size();
    return std::ranges::lexicographical_compare(a.codes, b.codes, {}, fold_ascii, fold_ascii);
}

}  // namespace

Result<WordListFile> WordListFile::open(const std::filesystem::path& path, WordListFormat format) {
    auto file = MapDataFile(path);
    if (!file) return fail(file.error());

    WordListFile list;
    list.file_ = std::move(*file);
    ByteReader reader = list.file_.reader();
    list.read_runs(reader, format);
    if (format == WordListFormat::CategorisedCodePage) list.read_categories(reader);
    if (!reader.ok()) return reader.failure();
    return list;
}

void WordListFile::read_runs(ByteReader& reader, WordListFormat format) {
    const std::size_t table_size = reader.skip(kOffsetSize).u32le();
    // The size counts the two leading entries: a list for lengths up to 30 has a table of (2 + 30)
    // * 4 = 128 bytes. The test also keeps the subtraction below from wrapping round.
    if (!reader.require(table_size % kOffsetSize == 0 && table_size > kEntriesBeforeEnds * kOffsetSize,
                        "its table has an impossible size")) {
        return;
    }
    const ByteView ends = reader.bytes(table_size - kEntriesBeforeEnds * kOffsetSize);

    const std::size_t code_bytes = code_bytes_of(format);
    // Slot 0 stands for length 0, so that a word's length is its index.
    runs_.resize(1);
    for (std::size_t at = 0, start = 0; at < ends.size(); at += kOffsetSize) {
        const std::size_t length = runs_.size();
        const std::size_t end = load_u32le(&ends[at]);
        if (!reader.require(end >= start, "its offsets run backwards")) return;
        // Offsets count codes, not bytes. If length 2 ends at 6 and length 3 at 12, the latter has
        // 6 codes and so 2 words.
        const ByteView words = reader.records(end - start, code_bytes);
        runs_.push_back({WordRun(words.data(), (end - start) / length, {length, code_bytes, length * code_bytes})});
        start = end;
    }
}

void WordListFile::read_categories(ByteReader& reader) {
    const ByteView first_indexes = reader.records(kCategoryTableEntries, kOffsetSize);
    // A greater length would index past the table of 30 entries.
    if (!reader.require(longest_length() <= kCategoryTableEntries, "it has words without categories")) return;

    const std::size_t section = reader.position();
    for (std::size_t length = 1; length <= longest_length(); ++length) {
        // Counted in words from the start of the section, not in bytes.
        const std::size_t first = load_u32le(&first_indexes[(length - 1) * kOffsetSize]);
        reader.seek(section + first * sizeof(WordCategoryBits));
        runs_[length].categories = reader.records(runs_[length].words.size(), sizeof(WordCategoryBits)).data();
    }
}

// Nothing is checked here: `length` and `index` must come from a run of this list.
WordCategoryBits WordListFile::categories(std::size_t length, std::size_t index) const {
    const std::uint8_t* first = runs_[length].categories;
    return first ? load_u16le(first + index * sizeof(WordCategoryBits)) : kAnyCategory;
}

Lookup WordListFile::lookup(std::u16string_view word, WordCategoryBits mask) const {
    const WordRun words = run(word.size());
    if (words.empty()) return Lookup::Unsearchable;
    const auto index = words.find(word);
    return index && (categories(word.size(), *index) & mask) != 0 ? Lookup::Found : Lookup::NotFound;
}

Bytes encode_word_list(std::vector<ListedWord> words, WordListFormat format, std::size_t longest_length) {
    std::erase_if(words,
                  [&](const ListedWord& word) { return word.codes.empty() || word.codes.size() > longest_length; });
    // Stability decides which duplicate is kept: with Polish before polish in the input, Polish
    // stays.
    std::ranges::stable_sort(words, sorts_before);
    const auto duplicates =
        std::ranges::unique(words, [](const auto& a, const auto& b) { return !sorts_before(a, b); });
    words.erase(duplicates.begin(), duplicates.end());

    // At least 31 counts, since the category table below covers lengths 1 to 30 even when
    // `longest_length` is smaller.
    std::vector<std::uint32_t> counts(std::max(longest_length, kCategoryTableEntries) + 1);
    for (const ListedWord& word : words) ++counts[word.codes.size()];

    ByteWriter out;
    out.u32le(0).u32le(static_cast<std::uint32_t>((kEntriesBeforeEnds + longest_length) * kOffsetSize));
    for (std::uint32_t length = 1, end = 0; length <= longest_length; ++length) {
        end += length * counts[length];
        out.u32le(end);
    }
    for (const ListedWord& word : words) {
        for (const char16_t code : word.codes) format == WordListFormat::Utf16 ? out.u16le(code) : out.u8(code);
    }
    if (format == WordListFormat::CategorisedCodePage) {
        // The entry for a length is the number of shorter words. With just 3 words of length 2 and
        // 2 of length 3, the entries are 0, 0, 3, and then 5 to the end.
        for (std::uint32_t length = 1, first = 0; length <= kCategoryTableEntries; first += counts[length++]) {
            out.u32le(first);
        }
        for (const ListedWord& word : words) out.u16le(word.categories);
    }
    return out.bytes();
}

}  // namespace pg::ocr
