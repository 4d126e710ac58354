#pragma once

// Which classes may compete for a box.

#include <vector>

#include "ocr/cjk/classifier/char_request.h"
#include "ocr/cjk/classifier/class_layout.h"

namespace pg::ocr::cjk {

// Whether a class that a cluster offers for a box of ordinary proportions takes part in the match.
bool admits_cluster_member(const ClassLayout& layout, const CjkCharRequest& request, int class_index);

// The classes that a wide, tall or small box can be, in the order in which they compete.
std::vector<int> candidates_by_shape(const ClassLayout& layout, const CjkCharRequest& request);

}  // namespace pg::ocr::cjk
