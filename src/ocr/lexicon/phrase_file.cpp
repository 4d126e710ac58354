/*
 * Reads and writes the phrase file, whose groups are found by numbering the characters that can
 * begin a phrase. Opening checks the offsets and the entry lengths once, and the later walks over
 * a group rely on that without checking bounds again. The encoder uses the same numbering, so a
 * change to the character ranges changes the file's layout for both.
 */
#include "ocr/lexicon/phrase_file.h"

#include <unordered_set>
#include <vector>

#include "base/byte_writer.h"

namespace pg::ocr {
namespace {

struct CodeRange {
    char16_t first;
    char16_t last;
};

// The order sets the class numbers: kana take 0 to 189, ideographs 190 to 21091, Hangul syllables
// 21092 to 32263.
constexpr CodeRange kClassRanges[] = {{u'\u3041', u'\u30FE'}, {u'\u4E00', u'\u9FA5'}, {u'\uAC00', u'\uD7A3'}};
// The sum of the ranges' sizes, 190 + 20902 + 11172; it must follow any change to them, as the
// encoder indexes its groups by class.
constexpr std::size_t kClassCount = 32264;
constexpr std::size_t kOffsetSize = 4;
// The first character is not stored, so 128 characters take 2 * 127 = 254 bytes, and one more
// would need 256.
constexpr std::size_t kLongestPhrase = 128;  // Its byte count is one byte.

}  // namespace

std::u16string PhraseEntry::text() const {
    std::u16string codes;
    for (std::size_t position = 0; position < size(); ++position) codes += (*this)[position];
    return codes;
}

Result<PhraseDictFile> PhraseDictFile::open(const std::filesystem::path& path) {
    auto file = MapDataFile(path);
    if (!file) return fail(file.error());

    PhraseDictFile phrases;
    phrases.file_ = std::move(*file);
    ByteReader reader = phrases.file_.reader();
    const std::size_t offset_count = reader.u32be();
    phrases.offsets_ = reader.records(offset_count, kOffsetSize);
    phrases.entries_ = reader.bytes(reader.remaining());
    // Each group ends where the next begins, so the last offset only closes a group. The loop
    // stops at the first failure, before offsets that could not be read are used.
    for (std::size_t char_class = 0; char_class + 1 < offset_count && reader.ok(); ++char_class) {
        reader.require(phrases.has_whole_entries(char_class), "a group of phrases is cut short");
    }
    if (!reader.ok()) return reader.failure();
    return phrases;
}

std::optional<std::size_t> PhraseDictFile::charClass(char16_t code) {
    std::size_t first_class = 0;
    for (const auto [first, last] : kClassRanges) {
        if (code >= first && code <= last) return first_class + code - first;
        first_class += last - first + 1U;
    }
    return std::nullopt;
}

ByteView PhraseDictFile::group(char16_t first) const {
    const auto char_class = charClass(first);
    // The group's end is the next offset, which must exist too. A default file has no offsets and
    // so gives an empty group for any character.
    if (!char_class || *char_class + 1 >= offsets_.size() / kOffsetSize) return {};
    return entries_.subspan(offset(*char_class), offset(*char_class + 1) - offset(*char_class));
}

std::size_t PhraseDictFile::offset(std::size_t char_class) const {
    return load_u32be(&offsets_[char_class * kOffsetSize]);
}

bool PhraseDictFile::has_whole_entries(std::size_t char_class) const {
    const std::size_t end = offset(char_class + 1);
    if (end > entries_.size()) return false;
    std::size_t at = offset(char_class);
    while (at < end) at += 1U + entries_[at];
    return at == end;
}

Bytes encode_phrase_file(std::span<const std::u16string> phrases) {
    std::vector<ByteWriter> groups(kClassCount);
    // Holds views into the caller's strings, which outlast this call.
    std::unordered_set<std::u16string_view> written;
    for (const std::u16string_view phrase : phrases) {
        if (phrase.size() < 2 || phrase.size() > kLongestPhrase) continue;
        const auto char_class = PhraseDictFile::charClass(phrase[0]);
        if (!char_class || !written.insert(phrase).second) continue;
        groups[*char_class].u8(static_cast<std::uint32_t>(2 * (phrase.size() - 1)));
        for (const char16_t code : phrase.substr(1)) groups[*char_class].u16be(code);
    }

    ByteWriter out;
    // One offset more than there are classes: the leading 0 starts the first group, and each end
    // written below starts the next.
    out.u32be(kClassCount + 1).u32be(0);
    std::size_t end = 0;
    for (const ByteWriter& group : groups) {
        end += group.size();
        out.u32be(static_cast<std::uint32_t>(end));
    }
    for (const ByteWriter& group : groups) out.append(group.bytes());
    return out.bytes();
}

}  // namespace pg::ocr
