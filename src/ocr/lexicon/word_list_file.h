#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/mapped_file.h"
#include "base/result.h"
#include "ocr/lexicon/lookup.h"
#include "ocr/lexicon/word_run.h"

namespace pg::ocr {

// How a word list stores its words.
enum class WordListFormat {
    CodePage,             // One byte a letter, in the language's code page.
    CategorisedCodePage,  // The same, with the parts of speech after the words.
    Utf16,
};

// A mapped word list: a table of little-endian offsets, then the words without terminators, grouped by length and
// sorted within a length. Words are strings of the list's own codes, one `char16_t` a code whatever the format.
// Immutable once open, so any thread may read it.
class WordListFile {
public:
    // A list without words.
    WordListFile() = default;

    // Checks every offset against the file's size; a missing or damaged file is an error that names it.
    static Result<WordListFile> open(const std::filesystem::path& path, WordListFormat format);

    bool is_open() const { return !runs_.empty(); }

    // The greatest length that the file's table has room for.
    std::size_t longest_length() const { return runs_.empty() ? 0 : runs_.size() - 1; }

    // The words of one length; empty when there are none.
    WordRun run(std::size_t length) const { return length < runs_.size() ? runs_[length].words : WordRun{}; }

    // The parts of speech of a word of `run(length)`; every bit in a list that records none.
    WordCategoryBits categories(std::size_t length, std::size_t index) const;

    // Searches with only ASCII letters folded: fold national capitals first.
    Lookup lookup(std::u16string_view word, WordCategoryBits mask = kAnyCategory) const;

private:
    struct Run {
        WordRun words;
        const std::uint8_t* categories = nullptr;
    };

    void read_runs(ByteReader& reader, WordListFormat format);
    void read_categories(ByteReader& reader);

    MappedFile file_;
    std::vector<Run> runs_;  // By word length.
};

struct ListedWord {
    std::u16string codes;
    WordCategoryBits categories = kOtherCategory;
};

// The bytes of a word list with room for words of up to `longest_length` codes. Sorts the words, leaves out those
// that are empty or too long, and keeps the first of those that differ only in ASCII case.
Bytes encode_word_list(std::vector<ListedWord> words, WordListFormat format, std::size_t longest_length);

}  // namespace pg::ocr
