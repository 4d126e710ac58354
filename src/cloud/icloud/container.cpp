/*
 * Serves remote paths from a local folder, and copies files in and out of it. Container maps a
 * path to a place below its root, refusing links that lead outside, and its other calls start from
 * that mapping. FileCopy writes to a hidden temporary file: copyBlock is called until it answers
 * false, then place gives the copy its real name. A destination therefore never shows a
 * half-written file.
 */
#include "cloud/icloud/container.h"

#include <unistd.h>

#include <QDir>
#include <cstdio>

#include "cloud/errors.h"
#include "cloud/remote_path.h"
#include "foundation/files.h"

namespace pg::cloud {
namespace {

// 2,097,152 bytes, the most that one call of copyBlock reads.
constexpr qint64 kBlockSize = 2 << 20;
// Used both to name temporary copies and to keep them out of listings, so the two must agree.
constexpr char kUnfinishedSuffix[] = ".unfinished";

Failure notFound() {
    return error(VXCloudErrorNotFound, "File not found");
}

// Qt reports a write to a full disk as ResourceError.
Failure writeFailed(const QFileDevice& file) {
    if (file.error() == QFileDevice::ResourceError) return error(VXCloudErrorSpaceNotEnough, "SpaceNotEnough");
    return error(VXCloudErrorWriteFailed, "WriteFileFail");
}

// ".name.icloud" stands in for a file whose data has not come to this machine.
bool isStandIn(const QString& name) {
    // The leading dot is required: ".a.icloud" is hidden from listings, "a.icloud" is not.
    return name.startsWith('.') && (name.endsWith(".icloud") || name.endsWith(kUnfinishedSuffix));
}

}  // namespace

bool Container::isAvailable() const {
    return QDir::isAbsolutePath(root_) && QFileInfo(root_).isDir();
}

Result<QString> Container::localPath(const QString& path) const {
    if (!isAvailable()) return operationFailed(kOperationDomain);
    // The root is resolved first, since link targets are compared with it in resolved form.
    const QString root = QFileInfo(root_).canonicalFilePath();
    QString local = root;
    for (const QString& name : pathComponents(path)) {
        local = childPath(local, name);
        const QFileInfo item(local);
        // Each step is tested, as a link in the middle can lead out too. The added slashes keep a
        // root /data/c from matching /data/c2, yet allow a link to the root itself. A dangling
        // link resolves to nothing and is refused. Names that do not exist pass, which new files
        // and folders need.
        if (item.isSymLink() && !(item.canonicalFilePath() + '/').startsWith(root + '/'))
            return parameterInvalidity(kOperationDomain);
    }
    return local;
}

Result<QString> Container::localFile(const QString& path) const {
    const Result<QString> local = localPath(path);
    if (!local) return local;
    const QFileInfo file(*local);
    if (file.isFile()) return local;
    if (file.exists()) return parameterInvalidity(kOperationDomain);
    // For a.txt this looks for .a.txt.icloud, to tell a file that is still to come from one that
    // does not exist.
    if (file.dir().exists('.' + file.fileName() + ".icloud"))
        return error(VXCloudErrorOperationFailed, "The file has not come to this computer yet.");
    return notFound();
}

Result<VXCloudMetadata> Container::metadata(const QString& path) const {
    const Result<QString> local = localPath(path);
    if (!local) return fail(local.error());
    const QFileInfo item(*local);
    if (!item.exists()) return notFound();

    VXCloudMetadata record{.cloudClassName = cloudClassName(CloudClass::iCloud),
                           .path = path,
                           .lastModifiedDate = item.lastModified(),
                           .isDirectory = item.isDir()};
    if (!record.isDirectory) {
        record.fileName = lastComponent(path);
        record.fileSize = item.size();
        return record;
    }
    // Without this, an unreadable folder would pass for an empty one, as entryList reports no
    // failure.
    if (!item.isReadable()) return error(VXCloudErrorOperationFailed, "The folder cannot be read.");
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString& name : QDir(*local).entryList(everything, QDir::Unsorted)) {
        if (!isStandIn(name)) record.contents << childPath(path, name);
    }
    return record;
}

Result<VXCloudMetadata> Container::createFolder(const QString& path) const {
    return localPath(path).and_then(files::createDirectoryAtPath).and_then([&] { return metadata(path); });
}

Status Container::remove(const QString& path) const {
    const Result<QString> local = localPath(path);
    if (!local) return fail(local.error());
    if (!QFileInfo::exists(*local)) return notFound();
    return files::removeItemAtPath(*local);
}

// The temporary name is made from the member, as the parameter has been moved from by then. Lying
// in the destination's folder, the copy can be renamed without crossing file systems.
FileCopy::FileCopy(const QString& source, QString destination, Existing existing)
    : source_(source),
      destination_(std::move(destination)),
      existing_(existing),
      copy_(QFileInfo(destination_).dir().filePath(QString(".XXXXXX") + kUnfinishedSuffix)) {}

Status FileCopy::open() {
    const QFileInfo destination(destination_);
    // Tested early to spare a useless copy; place guards against a file that appears meanwhile.
    if (existing_ == Existing::Keep) {
        if (destination.exists()) return error(VXCloudErrorAlreadyExists, "PathAlreadyExist");
        if (!destination.dir().exists()) return notFound();
    }
    if (!source_.open(QIODevice::ReadOnly)) return error(VXCloudErrorOperationFailed, source_.errorString());
    if (!copy_.open()) return writeFailed(copy_);
    return {};
}

// The first call also opens the files, so that this happens on the worker too. A file of 5 MiB
// takes four calls: 2, 2 and 1 MiB answer true, and the fourth finds the end and answers false.
Result<bool> FileCopy::copyBlock() {
    if (const Status opened = source_.isOpen() ? Status() : open(); !opened) return fail(opened.error());
    const QByteArray block = source_.read(kBlockSize);
    // Must come before the test for an empty block, because a failed read also gives one and would
    // pass for the end.
    if (source_.error() != QFileDevice::NoError) return error(VXCloudErrorOperationFailed, source_.errorString());
    if (copy_.write(block) != block.size()) return writeFailed(copy_);
    if (!block.isEmpty()) return true;
    // Qt's buffer goes to the system first, then the system's to the disk, so that the final name
    // never stands for data not yet written.
    if (!copy_.flush() || ::fsync(copy_.handle()) != 0) return writeFailed(copy_);
    return false;
}

Status FileCopy::place() {
    // Qt's rename never replaces a file; the system's does so in one step.
    const bool placed = existing_ == Existing::Keep
                            ? copy_.rename(destination_)
                            : std::rename(QFile::encodeName(copy_.fileName()), QFile::encodeName(destination_)) == 0;
    if (!placed) return writeFailed(copy_);
    // Otherwise the destructor would delete the file under its new name after Qt's rename. When
    // placing fails, removal stays on and clears the copy away.
    copy_.setAutoRemove(false);
    return {};
}

}  // namespace pg::cloud
