#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace pg::ocr {

// Inserts into a list that is kept in ascending `cost` and at most `limit` long, after the items of equal cost.
// Answers whether the item found a place.
template <typename Item>
bool insert_by_cost(std::vector<Item>& list, Item item, std::size_t limit) {
    const auto place = std::ranges::find_if(list, [&](const Item& other) { return other.cost > item.cost; });
    if (static_cast<std::size_t>(place - list.begin()) >= limit) return false;
    list.insert(place, std::move(item));
    if (list.size() > limit) list.pop_back();
    return true;
}

}  // namespace pg::ocr
