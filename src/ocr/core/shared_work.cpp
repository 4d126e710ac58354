#include "ocr/core/shared_work.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace pg::ocr {

void for_each_row_strip(int first, int end, int threads, const std::function<void(int first, int end)>& work) {
    // Fewer rows than this are not worth a thread: a strip of a page's width takes longer to sweep than a thread to
    // start, and a camera band is not shared at all.
    constexpr int kLeastRowsOfStrip = 128;
    const int rows = end - first;
    const int strips = std::clamp(rows / kLeastRowsOfStrip, 1, std::max(threads, 1));
    if (strips == 1) {
        if (rows > 0) work(first, end);
        return;
    }
    const auto bound = [&](int strip) { return first + static_cast<int>(std::int64_t{rows} * strip / strips); };
    for_each_part(strips, [&](int strip) { work(bound(strip), bound(strip + 1)); });
}

void for_each_part(int parts, const std::function<void(int part)>& work) {
    std::vector<std::jthread> crew;
    for (int part = 1; part < parts; ++part) crew.emplace_back([&, part] { work(part); });
    if (parts > 0) work(0);
}

}  // namespace pg::ocr
