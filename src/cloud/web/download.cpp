#include "cloud/web/download.h"

#include <QSaveFile>
#include <limits>

#include "cloud/errors.h"
#include "foundation/strings.h"

namespace pg::cloud {
namespace {

constexpr int kPartialContent = 206;

Failure wrongBytes() {
    return error(VXCloudErrorChunkUnreadable, strings::localizedFromTable("MLS_DownloadNotWhole", "VXCloudController"));
}

Failure writeFailed() {
    return error(VXCloudErrorWriteFailed, strings::localizedFromTable("MLS_DownloadNotWritten", "VXCloudController"));
}

// The bytes from `begin` up to `end` of a file of `size` bytes.
struct Chunk {
    qint64 begin;
    qint64 end;
    qint64 size;

    bool isWholeFile() const { return begin == 0 && end == size; }

    QByteArray range() const {
        return "bytes=" + QByteArray::number(begin) + '-' + (end < size ? QByteArray::number(end - 1) : "");
    }

    bool isAnsweredBy(const HttpResponse& head) const {
        if (isWholeFile()) return head.status != kPartialContent;
        return head.status == kPartialContent &&
               head.headers["content-range"] == QString("bytes %1-%2/%3").arg(begin).arg(end - 1).arg(size).toLatin1();
    }
};

Failure tooLong() {
    return error(VXCloudErrorUnknown, "The service's answer is too long.");
}

Status append(QSaveFile& file, const QByteArray& bytes) {
    if (file.write(bytes) != bytes.size()) return writeFailed();
    return {};
}

// A file whose length nobody tells in advance, which the answer may make as long as `longest`.
Task<void> fetchWhole(OAuthSession& session, HttpRequest request, QSaveFile& file, qint64 longest) {
    request.sink = [&](const HttpResponse&, const QByteArray& bytes) -> Status {
        if (file.pos() + bytes.size() > longest) return tooLong();
        return append(file, bytes);
    };
    co_await session.send(request);
    co_return Status();
}

Task<void> fetchChunk(OAuthSession& session, HttpRequest request, Chunk chunk, QSaveFile& file,
                      CloudProgress progress) {
    if (!chunk.isWholeFile()) request.headers["Range"] = chunk.range();
    request.sink = [&](const HttpResponse& head, const QByteArray& bytes) -> Status {
        const qint64 reached = file.pos() + bytes.size();
        if (!chunk.isAnsweredBy(head) || reached > chunk.end) return wrongBytes();
        if (progress && !bytes.isEmpty()) progress(static_cast<double>(reached) / static_cast<double>(chunk.size));
        return append(file, bytes);
    };
    co_await session.send(request);
    if (file.pos() != chunk.end) co_return wrongBytes();
    co_return Status();
}

}  // namespace

Task<void> download(OAuthSession& session, HttpRequest request, QString intoPath, std::optional<qint64> size,
                    CloudProgress progress) {
    QSaveFile file(intoPath);
    if (!file.open(QIODevice::WriteOnly)) co_return writeFailed();
    // Ranges and lengths must count the file's own bytes.
    // What comes is what is counted: a compressed answer could unpack to far more in one piece.
    request.headers["Accept-Encoding"] = "identity";
    if (size) {
        do {
            const Chunk chunk{file.pos(), std::min(file.pos() + VXCloudChunkSize, *size), *size};
            co_await fetchChunk(session, request, chunk, file, progress);
        } while (file.pos() < *size);
    } else {
        co_await fetchWhole(session, request, file, std::numeric_limits<qint64>::max());
    }
    if (!file.commit()) co_return writeFailed();
    co_return Status();
}

Task<void> downloadThumbnail(OAuthSession& session, HttpRequest request, QString intoPath) {
    QSaveFile file(intoPath);
    if (!file.open(QIODevice::WriteOnly)) co_return writeFailed();
    // What comes is what is counted: a compressed answer could unpack to far more in one piece.
    request.headers["Accept-Encoding"] = "identity";
    co_await fetchWhole(session, request, file, VXCloudLongestThumbnail);
    if (!file.commit()) co_return writeFailed();
    co_return Status();
}

}  // namespace pg::cloud
