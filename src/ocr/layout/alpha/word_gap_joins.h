#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// Joins the pieces of a row that wide word gaps left apart, in the languages whose print stretches them
// (`LanguageProfile::wide_word_gaps`): a piece joins the nearest piece of its row on its left, across a gap of up to
// three of the taller one's heights, where both stand on one baseline and the gap is no gutter between columns.
void join_across_word_gaps(AlphaPage& page);

}  // namespace pg::ocr::layout
