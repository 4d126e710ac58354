/*
 * Packs a folder into one zip file and unpacks it again, with progress and limits around the
 * archive classes. Packing lists the files first, drops the target itself from the list, then adds
 * them one by one and closes the archive. Unpacking checks each entry's name and the total size
 * before it writes anything, extracts into a temporary folder, and then renames the files into
 * place. Folders are not stored as such: a path is flattened into one name with a separator, and
 * `pathOf` undoes that.
 */
#include "foundation/zip_controller.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <numeric>

#include "foundation/files.h"
#include "foundation/zip/archive.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

using zip::kErrorDomain;

// Stands for "/" in entry names: "a/b.txt" is stored as "a<++>b.txt".
constexpr char kSeparator[] = "<++>";

void report(const VXZipController::ProgressHandler& progress, double share) {
    if (progress) progress(share);
}

double shareOf(double done, double total) {
    // Without this test a folder that holds only empty files would divide by zero.
    return total > 0 ? done / total : 0;
}

struct SourceFile {
    QString relativePath;
    QFileInfo info;
};

// Lists files only, so empty folders are not packed. A pattern is matched against the folder
// directly around a file, ignoring case: "cache" excludes "Cache/x.txt" but not "Cache/a/x.txt".
// The test for a leading dot looks at the file's own name, not at its folders.
std::vector<SourceFile> filesToPack(const QString& srcDir, const QStringList& excludeDirPatterns) {
    const QDir root(QDir(srcDir).absolutePath());
    std::vector<SourceFile> files;
    for (QDirIterator items(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); items.hasNext();) {
        const QFileInfo info = items.nextFileInfo();
        const QString relativePath = root.relativeFilePath(info.filePath());
        // The last part but one: "b" for "a/b/c.txt", and empty for a file at the top.
        const QString parentName = relativePath.section(u'/', -2, -2);
        const bool isExcluded = std::ranges::any_of(excludeDirPatterns, [&](const QString& pattern) {
            // Every name contains the empty string, so an empty pattern would exclude all files.
            return !pattern.isEmpty() && parentName.contains(pattern, Qt::CaseInsensitive);
        });
        if (!isExcluded && !info.fileName().startsWith(u'.')) files.push_back({relativePath, info});
    }
    return files;
}

qint64 totalSize(const std::vector<SourceFile>& files) {
    return std::accumulate(files.begin(), files.end(), qint64{0},
                           [](qint64 sum, const SourceFile& file) { return sum + file.info.size(); });
}

Status addFile(zip::ArchiveWriter& archive, const SourceFile& source) {
    // It would come back as another path.
    if (source.relativePath.contains(kSeparator))
        return failure(kErrorDomain, source.relativePath + ": The name holds the separator");
    return archive.add(QString(source.relativePath).replace(u'/', kSeparator), source.info.filePath());
}

// Relative, and ending in "/" for a folder.
QString pathOf(const zip::Entry& entry) {
    return QString(entry.name).replace(kSeparator, "/");
}

// Expects the result of `pathOf`, because "..<++>x" only then shows itself as "../x". Whole parts
// are compared, so "a..b" passes. A null character would cut the path short once it is handed to
// the system as a C string.
bool staysInside(const QString& path) {
    return !path.isEmpty() && !path.startsWith(u'/') && !path.contains(QChar::Null) && !path.split(u'/').contains("..");
}

Status putInPlace(const QString& extractedPath, const QString& path) {
    // Nothing is moved for a folder; its extracted file stays aside and is deleted with the
    // temporary folder.
    if (path.endsWith(u'/')) return files::createDirectoryAtPath(path);
    return files::createDirectoryAtPath(QFileInfo(path).path()).and_then([&]() -> Status {
        // Replaces an existing file of that name. Both paths lie under the destination folder, so
        // the file is moved without copying its content.
        if (std::rename(QFile::encodeName(extractedPath), QFile::encodeName(path)) == 0) return {};
        // Read at once, before another call can change `errno`.
        const QString reason = qt_error_string(errno);
        return failure(kErrorDomain, path + ": " + reason);
    });
}

// Everything is extracted aside and verified before the first file takes its place.
Status unpack(zip::ArchiveReader& archive, const QString& dstDir, const VXZipController::ProgressHandler& progress) {
    // Deleted with all it still holds when this function returns, whether it succeeded or not.
    const QTemporaryDir aside(dstDir + "/.unpacking-");
    if (!aside.isValid()) return failure(kErrorDomain, dstDir + ": " + aside.errorString());
    // Named by index, so neither folders in an entry's name nor two entries with the same name
    // matter during extraction. When they are put in place, the later of two equal names wins.
    const auto extractedPath = [&](std::size_t index) { return aside.filePath(QString::number(index)); };

    const std::vector<zip::Entry>& entries = archive.entries();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (const Status extracted = archive.extract(index, extractedPath(index)); !extracted) return extracted;
        // Extracting fills the first half of the progress and placing the second: after two of
        // four entries the share is 0.25 here and 0.75 below.
        report(progress, shareOf(index + 1, entries.size()) / 2);
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (const Status placed = putInPlace(extractedPath(index), dstDir + '/' + pathOf(entries[index])); !placed)
            return placed;
        report(progress, (1 + shareOf(index + 1, entries.size())) / 2);
    }
    return {};
}

}  // namespace

qint64 VXZipController::contentSizeWithSrcDir(const QString& srcDir, const QStringList& excludeDirPatterns) {
    return totalSize(filesToPack(srcDir, excludeDirPatterns));
}

Status VXZipController::zipWithSrcDir(const QString& srcDir, const QStringList& excludeDirPatterns,
                                      const QString& dstFile, const QString& password,
                                      const ProgressHandler& progress) {
    // Reset here, so a cancellation made before the call has no effect on it.
    cancelled_ = false;
    if (const QFileInfo folder(srcDir); !folder.isDir() || !folder.isReadable())
        return failure(kErrorDomain, srcDir + ": Not a readable folder");
    std::vector<SourceFile> sources = filesToPack(srcDir, excludeDirPatterns);
    // An archive from an earlier run may lie inside the source folder. It has to leave the list,
    // or the file being written would be packed into itself.
    std::erase_if(sources, [older = QFileInfo(dstFile)](const SourceFile& file) { return file.info == older; });
    Result<zip::ArchiveWriter> archive = zip::ArchiveWriter::create(dstFile, password);
    if (!archive) return fail(archive.error());

    report(progress, 0);
    const qint64 total = totalSize(sources);
    qint64 packed = 0;
    Status status;
    for (const SourceFile& source : sources) {
        // Cancellation is noticed between files only; a large one is finished first.
        if (cancelled_ || !(status = addFile(*archive, source))) break;
        packed += source.info.size();
        report(progress, shareOf(packed, total));
    }
    if (status) status = archive->close();
    if (!status) {
        QFile::remove(dstFile);
        return status;
    }
    if (cancelled_) return failure(kErrorDomain, kCancelled, "Cancelled");
    report(progress, 1);
    return {};
}

Status VXZipController::unzipWithSrcFile(const QString& srcFile, const QString& dstDir, const QString& password,
                                         const ProgressHandler& progress, quint64 budget) {
    Result<zip::ArchiveReader> archive = zip::ArchiveReader::open(srcFile, password);
    if (!archive) return fail(archive.error());
    // An entry never unpacks to more than it declares, so the declared sizes bound the whole.
    quint64 unpackedSize = 0;
    for (const zip::Entry& entry : archive->entries()) {
        if (!staysInside(pathOf(entry)))
            return failure(kErrorDomain, entry.name + ": The name leads out of the folder");
        // Subtracting avoids the overflow that adding two declared sizes could cause, and
        // `unpackedSize` never exceeds the budget, so it cannot wrap. With a budget of 100 and 70
        // used, 30 passes and 31 fails.
        if (entry.size > budget - unpackedSize)
            return failure(kErrorDomain,
                           srcFile + ": The archive unpacks to more than " + QString::number(budget) + " bytes");
        unpackedSize += entry.size;
    }
    // A destination that does not exist yet has no free space to ask for, so its parent is asked.
    const QString existing = QFileInfo::exists(dstDir) ? dstDir : QFileInfo(dstDir).absolutePath();
    if (files::diskFreeSizeWithPath(existing) < unpackedSize)
        return failure(kErrorDomain, srcFile + ": Not enough space");

    // Has to be read before the folder is created below.
    const bool existedBefore = QFileInfo::exists(dstDir);
    report(progress, 0);
    const Status status =
        files::createDirectoryAtPath(dstDir).and_then([&] { return unpack(*archive, dstDir, progress); });
    // `rmdir` removes only an empty folder, so files already put in place keep it. The temporary
    // folder is gone by now.
    if (!status && !existedBefore) QDir().rmdir(dstDir);
    report(progress, 1);
    return status;
}

}  // namespace pg
