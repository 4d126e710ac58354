#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "base/result.h"

// Unpacking of files that come from anywhere. All of it streams, and writes at most `budget` bytes, which it takes
// off the budget.
namespace pg::tarball {

// The code of a failure to write for want of room on the disk.
inline constexpr int kNoRoomOnDisk = 13;
// The code of a definitions file that is empty, or whose compressed bytes are damaged or cut short.
inline constexpr int kDefinitionsUnreadable = 14;

// Succeeds when the file begins as a sound bzip2 stream with something in it.
Status checkBZip2(const QString& path);

// How an archive is packed.
enum class Packing { TarBZip2, TarGZip, Zip };

// The packing that the file's name promises: ".bz2", ".tar.gz" or ".tgz", ".zip", in any case; none for another name.
std::optional<Packing> packingOfFileName(const QString& path);

// Unpacks an archive into a folder; the file must be packed as `packing` says. An archive that holds a link, a device,
// an absolute path or a ".." is refused. `progress` is given the fraction of the archive that has been read.
Status extract(const QString& path, Packing packing, const QString& folder, quint64& budget,
               const std::function<void(double)>& progress);

// A file without the gzip signature is copied. An empty result is a failure.
Status gunzip(const QString& path, const QString& toPath, quint64& budget);

}  // namespace pg::tarball
