/*
 * Reads whole files, and replaces files through a temporary one beside the target. The order of a
 * write matters: the bytes are flushed before the rename, and the folder after it. Until the
 * rename succeeds the target is untouched, and a failed step leads to the removal of the temporary
 * file and an error with the system's reason.
 */
#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "base/descriptor.h"

namespace pg {
namespace {

Failure system_failure(const std::string& action, const std::filesystem::path& path) {
    // Taken first, because building the message may allocate memory and so change errno.
    const std::string why = last_system_error();
    return fail("Files", kOperationFailed, "Cannot " + action + ' ' + path.string() + ": " + why);
}

bool write_all(const Descriptor& file, ByteView bytes) {
    while (!bytes.empty()) {
        // A write may take fewer bytes than it was given; the rest go in the next round. A call
        // interrupted by a signal is repeated.
        const ssize_t count = TEMP_FAILURE_RETRY(::write(file.get(), bytes.data(), bytes.size()));
        if (count < 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return ::fsync(file.get()) == 0;
}

// The rename itself lasts through a power cut only once the folder is on the disk. The file is whole either way.
void sync_folder_of(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.is_open()) ::fsync(handle.get());
}

}  // namespace

Result<std::string> read_file(const std::filesystem::path& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.is_open()) return system_failure("read", path);

    std::string contents;
    char block[1 << 16];
    // Zero is the end of the file and ends the loop; -1 enters it and is reported there.
    while (const ssize_t count = TEMP_FAILURE_RETRY(::read(file.get(), block, sizeof block))) {
        if (count < 0) return system_failure("read", path);
        contents.append(block, static_cast<std::size_t>(count));
    }
    return contents;
}

Status write_file(const std::filesystem::path& path, ByteView bytes, FileAccess access) {
    // The thread's number keeps two threads that write the same path out of each other's temporary
    // file, and the shared folder lets the rename stay within one file system.
    const std::string aside = path.string() + ".new-" + std::to_string(::gettid());
    const bool is_private = access == FileAccess::OwnerOnly;
    ::unlink(aside.c_str());  // what a crash left
    const Descriptor file(
        ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, is_private ? 0600 : 0666));
    // The umask applies to the mode given to open(), so a private file gets exactly 0600 here,
    // before it holds any bytes.
    if (file.is_open() && (!is_private || ::fchmod(file.get(), 0600) == 0) && write_all(file, bytes) &&
        std::rename(aside.c_str(), path.c_str()) == 0) {
        sync_folder_of(path);
        return {};
    }
    // Made before the unlink below, which can overwrite errno.
    const Failure failure = system_failure("write", path);
    ::unlink(aside.c_str());
    return failure;
}

}  // namespace pg
