#include "base/files.h"

#include <fcntl.h>

#include <cstdio>

#include "base/descriptor.h"

namespace pg {
namespace {

Failure system_failure(const std::string& action, const std::filesystem::path& path) {
    const std::string why = last_system_error();
    return fail("Files", kOperationFailed, "Cannot " + action + ' ' + path.string() + ": " + why);
}

bool write_all(const Descriptor& file, ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(::write(file.get(), bytes.data(), bytes.size()));
        if (count < 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return ::fsync(file.get()) == 0;
}

}  // namespace

Result<std::string> read_file(const std::filesystem::path& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.is_open()) return system_failure("read", path);

    std::string contents;
    char block[1 << 16];
    while (const ssize_t count = TEMP_FAILURE_RETRY(::read(file.get(), block, sizeof block))) {
        if (count < 0) return system_failure("read", path);
        contents.append(block, static_cast<std::size_t>(count));
    }
    return contents;
}

Status write_file(const std::filesystem::path& path, ByteView bytes) {
    const std::string aside = path.string() + ".new-" + std::to_string(::gettid());
    const Descriptor file(::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.is_open() && write_all(file, bytes) && std::rename(aside.c_str(), path.c_str()) == 0) return {};

    const Failure failure = system_failure("write", path);
    ::unlink(aside.c_str());
    return failure;
}

}  // namespace pg
