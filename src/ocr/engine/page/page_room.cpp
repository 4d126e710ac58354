#include "ocr/engine/page/page_room.h"

#include <algorithm>

#include "ocr/layout/layout_geometry.h"

namespace pg::ocr {

bool is_read_again(const PageLine& line, std::span<const PageLine> earlier) {
    return std::ranges::any_of(earlier, [&](const PageLine& before) {
        return layout::contains(before.box, line.box) && std::ranges::all_of(line.chars, [&](const CharResult& one) {
                   return std::ranges::any_of(
                       before.chars, [&](const CharResult& other) { return layout::intersects(other.box, one.box); });
               });
    });
}

PageRoom::Verdict PageRoom::take(const PageLine& line, std::span<const PageLine> earlier) {
    // Asked first, so that a page filled to its last record is not made too large by what it would leave out.
    if (is_read_again(line, earlier)) return Verdict::ReadAgain;
    const std::size_t records = line.chars.size() + 1 + (earlier.empty() ? 1 : 0);
    if (records > left_) return Verdict::TooLarge;
    left_ -= records;
    return Verdict::Taken;
}

}  // namespace pg::ocr
