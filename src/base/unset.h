#pragma once

#include <memory>
#include <utility>

namespace pg {

// An allocator that leaves the elements a vector grows by unset rather than zeroing them, for buffers that are written
// in full before they are read. A fill, a copy or a value given still sets them.
template <typename T>
struct Unset : std::allocator<T> {
    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

}  // namespace pg
