#pragma once

#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {

// A photograph or an engraving in a page is a large mass of ink with many loose pieces about and inside it, which
// would otherwise be read as rows of letters. Drops every component that lies within such a picture, the picture's
// own included, and within a frame drawn round one. `binary` is the picture the page was labelled from, and
// `letter_height` the page's commonest component height. Answers whether anything was dropped.
bool drop_pictures(AlphaPage& page, const DibImage& binary, int letter_height);

}  // namespace pg::ocr::layout
