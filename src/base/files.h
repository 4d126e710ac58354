#pragma once

#include <filesystem>

#include "base/bytes.h"
#include "base/result.h"

namespace pg {

// The whole file, which may be empty. The error names the file.
Result<std::string> read_file(const std::filesystem::path& path);

// Who may read a file that is written: everyone the umask lets, or its owner alone (whatever the umask or the old
// file's mode).
enum class FileAccess { Shared, OwnerOnly };

// Writes beside the path, flushes it to the disk and renames it into place, so that a failure, a full disk or a crash
// leaves the old file whole: the file holds the old bytes or all the new ones. A link at the path is replaced, never
// followed. The folder must exist.
Status write_file(const std::filesystem::path& path, ByteView bytes, FileAccess access = FileAccess::Shared);

inline Status write_file(const std::filesystem::path& path, std::string_view text,
                         FileAccess access = FileAccess::Shared) {
    return write_file(path, bytes_of(text), access);
}

}  // namespace pg
