#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "base/mapped_file.h"
#include "base/result.h"

namespace pg::ocr {

// One phrase of a `PhraseDictFile`, read in place.
class PhraseEntry {
public:
    PhraseEntry(char16_t first, const std::uint8_t* record) : first_(first), record_(record) {}

    std::size_t size() const { return record_[0] / 2U + 1; }

    char16_t operator[](std::size_t position) const {
        return position == 0 ? first_ : char16_t{load_u16be(record_ + 2 * position - 1)};
    }

    std::u16string text() const;

private:
    char16_t first_;
    const std::uint8_t* record_;
};

// A mapped file of Chinese, Japanese or Korean phrases in Unicode, grouped by their first character: a count, that
// many offsets, then the phrases, each a byte count and its characters from the second on. All big-endian.
class PhraseDictFile {
public:
    // A file without phrases.
    PhraseDictFile() = default;

    // Checks every offset and entry; a missing or damaged file is an error that names it.
    static Result<PhraseDictFile> open(const std::filesystem::path& path);

    // The group of a kana, a common ideograph or a Hangul syllable. No phrase begins with anything else.
    static std::optional<std::size_t> charClass(char16_t code);

    // Calls `visit(PhraseEntry)` for each phrase that begins with `first`, in file order.
    template <typename Visitor>
    void for_each_phrase(char16_t first, Visitor visit) const {
        const ByteView records = group(first);
        for (std::size_t at = 0; at < records.size(); at += 1U + records[at]) visit(PhraseEntry(first, &records[at]));
    }

private:
    ByteView group(char16_t first) const;
    std::size_t offset(std::size_t char_class) const;
    bool has_whole_entries(std::size_t char_class) const;

    MappedFile file_;
    ByteView offsets_;
    ByteView entries_;
};

// The bytes of a phrase file. Phrases with the same first character keep their order, in which they are offered
// as completions. Duplicates, single characters and phrases that the format cannot hold are left out.
Bytes encode_phrase_file(std::span<const std::u16string> phrases);

}  // namespace pg::ocr
