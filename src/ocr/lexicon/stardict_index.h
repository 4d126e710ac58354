#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/mapped_file.h"
#include "base/result.h"
#include "ocr/lexicon/word_run.h"

namespace pg::ocr {

// A headword and where its definition lies in the ".dict" file.
struct StarDictEntry {
    std::u16string word;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// An imported StarDict dictionary, open for lookups: our own sorted index of its headwords ("DE10": UTF-16, grouped
// by length) and its uncompressed ".dict" file, both mapped. Immutable once open, so any thread may use it.
class StarDictIndex {
public:
    // Longer headwords are stored cut to this many UTF-16 units.
    static constexpr std::size_t kLongestWord = 40;
    static constexpr std::size_t kMostHits = 3;

    // The `code` of the errors of `convert`.
    enum ConversionError { kUnreadableSource = -1, kUnwritableTarget = -2 };

    // Why a lookup found nothing, numbered as error reports show it.
    enum class Miss { NotFound = -1, BadLength = -3, NoWordOfThatLength = -4 };

    // Turns a StarDict ".idx" file into a sorted index. On failure no target is left behind.
    static Status convert(const std::filesystem::path& idx_path, const std::filesystem::path& sorted_index_path);

    // A missing file or a damaged index is an error that names it.
    static Result<StarDictIndex> open(const std::filesystem::path& sorted_index_path,
                                      const std::filesystem::path& dict_path);

    // The entry for a word in any case; the one spelled exactly so, where there is one. A word longer than the
    // stored headwords is searched for by as much of it as they keep.
    tl::expected<StarDictEntry, Miss> lookup(std::u16string_view word) const;

    // Up to `kMostHits` entries for a word in any case: those spelled exactly so first, otherwise in index order.
    std::vector<StarDictEntry> lookupAll(std::u16string_view word) const;

    // The definition's bytes, with line feeds for the zero bytes between its fields. An entry that points outside
    // the ".dict" file is an error.
    Result<std::string> copyDefinition(const StarDictEntry& entry) const;

    // The headwords of one length, sorted under `fold`.
    WordRun run(std::size_t length) const { return length < runs_.size() ? runs_[length] : WordRun{}; }

    // The one case folding of sorting and searching: Latin, Greek and Cyrillic capitals become small letters.
    static char16_t fold(char16_t code);

private:
    StarDictIndex() = default;

    MappedFile index_;
    MappedFile definitions_;
    std::array<WordRun, kLongestWord + 1> runs_;
};

}  // namespace pg::ocr
