#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Arabic and Hindi: whether two lines that share rows are pieces of one. `earlier` comes first in the line list.
bool are_pieces_of_one_line(const AlphaLine& earlier, const AlphaLine& later, int char_height);

}  // namespace pg::ocr::layout
