#pragma once

#include <QFile>
#include <QTemporaryFile>

#include "base/result.h"
#include "cloud/records.h"

namespace pg::cloud {

// The folder that a sync client keeps in step with iCloud. These calls wait for the disk, so they are for workers.
class Container {
public:
    explicit Container(QString root) : root_(std::move(root)) {}

    bool isAvailable() const;

    // Where a remote path lies on this machine. A path that a link would lead out of the container is refused.
    Result<QString> localPath(const QString& path) const;
    // The same, for a file whose data is here.
    Result<QString> localFile(const QString& path) const;

    Result<VXCloudMetadata> metadata(const QString& path) const;
    Result<VXCloudMetadata> createFolder(const QString& path) const;
    Status remove(const QString& path) const;

private:
    QString root_;
};

// Copies a file a block at a time, under a hidden name beside its destination. A copy that is dropped before it has
// been placed leaves nothing behind.
class FileCopy {
public:
    enum class Existing { Keep, Replace };

    FileCopy(const QString& source, QString destination, Existing existing);

    // Answers whether there is more to copy.
    Result<bool> copyBlock();
    Status place();

private:
    Status open();

    QFile source_;
    QString destination_;
    Existing existing_;
    QTemporaryFile copy_;
};

}  // namespace pg::cloud
