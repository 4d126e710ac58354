#include "base/allocator.h"

#include <malloc.h>

namespace pg {

void keep_picture_buffers() {
    constexpr int kMegabyte = 1 << 20;
    // Else a block above the mapping threshold, which may be set to 32 MB at most, is mapped apart and unmapped when
    // freed. A thread's heap still maps what it cannot hold.
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, 256 * kMegabyte);
}

}  // namespace pg
