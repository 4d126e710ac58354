#include "base/allocator.h"

#include <malloc.h>

namespace pg {

void keep_picture_buffers() {
    constexpr int kMegabyte = 1 << 20;
    ::mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
    ::mallopt(M_TRIM_THRESHOLD, 256 * kMegabyte);
}

}  // namespace pg
