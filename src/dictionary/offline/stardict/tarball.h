#pragma once

#include <QString>
#include <functional>

#include "base/result.h"

// Unpacking of files that come from anywhere. All of it streams, and writes at most `budget` bytes, which it takes
// off the budget.
namespace pg::tarball {

// Succeeds when the file begins as a sound bzip2 stream with something in it.
Status checkBZip2(const QString& path);

// Unpacks a tar archive, compressed with bzip2, into a folder. An archive that holds a link, a device, an absolute
// path or a ".." is refused. `progress` is given the fraction of the archive that has been read.
Status extract(const QString& path, const QString& folder, quint64& budget,
               const std::function<void(double)>& progress);

// A file without the gzip signature is copied. An empty result is a failure.
Status gunzip(const QString& path, const QString& toPath, quint64& budget);

}  // namespace pg::tarball
