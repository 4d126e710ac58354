/*
 * Writes and reads zip entries, doing the compression, the cipher and the checksums here while
 * minizip handles the container in raw mode. When packing, a file is read twice: once for its size
 * and checksum, then through the codec and the cipher into the archive. Extraction runs the other
 * way, deciphering before inflating, and checks the result against the directory entry. The chunks
 * travel through sinks, and a sink that returns false ends the whole chain. A reader or writer
 * works on one entry at a time, because its handle holds the current position.
 */
#include "foundation/zip/archive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QDateTime>
#include <QFile>
#include <functional>
#include <limits>

#include "foundation/zip/cipher.h"
#include "platform/qt_error.h"

namespace pg::zip {
namespace {

constexpr int kChunkSize = 64 * 1024;
constexpr uLong kEncryptedFlag = 1 << 0;
constexpr uLong kUtf8NameFlag = 1 << 11;
constexpr int kRawBytes = 1;
// Negative window bits make zlib use bare deflate data, the form zip entries hold, without its own
// header and trailer.
constexpr int kWithoutZlibHeader = -MAX_WBITS;

// Takes the next bytes of a stream; false stops it.
using Sink = std::function<bool(QByteArray)>;

// Continues a running CRC-32: starting at 0 and adding the chunks in order gives the same value as
// one pass over the whole content.
quint32 addToChecksum(quint32 checksum, const QByteArray& bytes) {
    return crc32_z(checksum, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size());
}

// Deflates or inflates one entry.
class Codec {
public:
    enum class Direction { Deflate, Inflate };

    explicit Codec(Direction direction) : deflates_(direction == Direction::Deflate) {
        state_ = deflates_ ? deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kWithoutZlibHeader,
                                          DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY)
                           : inflateInit2(&stream_, kWithoutZlibHeader);
    }
    // zlib's internal state points back to its `z_stream`, so the object must stay where it was
    // initialised.
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;
    ~Codec() { (deflates_ ? deflateEnd : inflateEnd)(&stream_); }

    // Pushes one chunk through zlib and hands each filled buffer to the sink. Call it with the
    // chunks in order; when deflating, a last call with Z_FINISH is needed to write out what zlib
    // still holds. If the constructor failed, the loop is never entered and the result is false.
    // Once the stream has ended, further input is ignored and the result stays true.
    bool feed(QByteArray input, const Sink& sink, int flush = Z_NO_FLUSH) {
        stream_.next_in = reinterpret_cast<Bytef*>(input.data());
        stream_.avail_in = static_cast<uInt>(input.size());
        while (state_ == Z_OK) {
            QByteArray output(kChunkSize, Qt::Uninitialized);
            stream_.next_out = reinterpret_cast<Bytef*>(output.data());
            stream_.avail_out = kChunkSize;
            state_ = (deflates_ ? deflate : inflate)(&stream_, flush);
            if (state_ == Z_BUF_ERROR) state_ = Z_OK;  // only waits for more input
            output.chop(stream_.avail_out);
            if (!output.isEmpty() && !sink(std::move(output))) return false;
            // Room left in the buffer means that zlib has used up the input. A buffer filled
            // exactly may hide more pending output, so the loop then goes round again.
            if (stream_.avail_out > 0) break;
        }
        return state_ == Z_OK || state_ == Z_STREAM_END;
    }

private:
    bool deflates_;
    z_stream stream_{};
    int state_;
};

bool forEachChunk(QFile& file, const Sink& sink) {
    // The same open file is read twice when it is packed, so each pass has to start from the
    // beginning.
    if (!file.seek(0)) return false;
    for (QByteArray chunk; !(chunk = file.read(kChunkSize)).isEmpty();) {
        if (!sink(std::move(chunk))) return false;
    }
    // An empty chunk ends the loop both at the end of the file and on a read error; only the error
    // state tells them apart.
    return file.error() == QFile::NoError;
}

zip_fileinfo entryInfo(const QDateTime& modified) {
    constexpr int kEarliestYear = 1980;
    zip_fileinfo info{};
    info.tmz_date.tm_sec = modified.time().second();
    info.tmz_date.tm_min = modified.time().minute();
    info.tmz_date.tm_hour = modified.time().hour();
    info.tmz_date.tm_mday = modified.date().day();
    info.tmz_date.tm_mon = modified.date().month() - 1;
    // Zip dates begin in 1980. Only the year is raised: 3 June 1975 becomes 3 June 1980.
    info.tmz_date.tm_year = std::max(modified.date().year(), kEarliestYear);
    return info;
}

// An archive without entries is its closing record alone, which the library does not open.
bool isEmptyArchive(const QString& path) {
    const QByteArray closingRecord = QByteArray("PK\5\6").leftJustified(22, '\0');
    // One byte more than the record is asked for, so a longer file that merely begins like it does
    // not match.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(closingRecord.size() + 1) == closingRecord;
}

}  // namespace

Result<ArchiveWriter> ArchiveWriter::create(const QString& path, const QString& password) {
    Handle handle(zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE),
                  [](zipFile archive) { return zipClose(archive, nullptr); });
    if (!handle) return failure(kErrorDomain, path + ": The archive cannot be created");
    return ArchiveWriter(std::move(handle), password.toUtf8());
}

Status ArchiveWriter::add(const QString& name, const QString& filePath) {
    // The cipher's header holds part of the checksum, so that is needed before the first byte is written.
    QFile file(filePath);
    quint32 checksum = 0;
    quint64 size = 0;
    const auto measure = [&](const QByteArray& chunk) {
        checksum = addToChecksum(checksum, chunk);
        size += chunk.size();
        return true;
    };
    if (!file.open(QIODevice::ReadOnly) || !forEachChunk(file, measure))
        return failure(kErrorDomain, filePath + ": " + file.errorString());

    const zip_fileinfo info = entryInfo(file.fileTime(QFile::FileModificationTime));
    const uLong flags = kUtf8NameFlag | (password_.isEmpty() ? 0 : kEncryptedFlag);
    // Has to be settled before the entry is opened, since it shapes the entry's local header. The
    // limit of 2,147,483,647 bytes lies well below what a 32-bit size field holds, which leaves
    // room for data that grows a little when deflated.
    const bool needsZip64 = size > std::numeric_limits<qint32>::max();
    // minizip gets neither the password nor the checksum here: the content arrives already
    // enciphered, so the encryption flag is set by hand.
    if (zipOpenNewFileInZip4_64(handle_.get(), qUtf8Printable(name), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, kRawBytes, kWithoutZlibHeader, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, 0, flags, needsZip64) == ZIP_OK) {
        const bool isWritten = writeContent(file, checksum);
        // The entry is closed first even if writing failed, so that the archive is not left with
        // an open entry. In raw mode minizip cannot work out the plain size and checksum, so it is
        // given them.
        if (zipCloseFileInZipRaw64(handle_.get(), size, checksum) == ZIP_OK && isWritten) return {};
    }
    return failure(kErrorDomain, filePath + ": The file cannot be added");
}

bool ArchiveWriter::writeContent(QFile& file, quint32 checksum) {
    Cipher cipher(password_);
    const Sink write = [&](QByteArray bytes) {
        if (!password_.isEmpty()) cipher.encrypt(bytes);
        return zipWriteInFileInZip(handle_.get(), bytes.constData(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    };
    // The header goes through the same sink as the content, so the cipher's keys run on from it
    // into the first deflated byte.
    if (!password_.isEmpty() && !write(Cipher::header(checksum))) return false;

    Codec codec(Codec::Direction::Deflate);
    quint32 checksumNow = 0;  // differs when the file has changed since it was measured
    const auto compress = [&](QByteArray chunk) {
        checksumNow = addToChecksum(checksumNow, chunk);
        return codec.feed(std::move(chunk), write);
    };
    // The measured checksum is what the directory records, so content that no longer matches it
    // would make an entry that extraction rejects.
    return forEachChunk(file, compress) && codec.feed({}, write, Z_FINISH) && checksumNow == checksum;
}

Status ArchiveWriter::close() {
    // Releasing the handle keeps the destructor from closing the archive a second time. The writer
    // takes no more entries after this.
    if (zipClose(handle_.release(), nullptr) != ZIP_OK) return failure(kErrorDomain, "The archive cannot be written");
    return {};
}

Result<ArchiveReader> ArchiveReader::open(const QString& path, const QString& password) {
    // The password is only stored here; a wrong one shows up when an entry is extracted.
    ArchiveReader reader(Handle(unzOpen64(QFile::encodeName(path).constData()), unzClose), password.toUtf8());
    if (reader.handle_ ? reader.listEntries() : isEmptyArchive(path)) return reader;
    return failure(kErrorDomain, path + ": The archive cannot be opened");
}

bool ArchiveReader::listEntries() {
    unzFile archive = handle_.get();
    unz_global_info64 summary{};
    if (unzGetGlobalInfo64(archive, &summary) != UNZ_OK) return false;

    // A name's length is a 16-bit field, so 65,535 bytes and a terminator fit the longest one.
    QByteArray name(std::numeric_limits<quint16>::max() + 1, '\0');
    while (entries_.size() < summary.number_entry) {
        unz_file_info64 info{};
        unz64_file_pos position{};
        if ((entries_.empty() ? unzGoToFirstFile(archive) : unzGoToNextFile(archive)) != UNZ_OK ||
            unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(archive, &position) != UNZ_OK)
            return false;
        // The name is taken by its recorded length, so a null character inside it is kept and the
        // caller can see it. Entries stay in directory order, because `extract` passes the index
        // back to minizip as the file's number.
        entries_.push_back({.name = QString::fromUtf8(name.constData(), static_cast<qsizetype>(info.size_filename)),
                            .size = info.uncompressed_size,
                            .checksum = static_cast<quint32>(info.crc),
                            .isEncrypted = (info.flag & kEncryptedFlag) != 0,
                            .directoryOffset = position.pos_in_zip_directory});
    }
    return true;
}

Status ArchiveReader::extract(std::size_t index, const QString& toPath) {
    const Entry& entry = entries_.at(index);
    const unz64_file_pos position{entry.directoryOffset, index};
    int method = 0;
    QFile file(toPath);
    // Unbuffered, so that a full disk fails the write itself and not a later flush. `method` is
    // filled in by the third call and read by the fourth, so their order must stay.
    const bool isIntact = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                          unzGoToFilePos64(handle_.get(), &position) == UNZ_OK &&
                          unzOpenCurrentFile2(handle_.get(), &method, nullptr, kRawBytes) == UNZ_OK &&
                          readContent(entry, method == Z_DEFLATED, file);
    unzCloseCurrentFile(handle_.get());
    // Asked first, so that a disk error is not reported as a wrong password or a damaged entry.
    if (file.error() != QFile::NoError) return failure(kErrorDomain, entry.name + ": " + file.errorString());
    if (isIntact) return {};
    return failure(kErrorDomain,
                   entry.name + (entry.isEncrypted ? ": The password is wrong" : ": The entry is damaged"));
}

bool ArchiveReader::readContent(const Entry& entry, bool isDeflated, QFile& file) {
    quint64 size = 0;
    quint32 checksum = 0;
    const Sink write = [&](const QByteArray& bytes) {
        size += bytes.size();
        checksum = addToChecksum(checksum, bytes);
        // The size is raised before the test, so a chunk that would pass the declared size is
        // refused whole: with 100 declared and 90 written, 20 more bytes stop the extraction.
        return size <= entry.size && file.write(bytes) == bytes.size();
    };

    Cipher cipher(password_);
    Codec codec(Codec::Direction::Inflate);
    for (qsizetype headerSize = entry.isEncrypted ? Cipher::kHeaderSize : 0;; headerSize = 0) {
        QByteArray chunk(kChunkSize, Qt::Uninitialized);
        const int count = unzReadCurrentFile(handle_.get(), chunk.data(), kChunkSize);
        // Zero is the end of the entry and a negative count an error. A deflate stream that breaks
        // off early ends here too, with too small a size.
        if (count <= 0) return count == 0 && size == entry.size && checksum == entry.checksum;
        chunk.truncate(count);
        // The 12 header bytes are deciphered before they are dropped, since they advance the keys
        // for what follows. Only the first chunk has them; `headerSize` is 0 from then on.
        if (entry.isEncrypted) cipher.decrypt(chunk);
        chunk.remove(0, headerSize);
        if (!(isDeflated ? codec.feed(std::move(chunk), write) : write(std::move(chunk)))) return false;
    }
}

}  // namespace pg::zip
