/*
 * Reads the marks and table templates of a dictionary's tag file, and answers how a mark's text is
 * to be decoded and searched. LoadTagFile works through the file from front to back with one
 * reader: counts and record sizes, then marks, two skipped tables, and the templates. Since every
 * part begins where the one before it ended, the order of reads and skips is the file's layout and
 * cannot be changed.
 */
#include "dictionary/offline/quillon/tag_file.h"

#include <algorithm>

namespace pg::quillon {
namespace {

constexpr std::size_t kMarkSize = 36;
constexpr std::size_t kStyleSize = 68;
constexpr std::size_t kLayoutSize = 80;
constexpr int kNoClassNumber = 0xFFFF;

LegacyEncoding encodingOfCharset(std::int32_t charset) {
    if (charset == 2) return LegacyEncoding::GBK;
    if (charset == 3) return LegacyEncoding::Big5;
    return charset > 128 ? LegacyEncoding::Utf8 : LegacyEncoding::WindowsLatin1;
}

// What a short record lacks is zero.
TagMark readMark(ByteView record) {
    // The fields take up the first 24 bytes of the slot. A record of 20 bytes therefore still
    // reads, with style index and class number 0.
    Bytes slot(record.begin(), record.end());
    slot.resize(kMarkSize);
    ByteReader fields(slot, {});
    TagMark mark;
    mark.letter = static_cast<char>(fields.skip(1).u8());
    mark.isPaired = fields.skip(2).i32le() != 0;
    mark.kind = static_cast<MarkKind>(fields.i32le());
    mark.type = static_cast<MarkType>(fields.i32le());
    mark.charset = encodingOfCharset(fields.i32le());
    mark.styleIndex = fields.u16le();
    mark.classNumber = fields.u16le();
    if (mark.classNumber == kNoClassNumber) mark.classNumber = mark.styleIndex;
    return mark;
}

std::vector<std::string> readTemplates(ByteReader& file, std::size_t count) {
    // All lengths come before the first text: with lengths 5 and 7, the texts are the next 5 bytes
    // and the 7 after them.
    ByteReader lengths(file.records(count, 4), {});
    std::vector<std::string> templates;
    while (!lengths.at_end()) templates.emplace_back(file.text(lengths.u32le()));
    return templates;
}

}  // namespace

std::size_t TagRunFormat::find(std::string_view run, std::string_view code, std::size_t from) const {
    // `from` must itself be the start of a character, or every later step may land on a trail
    // byte.
    for (std::size_t at = from; at < run.size(); at += widthOf(run[at]))
        if (run.substr(at).starts_with(code)) return at;
    return run.npos;
}

TagRunFormat TagMark::runFormat() const {
    // The two Latin kinds override the character set in the mark's record.
    return {kind == MarkKind::LatinBlock || kind == MarkKind::Latin ? LegacyEncoding::WindowsLatin1 : charset};
}

Result<TagFile> TagFile::LoadTagFile(ByteReader file) {
    struct Table {
        std::size_t count;
        std::size_t recordSize;
    };
    TagFile tags;
    tags.hasTables = file.skip(4).u32le() == 2;
    // Braces evaluate their values from left to right, so the count is read before the record
    // size. Function arguments would not promise that order.
    const Table marks{file.u32le(), file.u32le()};
    const Table styles{file.u32le(), file.u32le()};
    const Table layouts{file.u32le(), file.u32le()};
    const std::size_t headerCount = tags.hasTables ? file.u32le() : 0;
    const std::size_t rowCount = tags.hasTables ? file.skip(4).u32le() : 0;
    if (tags.hasTables) file.skip(4);

    file.require(marks.count > 0 && marks.recordSize > 0 && styles.count > 0, "there are no marks or no styles");
    // readMark resizes a record to kMarkSize, which would cut off a longer one.
    file.require(marks.recordSize <= kMarkSize && styles.recordSize <= kStyleSize && layouts.recordSize <= kLayoutSize,
                 "the records are too long");
    for (std::size_t i = 0; i < marks.count && file.ok(); ++i)
        tags.marks.push_back(readMark(file.bytes(marks.recordSize)));
    // The style sheet has taken the place of these two tables.
    file.skip(styles.count * styles.recordSize).skip(layouts.count * layouts.recordSize);
    tags.headerTemplates = readTemplates(file, headerCount);
    tags.rowTemplates = readTemplates(file, rowCount);
    if (!file.ok()) return file.failure();
    return tags;
}

const TagMark* TagFile::firstMark(char letter) const {
    // The first mark in file order wins when several share a letter. The pointer leads into
    // `marks`, and holds only while that vector is neither changed nor destroyed.
    const auto mark = std::ranges::find(marks, letter, &TagMark::letter);
    return mark == marks.end() ? nullptr : &*mark;
}

}  // namespace pg::quillon
