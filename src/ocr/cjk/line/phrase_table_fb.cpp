/*
 * Turns neighbour lists into a file and looks them up again: a code becomes a key by its place in
 * the character set, and two adjacent offsets at that key bound its list. Writing, loading and
 * lookup share the key functions, so a changed key count or numbering no longer fits existing
 * files. Loading checks the offsets once, and lookup relies on that.
 */
#include "ocr/cjk/line/phrase_table_fb.h"

#include <algorithm>
#include <optional>

#include "base/byte_writer.h"
#include "ocr/cjk/classifier/char_classifier.h"
#include "ocr/core/code_table_layout.h"

namespace pg::ocr::cjk {
namespace {

constexpr std::size_t kOffsetSize = 4;

struct TableKind {
    std::string_view extension;
    int keys;
};

TableKind kind_of(CharacterSet set) {
    switch (set) {
        case CharacterSet::Traditional: return {"big", 5401};  // the first level
        case CharacterSet::Simplified: return {"gbk", 6768};
        case CharacterSet::Japanese: return {"jap", 4397};  // up to the last kanji of the first level
        case CharacterSet::Korean: break;
    }
    return {"ksc", 7238};
}

// The result may be negative or beyond the last key; key_of turns both into no key.
int position_of(CharacterSet set, Code code) {
    constexpr int kFirstGbIdeograph = *kGbTable.cell_of(double_byte(0xB0, 0xA1));
    if (set == CharacterSet::Simplified) return kGbTable.cell_of(code).value_or(0) - kFirstGbIdeograph;
    if (set == CharacterSet::Japanese) return kSjisTable.cell_of(code).value_or(-1);
    return code_to_class(set, code);
}

int key_count(CharacterSet set) {
    return kind_of(set).keys;
}

std::optional<int> key_of(CharacterSet set, Code code) {
    const int key = position_of(set, code);
    return key >= 0 && key < key_count(set) ? std::optional(key) : std::nullopt;
}

}  // namespace

std::string PhraseTableFB::file_name(CharacterSet set, Side side) {
    return (side == Side::Front ? "fphrase1." : "bphrase1.") + std::string(kind_of(set).extension);
}

Bytes PhraseTableFB::encode(CharacterSet set, const Lists& lists) {
    // The spans borrow from `lists`. A key without a list keeps an empty span, and so gets two
    // equal offsets.
    std::vector<std::span<const Code>> by_key(key_count(set));
    for (const auto& [code, list] : lists)
        if (const auto key = key_of(set, code))
            by_key[*key] = std::span(list).first(std::min<std::size_t>(list.size(), kLongestList));

    // The one offset more marks the end of the last list. With 5401 keys the lists begin at byte 4
    // * 5402 = 21608.
    const std::size_t first_list = kOffsetSize * (by_key.size() + 1);
    ByteWriter offsets, codes;
    for (const std::span<const Code> list : by_key) {
        offsets.u32le(first_list + codes.size());
        for (const Code code : list) codes.u16le(code);
    }
    return offsets.u32le(first_list + codes.size()).append(codes.bytes()).bytes();
}

Result<PhraseTableFB> PhraseTableFB::load(const std::filesystem::path& data_directory, CharacterSet set, Side side) {
    const std::filesystem::path path = data_directory / file_name(set, side);
    // This overload does not throw: a path that cannot be examined counts as missing too.
    if (std::error_code ignored; !std::filesystem::exists(path, ignored)) return PhraseTableFB();
    auto file = MapDataFile(path);
    if (!file) return fail(file.error());

    ByteReader reader = file->reader();
    // Starting at the end of the offsets keeps lists from overlapping them. From there offsets may
    // stay equal or rise, so in a loaded table no list ends before it starts.
    std::size_t previous = kOffsetSize * (key_count(set) + 1);
    for (int key = 0; key <= key_count(set); ++key) {
        const std::size_t offset = reader.u32le();
        if (!reader.require(offset >= previous && offset <= reader.size(), "a list lies outside the file"))
            return reader.failure();
        previous = offset;
    }
    PhraseTableFB table;
    table.file_ = std::move(*file);
    table.set_ = set;
    return table;
}

std::vector<Code> PhraseTableFB::neighbours_of(Code code) const {
    const std::optional<int> key = key_of(set_, code);
    if (!key || file_.size() == 0) return {};
    ByteReader reader = file_.reader();
    const std::size_t start = reader.seek(kOffsetSize * *key).u32le();
    // The end of this list is the offset of the next key, which the reader has now reached; the
    // last key finds the additional one.
    const std::size_t end = reader.u32le();
    reader.seek(start);
    // Two bytes make a code, and an odd byte at the end is dropped: 7 bytes give 3 codes.
    std::vector<Code> codes(std::min<std::size_t>((end - start) / 2, kLongestList));
    for (Code& neighbour : codes) neighbour = reader.u16le();
    return codes;
}

}  // namespace pg::ocr::cjk
