#pragma once

#include "ocr/core/dib_image.h"
#include "ocr/core/node_pool.h"
#include "ocr/lexicon/word_form.h"

namespace pg::ocr {

// Corrects a line that has just been read, in place. In French, German, Italian and Spanish it parts small words from
// their neighbours; on a horizontal CJK line it settles punctuation, Latin letters and digits.
void run_text_post_processor(const DibImage& image, const RecogParams& params, const WordForm& words, NodePool& pool,
                             LayoutNode& line);

}  // namespace pg::ocr
