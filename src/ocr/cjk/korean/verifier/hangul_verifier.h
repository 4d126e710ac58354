#pragma once

#include "ocr/cjk/classifier/candidates.h"
#include "ocr/cjk/classifier/char_bitmap.h"

namespace pg::ocr::cjk {

class CjkClassifierFile;

// Checks the letters of the leading syllable against the strokes of its image. Where a letter looks like another one,
// the first close runner-up that differs in just that letter takes the lead. Only the order of the candidates changes.
void verify_syllable(const CjkCharBitmap& image, const CjkClassifierFile& model, CjkCandidates& candidates);

}  // namespace pg::ocr::cjk
