#pragma once

#include <QStringList>
#include <atomic>
#include <functional>

#include "base/result.h"

namespace pg {

// Packs a folder into a zip archive, and unpacks archives. Ours are flat: each "/" of a file's path is stored as
// "<++>", and unpacking turns it back. An empty password is none. The calls block, so they belong on a worker.
class VXZipController {
public:
    static constexpr int kCancelled = 4;  // an error code
    // The most that one archive may unpack to, the same as for a dictionary's tarball.
    static constexpr quint64 kLargestUnpackedSize = quint64{4} << 30;

    // Told the share of the work that is done, from 0 to 1, on the calling thread.
    using ProgressHandler = std::function<void(double)>;

    // Packing leaves out hidden files, and files whose own folder has a pattern in its name, whatever the case.
    static qint64 contentSizeWithSrcDir(const QString& srcDir, const QStringList& excludeDirPatterns = {});

    Status zipWithSrcDir(const QString& srcDir, const QStringList& excludeDirPatterns, const QString& dstFile,
                         const QString& password = {}, const ProgressHandler& progress = {});

    // Stops the packing that is under way before its next file; its partial archive stays. Any thread may call it.
    void cancel() { cancelled_ = true; }

    // Adds the archive's files to the folder, replacing those of the same name. The folder is left as it was when the
    // archive is damaged, the password is wrong, an entry's name leads out of the folder, or its entries together are
    // larger than `budget` bytes or than the free space.
    static Status unzipWithSrcFile(const QString& srcFile, const QString& dstDir, const QString& password = {},
                                   const ProgressHandler& progress = {}, quint64 budget = kLargestUnpackedSize);

private:
    std::atomic<bool> cancelled_ = false;
};

}  // namespace pg
