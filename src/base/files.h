#pragma once

#include <filesystem>

#include "base/bytes.h"
#include "base/result.h"

namespace pg {

// The whole file, which may be empty. The error names the file.
Result<std::string> read_file(const std::filesystem::path& path);

// Writes beside the path and renames, so that a failure or a crash leaves the old file whole. The folder must exist.
Status write_file(const std::filesystem::path& path, ByteView bytes);

inline Status write_file(const std::filesystem::path& path, std::string_view text) {
    return write_file(path, bytes_of(text));
}

}  // namespace pg
