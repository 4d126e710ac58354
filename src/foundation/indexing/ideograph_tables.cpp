/*
 * Looks up single characters in tables that lie one after another in a mapped data file. The first
 * question builds the one Tables object, whose members take their parts from a shared reader in
 * the order of declaration; later questions only index into them. A character outside a table's
 * block, an entry marked as empty or a table without data gives no value, and the two form
 * functions then answer the character itself.
 */
#include "foundation/indexing/ideograph_tables.h"

#include <QtGlobal>

#include "base/install_paths.h"
#include "base/mapped_file.h"

namespace pg::ideographs {
namespace {

struct Block {
    char16_t first;
    char16_t last;

    // Both ends belong to the block, so kUnified has 0x9FA5 - 0x4E00 + 1 = 20902 characters.
    constexpr std::size_t size() const { return last - first + 1; }
};

constexpr Block kUnified{0x4E00, 0x9FA5};
constexpr Block kHanja{0x3400, 0x9FA5};
constexpr Block kCompatibilityHanja{0xF900, 0xFA2F};
constexpr int kNoValue = 255;

// An entry of one or two bytes for each character of a block.
class Table {
public:
    Table(ByteReader& reader, Block block, std::size_t entrySize)
        : block_(block), entrySize_(entrySize), entries_(reader.records(block.size(), entrySize)) {}

    std::optional<int> operator[](char16_t character) const {
        if (entries_.empty() || character < block_.first || character > block_.last) return std::nullopt;
        const std::uint8_t* entry = &entries_[(character - block_.first) * entrySize_];
        const int value = entrySize_ == 1 ? *entry : load_u16le(entry);
        // One-byte tables need 255 as their empty mark because 0 is a real value there, the place
        // of the first letter. In two-byte tables 0 is the mark.
        return value == (entrySize_ == 1 ? kNoValue : 0) ? std::nullopt : std::optional(value);
    }

private:
    Block block_;
    std::size_t entrySize_;
    ByteView entries_;
};

// The order of members is the layout of the file and must not change. The file also has to come
// before the reader, and the reader before the tables that use it.
struct Tables {
    Tables() {
        if (!reader.ok()) qWarning("The ideograph tables are missing or cut short");
    }

    MappedFile file = MapDataFile(share_directory() / "text" / "ideographs.dat").value_or(MappedFile());
    ByteReader reader = file.reader();
    Table zhuyin{reader, kUnified, 1};
    Table pinyin{reader, kUnified, 1};
    Table strokes{reader, kUnified, 1};
    Table traditional{reader, kUnified, 2};
    Table simplified{reader, kUnified, 2};
    Table hangul{reader, kHanja, 2};
    Table compatibilityHangul{reader, kCompatibilityHanja, 2};
};

const Tables& tables() {
    static const Tables loaded;
    return loaded;
}

}  // namespace

std::optional<int> zhuyinInitial(char16_t character) {
    return tables().zhuyin[character];
}

std::optional<int> pinyinInitial(char16_t character) {
    return tables().pinyin[character];
}

std::optional<int> strokeCount(char16_t character) {
    return tables().strokes[character];
}

char16_t traditionalForm(char16_t character) {
    return tables().traditional[character].value_or(character);
}

char16_t simplifiedForm(char16_t character) {
    return tables().simplified[character].value_or(character);
}

std::optional<char16_t> hangulReading(char16_t character) {
    // Characters between the two blocks go to the first table, which has no entry for them.
    return (character < kCompatibilityHanja.first ? tables().hangul : tables().compatibilityHangul)[character];
}

}  // namespace pg::ideographs
