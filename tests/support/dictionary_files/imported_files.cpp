/*
 * Builds dictionary archives and files in memory, and moves bytes to and from disk. The archives
 * and StarDict's compressed data go through packed, which runs libarchive with a chosen format and
 * filter. StarDict and LD2 indexes are written by hand, big-endian for the first and little-endian
 * for the second. Damage is done before the outer compression, so that the compressed layer stays
 * readable and the harm shows inside.
 */
#include "tests/support/dictionary_files/imported_files.h"

#include <archive.h>
#include <archive_entry.h>

#include <QDir>
#include <QFileInfo>

#include "base/byte_writer.h"
#include "base/files.h"

namespace pg::test {
namespace {

QByteArray arrayOf(const ByteWriter& writer) {
    return QByteArrayView(writer.bytes()).toByteArray();
}

// The view borrows the array, so a temporary may be passed only within one expression.
std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArray packed(const std::vector<TarMember>& members, int (*setFormat)(archive*), int (*addFilter)(archive*)) {
    QByteArray bytes;
    archive* writer = archive_write_new();
    setFormat(writer);
    addFilter(writer);
    // Keeps libarchive from padding the end of the output to a full block.
    archive_write_set_bytes_in_last_block(writer, 1);
    // libarchive takes the returned size as the number of bytes consumed. The lambda captures
    // nothing, so that it converts to a C function pointer.
    const auto append = [](archive*, void* target, const void* data, std::size_t size) -> la_ssize_t {
        static_cast<QByteArray*>(target)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
        return static_cast<la_ssize_t>(size);
    };
    archive_write_open(writer, &bytes, nullptr, append, nullptr);
    for (const TarMember& member : members) {
        using enum TarMember::Kind;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, qUtf8Printable(member.name));
        archive_entry_set_mode(entry, (member.kind == SymbolicLink ? AE_IFLNK : AE_IFREG) | 0644);
        if (member.kind == SymbolicLink) archive_entry_set_symlink(entry, member.content.constData());
        if (member.kind == HardLink) archive_entry_set_hardlink(entry, member.content.constData());
        // Links carry no data, so their size is 0; it must be set before the header is written.
        archive_entry_set_size(entry, member.kind == File ? member.content.size() : 0);
        archive_write_header(writer, entry);
        if (member.kind == File) archive_write_data(writer, member.content.constData(), member.content.size());
        archive_entry_free(entry);
    }
    // Freeing also closes the archive, which writes its last bytes into the array, so this must
    // precede the return.
    archive_write_free(writer);
    return bytes;
}

// UTF-16 comes in the machine's byte order, two bytes a unit, without a mark or terminator.
QByteArray encoded(const QString& text, bool asUtf16) {
    return asUtf16 ? QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * text.size()) : text.toUtf8();
}

}  // namespace

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray readBytes(const QString& path) {
    return QByteArray::fromStdString(read_file(path.toStdString()).value());
}

QByteArray tarball(const std::vector<TarMember>& members) {
    return packed(members, archive_write_set_format_gnutar, archive_write_add_filter_bzip2);
}

QByteArray gzipTarball(const std::vector<TarMember>& members) {
    return packed(members, archive_write_set_format_gnutar, archive_write_add_filter_gzip);
}

QByteArray zipArchive(const std::vector<TarMember>& members) {
    return packed(members, archive_write_set_format_zip, archive_write_add_filter_none);
}

QByteArray tarball(const std::vector<TarMember>& members, const std::function<QByteArray(const QByteArray&)>& damage) {
    const QByteArray archive = damage(packed(members, archive_write_set_format_gnutar, archive_write_add_filter_none));
    // The raw format adds no header, so the result is just the damaged tar under bzip2.
    return packed({{"archive", archive}}, archive_write_set_format_raw, archive_write_add_filter_bzip2);
}

std::vector<TarMember> starDictSet(const QString& base, const QString& bookName,
                                   const std::vector<std::pair<QString, QByteArray>>& definitions) {
    ByteWriter index;
    QByteArray data;
    for (const auto& [word, definition] : definitions) {
        // Each offset is taken before its definition is appended: definitions of 5 and 3 bytes
        // give 0, 5 and 5, 3.
        index.text(word.toStdString()).u8(0).u32be(data.size()).u32be(definition.size());
        data += definition;
    }
    return {{base + ".ifo", "StarDict's dict ifo file\nversion=2.4.2\nBookName=" + bookName.toUtf8() + '\n'},
            {base + ".idx", arrayOf(index)},
            {base + ".dict.dz", packed({{"data", data}}, archive_write_set_format_raw, archive_write_add_filter_gzip)}};
}

QByteArray ld2File(const std::vector<Ld2Entry>& entries, const Ld2Options& options) {
    ByteWriter index;
    ByteWriter headwords;
    QByteArray definitions;
    for (const Ld2Entry& entry : entries) {
        // A record of 10 bytes holds where the entry's headword part and definition begin. The
        // count of references has one byte, so 255 is the most.
        index.u32le(headwords.size()).u32le(definitions.size()).u8(0).u8(entry.references.size());
        // References stand before the headword, four bytes each, at the offset just recorded.
        for (const int reference : entry.references) headwords.u32le(reference);
        headwords.text(viewOf(encoded(entry.headword, options.utf16Headwords)));
        definitions += encoded(entry.definition, options.utf16Definitions);
    }
    // The closing record holds the total sizes, so the last entry's end can be read like any
    // other, from the record after it.
    index.u32le(headwords.size()).u32le(definitions.size()).u16le(0);

    QByteArray inflated = arrayOf(index) + arrayOf(headwords) + definitions;
    if (options.damage) inflated = options.damage(inflated);
    ByteWriter table;
    table.pad_to(12);
    QByteArray blocks;
    // Each block is a zlib stream of its own, and the last may be shorter. The block size must be
    // above zero, or the loop never ends.
    for (qsizetype start = 0; start < inflated.size(); start += options.blockSize) {
        blocks += qCompress(inflated.mid(start, options.blockSize)).sliced(4);  // Qt puts the size in front
        // The table holds where blocks end: compressed sizes of 100 and 80 give 100 and 180.
        table.u32le(blocks.size());
    }

    ByteWriter file;
    file.text("?LD2").pad_to(96);
    if (options.hasInformationSection) file.u32le(1).u32le(8).pad_to(file.size() + 12);
    // The 20 counts the five numbers that follow the length, four bytes each.
    file.u32le(3).u32le(20 + table.size() + blocks.size()).u32le(0);
    // These sizes come from before any damage, so they can disagree with the inflated data.
    file.u32le(index.size()).u32le(headwords.size()).u32le(definitions.size()).u32le(0);
    return arrayOf(file.append(table.bytes())) + blocks;
}

}  // namespace pg::test
