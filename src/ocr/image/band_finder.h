#pragma once

#include <optional>

#include "ocr/core/dib_image.h"
#include "ocr/core/language.h"

namespace pg::ocr {

// Prepares a binarised camera frame whose target lies near (650, 550) from the top left. Around the target it cuts
// characters loose from an underline; below the target it erases rules, specks and what lies beyond the widest rule.
//
// Answers the box of that rule, if there is one. Languages of joined letters (Arabic, Hindi), whose bars and baselines
// are no rules, and frames under 351 pixels wide are left alone.
std::optional<LayoutRect> find_band_top(DibImage& binary, Language language);

}  // namespace pg::ocr
