#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "base/result.h"

class QFile;

// Zip files entry by entry. minizip keeps the container, and is handed bytes that are already deflated and enciphered.
// Names are UTF-8; an empty password is none.
namespace pg::zip {

inline constexpr char kErrorDomain[] = "VXZipController";

using Handle = std::unique_ptr<void, int (*)(void*)>;

class ArchiveWriter {
public:
    static Result<ArchiveWriter> create(const QString& path, const QString& password);

    Status add(const QString& name, const QString& filePath);

    // Writes the archive's directory. Destruction does too, but cannot report a failure.
    Status close();

private:
    ArchiveWriter(Handle handle, QByteArray password) : handle_(std::move(handle)), password_(std::move(password)) {}

    bool writeContent(QFile& file, quint32 checksum);

    Handle handle_;
    QByteArray password_;
};

struct Entry {
    QString name;
    quint64 size = 0;
    quint32 checksum = 0;
    bool isEncrypted = false;
    quint64 directoryOffset = 0;
};

class ArchiveReader {
public:
    static Result<ArchiveReader> open(const QString& path, const QString& password);

    const std::vector<Entry>& entries() const { return entries_; }

    // Fails unless the bytes have the size and the checksum that the entry declares, and never writes more than that.
    Status extract(std::size_t index, const QString& toPath);

private:
    ArchiveReader(Handle handle, QByteArray password) : handle_(std::move(handle)), password_(std::move(password)) {}

    bool listEntries();
    bool readContent(const Entry& entry, bool isDeflated, QFile& file);

    Handle handle_;
    QByteArray password_;
    std::vector<Entry> entries_;
};

}  // namespace pg::zip
