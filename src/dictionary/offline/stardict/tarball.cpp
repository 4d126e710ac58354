/*
 * Unpacks archives and gzip data into plain files, with a limit on the bytes written. Reading and
 * writing are kept apart: extract and gunzip each hand a callback to writeFile, which asks it for
 * chunks until it answers 0 and takes each chunk off the caller's budget. The budget is passed by
 * reference, so what one call uses up is gone for the next. Neither removes what it has written
 * when it fails; that is left to the owner of the target folder.
 */
#include "dictionary/offline/stardict/tarball.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "foundation/strings.h"
#include "platform/qt_error.h"

namespace pg::tarball {
namespace {

constexpr char kDomain[] = "StarDictDataParsingController";
// Bytes. It is the size of writeFile's buffer and also what both callbacks ask for; they get a
// bare pointer, so the two must stay equal.
constexpr int kChunkSize = 1 << 16;
constexpr int kMostMembers = 10'000;

using Archive = std::unique_ptr<archive, decltype(&archive_read_free)>;

// The default argument is evaluated where the helper is called, so the error names that place and
// not this one.
Failure problem(const QString& reason, std::source_location where = std::source_location::current()) {
    return failure(kDomain, kParameterInvalidity, reason, where);
}

// A write that failed, told apart when the disk is full, for that is something the user can mend. A short write does
// not always say why, so the room that is left decides.
Failure writeProblem(const QFile& file, std::source_location where = std::source_location::current()) {
    const bool isFull = file.error() == QFileDevice::ResourceError ||
                        QStorageInfo(QFileInfo(file.fileName()).path()).bytesAvailable() < kChunkSize;
    if (isFull) return failure(kDomain, kNoRoomOnDisk, "No space left on device", where);
    return problem(file.errorString(), where);
}

Failure unreadableDefinitions(std::source_location where = std::source_location::current()) {
    return failure(kDomain, kDefinitionsUnreadable,
                   strings::localizedFromTable("MLS_DefinitionsUnreadable", "PGDataExchangeController"), where);
}

Failure problemOf(const Archive& reader) {
    const char* reason = archive_error_string(reader.get());
    return problem(reason ? reason : "the archive is damaged");
}

// What libarchive is to expect of each packing: the compression round the whole file, and the format inside it.
struct PackingFormat {
    int (*supportFilter)(archive*);
    // Compared with what the opened file turned out to use, because enabling a filter does not
    // require the file to have it.
    int filterCode;
    int (*supportFormat)(archive*);
    const char* mismatch;
};

PackingFormat formatOf(Packing packing) {
    switch (packing) {
        case Packing::TarBZip2:
            return {archive_read_support_filter_bzip2, ARCHIVE_FILTER_BZIP2, archive_read_support_format_tar,
                    "the file is not bzip2 data"};
        case Packing::TarGZip:
            return {archive_read_support_filter_gzip, ARCHIVE_FILTER_GZIP, archive_read_support_format_tar,
                    "the file is not gzip data"};
        case Packing::Zip:
            return {archive_read_support_filter_none, ARCHIVE_FILTER_NONE, archive_read_support_format_zip,
                    "the file is not a zip archive"};
    }
    // Reached only with a value that is none of the enumerators; the call ends at once, since
    // TarBZip2 has a case.
    return formatOf(Packing::TarBZip2);
}

// The format comes separately from the packing so that checkBZip2 can look at the compression
// alone.
Result<Archive> openArchive(const QString& path, Packing packing, int (*supportFormat)(archive*)) {
    const PackingFormat expected = formatOf(packing);
    Archive reader(archive_read_new(), archive_read_free);
    expected.supportFilter(reader.get());
    supportFormat(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(), kChunkSize) != ARCHIVE_OK)
        return problemOf(reader);
    // Filter 0 is the one next to the format. Plain data opened as raw gets no filter and is
    // refused here for a bzip2 packing. For a zip both sides are "none", so there it is the format
    // reader that tells.
    if (archive_filter_code(reader.get(), 0) != expected.filterCode) return problem(expected.mismatch);
    return reader;
}

// `read` fills a buffer and answers the count of bytes, 0 at the end. Answers the size of the file.
Result<qint64> writeFile(const QString& path, quint64& budget, const std::function<Result<qint64>(char*)>& read) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return problem(file.errorString());
    QByteArray buffer(kChunkSize, Qt::Uninitialized);
    for (;;) {
        const auto count = read(buffer.data());
        if (!count) return count;
        if (*count == 0) break;
        // Tested before the subtraction, which would wrap round in an unsigned number, and before
        // the write. With 100 bytes left, a chunk of 100 passes and leaves 0; one more byte then
        // fails.
        if (static_cast<quint64>(*count) > budget) return problem("the archive unpacks to too many bytes");
        budget -= *count;
        if (file.write(buffer.data(), *count) != *count) return writeProblem(file);
    }
    // QFile buffers, so a full disk may show only now; the destructor would close the file without
    // telling anyone.
    if (!file.flush()) return writeProblem(file);
    return file.size();
}

// Where the member goes, relative to the folder.
Result<QString> confinedName(archive_entry* member) {
    const char* bytes = archive_entry_pathname(member);  // null when the locale cannot spell it
    const QString name = QString::fromUtf8(bytes ? bytes : archive_entry_pathname_utf8(member));
    // Whole parts are compared: "a/../b" is refused, "a..b/c" is not.
    if (name.isEmpty() || name.startsWith('/') || name.split('/').contains(".."))
        return problem(QString("\"%1\" lies outside the archive").arg(name));
    const auto type = archive_entry_filetype(member);
    // A hard link may carry the type of a regular file, so it is asked about separately. With
    // symbolic links refused too, no member can redirect a later one.
    if (archive_entry_hardlink(member) || (type != AE_IFREG && type != AE_IFDIR))
        return problem(QString("\"%1\" is neither a file nor a folder").arg(name));
    return name;
}

}  // namespace

std::optional<Packing> packingOfFileName(const QString& path) {
    const QString name = QFileInfo(path).fileName().toLower();
    // Covers ".tar.bz2" as well. A bare ".gz" matches nothing here and gives no packing.
    if (name.endsWith(".bz2")) return Packing::TarBZip2;
    if (name.endsWith(".tar.gz") || name.endsWith(".tgz")) return Packing::TarGZip;
    if (name.endsWith(".zip")) return Packing::Zip;
    return std::nullopt;
}

Status checkBZip2(const QString& path) {
    // The raw format presents the decompressed stream as a single member. Getting one byte out of
    // it shows that decompression starts; damage further on comes to light in extract.
    const auto reader = openArchive(path, Packing::TarBZip2, archive_read_support_format_raw);
    if (!reader) return fail(reader.error());
    archive_entry* content = nullptr;
    char first = 0;
    if (archive_read_next_header(reader->get(), &content) != ARCHIVE_OK ||
        archive_read_data(reader->get(), &first, 1) != 1)
        return problem("DecompressedData is nil");
    return {};
}

Status extract(const QString& path, Packing packing, const QString& folder, quint64& budget,
               const std::function<void(double)>& progress) {
    const auto reader = openArchive(path, packing, formatOf(packing).supportFormat);
    if (!reader) return fail(reader.error());
    const auto archiveSize = static_cast<double>(QFileInfo(path).size());
    // Kept across members, so that progress runs once through the whole archive and never goes
    // back.
    double reported = 0;
    const auto readChunk = [&](char* buffer) -> Result<qint64> {
        const qint64 count = archive_read_data(reader->get(), buffer, kChunkSize);
        if (count < 0) return problemOf(*reader);
        // Filter -1 counts the bytes taken from the archive file itself, still compressed, which
        // is why they are measured against its size.
        const double fraction = std::min(1.0, archive_filter_bytes(reader->get(), -1) / archiveSize);
        // After a report at 0.25, 0.255 stays silent and 0.27 is reported. The callback is called
        // unchecked, so it must not be empty.
        if (fraction >= reported + 0.01) progress(reported = fraction);
        return count;
    };

    for (int members = 0; members < kMostMembers; ++members) {
        archive_entry* member = nullptr;
        const int status = archive_read_next_header(reader->get(), &member);
        if (status == ARCHIVE_EOF) return {};
        // A warning still leaves a usable member, for instance one whose name could not be
        // converted.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return problemOf(*reader);
        const auto name = confinedName(member);
        if (!name) return fail(name.error());
        // Folders count as members but are not made here; those that hold files are made with the
        // files, and empty ones leave no trace.
        if (archive_entry_filetype(member) == AE_IFDIR) continue;

        const QString target = folder + '/' + *name;
        if (!QDir().mkpath(QFileInfo(target).path())) return problem("cannot make the folder of " + *name);
        if (const auto written = writeFile(target, budget, readChunk); !written) return fail(written.error());
    }
    return problem("the archive holds too many files");
}

// Serves uncompressed definitions too, as gzread hands over data without a gzip header unchanged.
// The folder of `toPath` must exist.
Status gunzip(const QString& path, const QString& toPath, quint64& budget) {
    const std::unique_ptr<gzFile_s, decltype(&gzclose)> source(gzopen(QFile::encodeName(path).constData(), "rb"),
                                                               gzclose);
    if (!source) return problem("dZipFile not loaded");
    const auto size = writeFile(toPath, budget, [&](char* buffer) -> Result<qint64> {
        const int count = gzread(source.get(), buffer, kChunkSize);
        int status = Z_OK;
        gzerror(source.get(), &status);  // the only sign of a file that was cut short
        if (count < 0 || status != Z_OK) return unreadableDefinitions();
        return count;
    });
    if (!size) return fail(size.error());
    // Definitions that unpack to nothing are refused, though zlib reports no error for them.
    if (*size == 0) return unreadableDefinitions();
    return {};
}

}  // namespace pg::tarball
