/*
 * Cuts a row range into near-equal strips and works on them in parallel, the first on the calling
 * thread.
 */
#include "ocr/core/row_strips.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace pg::ocr {

void for_each_row_strip(int first, int end, int threads, const std::function<void(int first, int end)>& work) {
    // Fewer rows than this are not worth a thread.
    constexpr int kLeastRowsOfStrip = 64;
    const int rows = end - first;
    const int strips = std::clamp(rows / kLeastRowsOfStrip, 1, std::max(threads, 1));
    if (strips == 1) {
        if (rows > 0) work(first, end);
        return;
    }
    // With 200 rows and 8 threads, 3 strips begin at offsets 0, 66 and 133.
    const auto bound = [&](int strip) { return first + static_cast<int>(std::int64_t{rows} * strip / strips); };
    std::vector<std::jthread> crew;
    for (int strip = 1; strip < strips; ++strip)
        crew.emplace_back([&, strip] { work(bound(strip), bound(strip + 1)); });
    // On return, crew's destructor joins the threads, so their captured references stay valid.
    work(bound(0), bound(1));
}

}  // namespace pg::ocr
