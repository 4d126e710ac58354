#pragma once

#include <span>
#include <vector>

#include "ocr/core/run_labeller.h"

namespace pg::ocr {

// For a component of the band window that is an underline with characters standing on it: the short runs through
// which the characters join the line. Rows count from the top of the window; `runs` are the component's own.
std::vector<InkRun> find_junction_runs(const InkComponent& component, std::span<const InkRun> runs, int window_height);

}  // namespace pg::ocr
