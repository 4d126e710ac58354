/*
 * Converts a ".ld2" file once into flat files, so that a lookup can binary search mapped memory
 * without unpacking anything. The import sorts the entries, lays them out as records and writes
 * the files. A lookup goes from the header to the group of headwords of one length, from there to
 * one record, and from the record to the definitions. Both sides share sortsBefore and the 13-byte
 * record tail, so a change to either calls for importing existing dictionaries again.
 */
#include "dictionary/offline/lingoes/lingoes_reader.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <ranges>

#include "base/byte_writer.h"
#include "base/files.h"
#include "dictionary/offline/lingoes/ld2_file.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

using namespace lingoes;

constexpr char kInflatedFile[] = "/dict.inflated";
constexpr char kHeaderFile[] = "/dict.idxheader";
constexpr char kIndexFile[] = "/dict.idx";
constexpr char kCrossReferenceFile[] = "/dict.crossref";

// Definition offset and length take 4 bytes each, the reference count 1 and the offset of the
// references 4, in the order in which writeIndex puts them.
constexpr std::size_t kRecordSizeWithoutHeadword = 13;
// References can repeat one huge definition many times over.
constexpr qsizetype kEnoughText = 1 << 24;

// Shorter first; then by signed bytes, with A to Z as a to z.
bool sortsBefore(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) return left.size() < right.size();
    const auto folded = [](char byte) {
        return static_cast<signed char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
    };
    // As signed bytes, those from 0x80 up are negative, so UTF-8 letters beyond ASCII sort before
    // the ASCII ones. The import and the search in findEntry must agree on this.
    return std::ranges::lexicographical_compare(left, right, {}, folded, folded);
}

std::string_view headwordOf(const LingoesIndexEntry& entry) {
    return {entry.headword.constData(), static_cast<std::size_t>(entry.headword.size())};
}

struct LingoesIndexFiles {
    ByteWriter header;
    ByteWriter index;
    ByteWriter crossReferences;
};

// The entries must already be sorted by length: a group is one unbroken run of records, known only
// by its first and last byte.
LingoesIndexFiles writeIndex(const Ld2Content& content) {
    struct Group {
        std::size_t first = 0;
        std::size_t last = 0;
    };
    LingoesIndexFiles files;
    std::map<std::size_t, Group> groups;
    for (const LingoesIndexEntry& entry : content.entries) {
        // try_emplace leaves an existing group alone, so `first` stays at its first record. Two
        // headwords of 3 bytes at the start make two records of 16 bytes, and a group with first 0
        // and last 31.
        Group& group = groups.try_emplace(entry.headword.size(), Group{files.index.size()}).first->second;
        files.index.text(headwordOf(entry)).u32le(entry.definition.offset).u32le(entry.definition.length);
        // The size of crossReferences is taken before this entry's references are added, which
        // makes it the offset of the first of them.
        files.index.u8(entry.references.size()).u32le(files.crossReferences.size());
        for (const Extent& reference : entry.references)
            files.crossReferences.u32le(reference.offset).u32le(reference.length);
        group.last = files.index.size() - 1;
    }
    files.header.u32le(static_cast<std::uint32_t>(content.definitionCharset)).u32le(groups.size());
    for (const auto& [length, group] : groups) files.header.u32le(length).u32le(group.first).u32le(group.last);
    return files;
}

// A dictionary without references, or without entries, has empty files.
Result<MappedFile> mapFile(const QString& path) {
    if (const QFileInfo file(path); file.isFile() && file.size() == 0) return MappedFile();
    return MapDataFile(path.toStdString());
}

// The records of the headwords of that length; `header` stands after the charset.
ByteView findLengthGroup(ByteReader& header, ByteReader& index, std::size_t length) {
    // Asking header.ok() ends the loop when the header is cut short, however large the count
    // claims to be.
    for (std::uint32_t groups = header.u32le(); groups > 0 && header.ok(); --groups) {
        const std::size_t groupLength = header.u32le();
        const std::size_t first = header.u32le();
        const std::size_t last = header.u32le();
        // `last` is the offset of a byte inside the group, hence the 1: first 0 and last 31 give
        // 32 bytes.
        if (groupLength == length) return index.seek(first).bytes(last + 1 - first);
    }
    return {};
}

// What follows the headword in its record. Of headwords that differ only in case, the one spelled so wins.
ByteView findEntry(ByteView group, std::string_view headword) {
    // Headwords of one length make records of one size, so record i starts at i * recordSize and
    // no table of pointers is needed. For "cat" that is 3 + 13 = 16 bytes.
    const std::size_t recordSize = headword.size() + kRecordSizeWithoutHeadword;
    const auto headwordAt = [&](std::size_t i) { return text_of(group.subspan(i * recordSize, headword.size())); };
    const auto numbers = std::views::iota(0, static_cast<int>(group.size() / recordSize));
    // Finds the whole run of headwords that differ only in case, since sortsBefore holds them
    // equal.
    const auto equals = std::ranges::equal_range(numbers, headword, sortsBefore, headwordAt);
    if (equals.empty()) return {};
    // This compares the bytes as they are. Without an exact match the first of the run wins, which
    // is the first in the ".ld2" entries too, because the import sorts stably.
    const auto exact = std::ranges::find(equals, headword, headwordAt);
    const std::size_t number = exact != equals.end() ? *exact : equals.front();
    return group.subspan(number * recordSize + headword.size(), kRecordSizeWithoutHeadword);
}

}  // namespace

// The work of a parse is bounded by its file's size, but what that allows may still be more than the machine has; an
// import is then refused rather than end the program.
Status LingoesLd2Reader::parse(const QString& ld2Path, const QString& folder) {
    try {
        return parseWithinMemory(ld2Path, folder);
    } catch (const std::bad_alloc&) {
        for (const char* name : {kInflatedFile, kIndexFile, kCrossReferenceFile, kHeaderFile})
            QFile::remove(folder + name);
        return failure("LingoesLd2Reader", ld2Path + ": There is not enough memory to import the dictionary");
    }
}

Status LingoesLd2Reader::parseWithinMemory(const QString& ld2Path, const QString& folder) {
    const auto file = MapDataFile(ld2Path.toStdString());
    if (!file) return fail(file.error());
    auto content = readLd2(file->reader());
    if (!content) return fail(content.error());

    std::ranges::stable_sort(content->entries, sortsBefore, headwordOf);
    const LingoesIndexFiles index = writeIndex(*content);
    // The views point into `content` and `index`, which must outlive the writing. The header comes
    // last, after the other three have been written.
    const std::pair<const char*, ByteView> outputs[] = {{kInflatedFile, content->inflated},
                                                        {kIndexFile, index.index.bytes()},
                                                        {kCrossReferenceFile, index.crossReferences.bytes()},
                                                        {kHeaderFile, index.header.bytes()}};
    for (const auto& [name, bytes] : outputs) {
        // One failed write removes all four names, so no mixture of files stays behind.
        if (const Status written = write_file((folder + name).toStdString(), bytes); !written) {
            for (const auto& output : outputs) QFile::remove(folder + output.first);
            return written;
        }
    }
    return {};
}

Result<LingoesLd2Reader> LingoesLd2Reader::open(const QString& folder) {
    LingoesLd2Reader reader;
    for (const auto& [name, member] : {std::pair<const char*, MappedFile*>{kIndexFile, &reader.index_},
                                       {kInflatedFile, &reader.inflated_},
                                       {kHeaderFile, &reader.header_},
                                       {kCrossReferenceFile, &reader.crossReferences_}}) {
        auto file = mapFile(folder + name);
        if (!file) return fail(file.error());
        *member = std::move(*file);
    }
    return reader;
}

Result<QString> LingoesLd2Reader::lookup(const QString& headword) const {
    ByteReader header = header_.reader();
    ByteReader index = index_.reader();
    ByteReader references = crossReferences_.reader();
    ByteReader inflated = inflated_.reader();

    // The charset must be read first, as this leaves `header` at the count of groups, where
    // findLengthGroup starts.
    const auto charset = static_cast<LingoesCharset>(header.u32le());
    // Takes an offset and a length, 8 bytes, from whichever reader it is given, so it serves the
    // record and the list of references alike.
    const auto readDefinition = [&](ByteReader& extent) {
        inflated.seek(extent.u32le());
        return convertText(inflated.bytes(extent.u32le()), charset);
    };

    const std::string key = headword.toStdString();
    QString text;
    // The length is in bytes of UTF-8, as in the index, and not in characters: "é" is sought among
    // the headwords of 2 bytes.
    if (const ByteView fields = findEntry(findLengthGroup(header, index, key.size()), key); !fields.empty()) {
        ByteReader record(fields, index_.name());
        text = readDefinition(record);
        const int referenceCount = record.u8();
        references.seek(record.u32le());
        // The size is checked before each addition, so the text may pass the limit by one
        // definition.
        for (int i = 0; i < referenceCount && text.size() < kEnoughText; ++i) text += readDefinition(references);
    }
    // A read outside a file is only noticed here, and then the text gathered so far is dropped for
    // the error. An unknown word fails no read and gives empty text.
    for (const ByteReader* reader : {&header, &index, &references, &inflated})
        if (!reader->ok()) return reader->failure();
    return text;
}

}  // namespace pg
