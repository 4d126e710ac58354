/*
 * Maps a whole file read-only and gives the mapping to a shared pointer that unmaps it with its
 * last copy. The size is checked first, since mmap() refuses a length of zero. The descriptor
 * closes on return, which leaves the mapping in place.
 */
#include "base/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <limits>

#include "base/descriptor.h"

namespace pg {
namespace {

// munmap() needs the length as well as the address, so the deleter carries it.
struct UnmapDataFile {
    std::size_t size;
    void operator()(const std::uint8_t* base) const { ::munmap(const_cast<std::uint8_t*>(base), size); }
};

}  // namespace

Result<MappedFile> MapDataFile(const std::filesystem::path& path) {
    const auto unreadable = [&](const std::string& why) {
        return fail("MapDataFile", kOperationFailed, "Cannot read " + path.string() + ": " + why);
    };

    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    // When open() fails, fstat() is not called, so errno still holds the reason of open().
    if (!file.is_open() || ::fstat(file.get(), &status) != 0) return unreadable(last_system_error());
    if (status.st_size == 0) return unreadable("the file is empty");
    // The largest size accepted is 2147483647 bytes, so offsets into the file fit a signed 32-bit
    // number.
    if (status.st_size > std::numeric_limits<std::int32_t>::max()) return unreadable("the file is too large");

    const auto size = static_cast<std::size_t>(status.st_size);
    void* base = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, file.get(), 0);
    if (base == MAP_FAILED) return unreadable(last_system_error());

    MappedFile mapped;
    mapped.base_.reset(static_cast<const std::uint8_t*>(base), UnmapDataFile{size});
    mapped.size_ = size;
    mapped.name_ = path.filename().string();
    return mapped;
}

}  // namespace pg
