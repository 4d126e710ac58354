#pragma once

#include "ocr/core/dib_image.h"
#include "ocr/core/labelling_cache.h"
#include "ocr/core/requests.h"

namespace pg::ocr::layout {

// Erases underlines from the text lines of a 1-bit page; a descender that crosses one keeps its stroke. Ink only ever
// becomes paper. Arabic, Hindi and vertical text are left alone. Answers whether a rule was removed. The page's
// components are labelled through `labellings` when it is given, so that a later layout of the page reuses them.
bool remove_rules(DibImage& page, Language language, TextDirection text_direction,
                  LabellingCache* labellings = nullptr);

}  // namespace pg::ocr::layout
