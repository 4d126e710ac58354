#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace pg::train {

// One thread a core, or as many as the variable POLYGLOSSARIUM_THREADS says.
unsigned thread_count();

// Calls work(i) for every i below the count, in any order and on several threads. Unless the title is empty,
// the progress is shown on the standard error stream.
void parallel_for(std::string_view title, std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace pg::train
