#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_reader.h"

// The files of a Quillon dictionary: an index of record pointers in headword order (".idx"), records (".dat") and the
// Huffman trees that decode them (".dec"). All numbers are little-endian.
namespace pg::quillon {

// The language and code page of headwords or of definitions.
enum class CodeKind : std::uint8_t { English = 1, Simplified = 2, Traditional = 3 };

// Names a dictionary and its files. From the low byte up: the kind of its headwords, that of its definitions, 1, and
// the family, which is 0 for the dictionary itself.
struct DictID {
    std::uint32_t value = 0;

    CodeKind headwordKind() const { return static_cast<CodeKind>(value); }
    CodeKind definitionKind() const { return static_cast<CodeKind>(value >> 8); }
    std::uint8_t family() const { return static_cast<std::uint8_t>(value >> 24); }
    DictID withFamily(std::uint8_t family) const { return {(value & 0xFFFFFF) | std::uint32_t{family} << 24}; }
    std::string hexDigits() const;  // eight, in capitals

    bool operator==(const DictID&) const = default;
};

inline constexpr DictID kEnglishToTraditional{0x10301};
inline constexpr DictID kEnglishToSimplified{0x10201};
inline constexpr DictID kTraditionalToEnglish{0x10103};
inline constexpr DictID kSimplifiedToEnglish{0x10102};

inline constexpr std::uint8_t kSecondDecoderFamily = 0x02;
inline constexpr std::uint8_t kSecondIndexFamily = 0xFF;

// A headword or key is shorter than this.
inline constexpr std::size_t kKeyCapacity = 128;

// Such as "<package>/CHT/00010301.idx"; empty for an identifier of no known pair of kinds.
std::filesystem::path DictFilePath(const std::filesystem::path& package, DictID id, const char* extension);

// An entry of the index. The family picks the ".dat" file, and how its records are coded.
struct RecordPointer {
    std::uint32_t value = 0;

    std::uint32_t offset() const { return value & 0xFFFFFF; }
    std::uint8_t family() const { return static_cast<std::uint8_t>(value >> 24); }
    bool isPlain() const { return (family() & 0x7F) == 0x7F; }
    bool usesSecondDecoder() const { return family() == kSecondDecoderFamily || family() == 0x80; }
};

// Three Huffman trees: of single bytes, and of the lead and the trail bytes of double-byte characters.
// Decoding answers nothing for bits that run out or leave a tree.
class DictDecoder {
public:
    static Result<DictDecoder> load(ByteReader file);

    std::optional<std::string> HuffDecodeText(ByteView coded) const;
    // The first line, without its end.
    std::optional<std::string> HuffDecodeLine(ByteView coded) const;

private:
    std::array<std::vector<std::uint16_t>, 3> trees_;
};

// A plain record is "~A", the headword, a line feed and the body.
std::optional<std::string> plainHeadword(std::string_view record);
std::optional<std::string> plainBody(std::string_view record);

}  // namespace pg::quillon
