#pragma once

#include "ocr/script/complex/arabic/rtl/word_judging.h"

namespace pg::ocr::script::arabic {

// Whether the ink of a word on the 1-bit page looks Arabic: it has a long joining stroke, or glyphs with dots or of
// shapes that Latin letters and digits lack.
bool RtlArabicShapeTest(const RtlWordRecord& word, const DibImage& page);

}  // namespace pg::ocr::script::arabic
