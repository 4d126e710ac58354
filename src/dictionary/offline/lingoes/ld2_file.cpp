#include "dictionary/offline/lingoes/ld2_file.h"

#include <zlib.h>

#include <algorithm>
#include <bit>

#include "base/unicode.h"

namespace pg::lingoes {
namespace {

constexpr std::size_t kSectionOffsetField = 92;
constexpr std::uint32_t kDictionarySection = 3;
constexpr std::uint32_t kSectionTypeLimit = 21;
constexpr std::size_t kSectionHeadSize = 28;
constexpr std::size_t kIndexRecordSize = 10;
constexpr std::size_t kChunkSize = 1 << 16;
constexpr std::size_t kSampledEntries = 20;
constexpr std::uint64_t kLargestInflatedSize = 1 << 30;
// Every entry may refer to 255 others, so a small file can ask for gigabytes of references. The work of a parse, in
// bytes held, is bounded by the file's size: real dictionaries stay far below this, and a small file gets a floor.
constexpr std::size_t kWorkPerFileByte = 64;
constexpr std::size_t kLeastWorkBudget = 16 << 20;
// What a parse holds for each entry and each reference, besides the inflated data: the entry as read, as converted
// and as written to the index, and a reference as read and as written.
constexpr std::size_t kWorkPerEntry = 2 * sizeof(LingoesIndexEntry) + 13;
constexpr std::size_t kWorkPerReference = 2 * sizeof(Extent);

std::size_t workBudgetFor(std::size_t fileSize) {
    return std::max(kLeastWorkBudget, fileSize * kWorkPerFileByte);
}

// What a parse may still take, in bytes.
struct WorkBudget {
    std::size_t left = 0;

    bool take(std::size_t bytes) {
        if (bytes > left) return false;
        left -= bytes;
        return true;
    }
};

constexpr char kTooMuchWork[] = "the dictionary unpacks to far more than its file's size allows";

struct LingoesLd2Header {
    std::size_t indexLength = 0;
    std::size_t headwordLength = 0;
    std::vector<ByteView> blocks;
};

// An entry as the inflated data has it, before the charset of its headword is known.
struct RawEntry {
    ByteView headword;
    Extent definition;
    std::vector<Extent> references;
};

LingoesLd2Header readHeader(ByteReader& file) {
    std::size_t section = file.seek(kSectionOffsetField).u32le() + kSectionOffsetField + 4;
    const std::uint32_t type = file.seek(section).u32le();
    if (type != kDictionarySection) section += std::size_t{file.u32le()} + 12;
    file.require(type < kSectionTypeLimit && section + kSectionHeadSize <= file.size(), "Not Supported Dictionary");

    LingoesLd2Header header;
    const std::size_t dataEnd = section + 8 + file.seek(section + 4).u32le();
    const std::size_t blockTable = section + kSectionHeadSize + file.u32le();
    header.indexLength = file.u32le();
    header.headwordLength = file.u32le();

    // The table has no count: it ends where its last value reaches the end of the data.
    std::vector<std::size_t> blockEnds;
    for (std::size_t last = file.seek(blockTable + 8).u32le(); file.ok() && file.position() + last < dataEnd;)
        blockEnds.push_back(last = file.u32le());

    std::size_t start = 0;
    for (const std::size_t end : blockEnds) {
        if (!file.require(end > start, "the blocks are out of order")) break;
        header.blocks.push_back(file.bytes(end - start));
        start = end;
    }
    return header;
}

enum class Inflation { Whole, Corrupt, TooLarge };

// Dictionaries in the wild are often damaged: a block that is corrupt or cut short gives what zlib could make of
// it, and the dictionary goes on. Only a whole that grows beyond what may be held is refused.
Inflation appendInflated(ByteView block, Bytes& inflated, std::size_t largestSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return Inflation::Corrupt;  // no memory for this block: it is skipped
    stream.next_in = const_cast<Bytef*>(block.data());
    stream.avail_in = static_cast<uInt>(block.size());
    int status = Z_OK;
    while (status == Z_OK && inflated.size() < largestSize) {
        const std::size_t size = inflated.size();
        const std::size_t chunk = std::min(kChunkSize, largestSize - size);
        inflated.resize(size + chunk);
        stream.next_out = inflated.data() + size;
        stream.avail_out = static_cast<uInt>(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        inflated.erase(inflated.end() - stream.avail_out, inflated.end());
    }
    inflateEnd(&stream);
    if (status == Z_STREAM_END) return Inflation::Whole;
    return status == Z_OK ? Inflation::TooLarge : Inflation::Corrupt;
}

// A record of the index gives where its entry starts, and the next record where it ends.
std::vector<RawEntry> readEntries(ByteReader& data, const LingoesLd2Header& header, WorkBudget& budget) {
    const std::size_t definitions = header.indexLength + header.headwordLength;
    if (!data.require(definitions <= data.size(), "the index is longer than the data")) return {};
    const std::size_t count = std::max<std::size_t>(header.indexLength / kIndexRecordSize, 1) - 1;

    const auto definitionOf = [&](std::size_t number) {
        const std::size_t start = data.seek(number * kIndexRecordSize + 4).u32le();
        const std::size_t end = data.skip(kIndexRecordSize - 4).u32le();
        data.require(number < count && start <= end && definitions + end <= data.size(),
                     "a definition lies outside the data");
        return Extent{static_cast<std::uint32_t>(definitions + start), static_cast<std::uint32_t>(end - start)};
    };

    std::vector<RawEntry> entries;
    for (std::size_t number = 0; number < count && data.ok(); ++number) {
        const std::size_t start = data.seek(number * kIndexRecordSize).u32le();
        const std::size_t referenceCount = data.skip(5).u8();
        const std::size_t end = data.u32le();
        const std::size_t textStart = start + 4 * referenceCount;
        // A headword that ends before it starts is empty; its entry is kept.
        const bool hasText = end > textStart;
        if (!data.require(!hasText || end <= header.headwordLength, "a headword lies outside the data")) break;
        const std::size_t textLength = hasText ? end - textStart : 0;
        if (!data.require(budget.take(kWorkPerEntry + textLength + referenceCount * kWorkPerReference), kTooMuchWork))
            break;

        RawEntry entry{hasText ? data.seek(header.indexLength + textStart).bytes(end - textStart) : ByteView(),
                       definitionOf(number)};
        for (std::size_t i = 0; i < referenceCount; ++i)
            entry.references.push_back(definitionOf(data.seek(header.indexLength + start + 4 * i).u32le()));
        entries.push_back(std::move(entry));
    }
    return entries;
}

struct Charsets {
    LingoesCharset headwords = LingoesCharset::Undecided;
    LingoesCharset definitions = LingoesCharset::Undecided;
};

Charsets detectCharsets(ByteView inflated, const std::vector<RawEntry>& entries) {
    Charsets charsets;
    const auto sample = [](LingoesCharset& charset, ByteView text) {
        if (charset == LingoesCharset::Undecided) charset = detectCharset(text);
    };
    for (const RawEntry& entry : std::span(entries).first(std::min(entries.size(), kSampledEntries))) {
        sample(charsets.definitions, inflated.subspan(entry.definition.offset, entry.definition.length));
        for (const Extent& reference : entry.references)
            sample(charsets.definitions, inflated.subspan(reference.offset, reference.length));
        sample(charsets.headwords, entry.headword);
    }
    for (LingoesCharset* charset : {&charsets.headwords, &charsets.definitions})
        if (*charset == LingoesCharset::Undecided) *charset = LingoesCharset::Utf8;
    return charsets;
}

}  // namespace

LingoesCharset detectCharset(ByteView sample) {
    if (sample.size() % 2 != 0) return LingoesCharset::Utf8;
    const bool isCut = sample.size() > kChunkSize;
    int pending = 0;
    bool isAscii = true;
    for (const std::uint8_t byte : sample.first(std::min(sample.size(), kChunkSize))) {
        const int leadingOnes = std::countl_one(byte);
        isAscii = isAscii && leadingOnes == 0;
        if (pending > 0) {
            if (leadingOnes != 1) return LingoesCharset::Utf16;
            --pending;
        } else if (leadingOnes > 0) {
            pending = leadingOnes - 1;
            if (pending < 1 || pending > 5) return LingoesCharset::Utf16;
        } else if (byte < ' ' && byte != '\n' && byte != '\r' && byte != '\t') {
            return LingoesCharset::Utf16;
        }
    }
    if (isAscii) return LingoesCharset::Undecided;
    return pending > 0 && !isCut ? LingoesCharset::Utf16 : LingoesCharset::Utf8;
}

QString convertText(ByteView bytes, LingoesCharset charset) {
    if (charset == LingoesCharset::Utf8) {
        const std::string_view text = text_of(bytes);
        return QString::fromUtf8(text.substr(0, text.find('\0')));
    }
    if (charset != LingoesCharset::Utf16 && charset != LingoesCharset::Utf16Other) return {};
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size() && load_u16le(&bytes[i]) != 0; i += 2) units += load_u16le(&bytes[i]);
    return QString::fromStdString(to_utf8(units));
}

Result<Ld2Content> readLd2(ByteReader file) {
    WorkBudget budget{workBudgetFor(file.size())};
    const LingoesLd2Header header = readHeader(file);
    Ld2Content content;
    const std::size_t largestInflatedSize = std::min<std::size_t>(kLargestInflatedSize, budget.left);
    for (const ByteView block : header.blocks) {
        if (!file.ok()) break;
        const Inflation inflation = appendInflated(block, content.inflated, largestInflatedSize);
        file.require(inflation != Inflation::TooLarge && content.inflated.size() < largestInflatedSize, kTooMuchWork);
    }
    if (!file.ok()) return file.failure();
    budget.take(content.inflated.size());

    ByteReader data(content.inflated, "the inflated dictionary");
    std::vector<RawEntry> entries = readEntries(data, header, budget);
    if (!data.ok()) return data.failure();

    const Charsets charsets = detectCharsets(content.inflated, entries);
    content.definitionCharset = charsets.definitions;
    for (RawEntry& entry : entries)
        content.entries.push_back(
            {convertText(entry.headword, charsets.headwords).toUtf8(), entry.definition, std::move(entry.references)});
    return content;
}

}  // namespace pg::lingoes
