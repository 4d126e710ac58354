#pragma once

#include <optional>

#include "ocr/engine/merge/two_readings.h"

// Simple CJK characters read well as Latin ones: 小 as "/J\", 一 as "-", し as "L". These rules protect them.
namespace pg::ocr::merge {

// Kana, and the signs 々 ー 〒.
bool is_kana_like(Code sjis_code);

// The verdict on alphabetic character i, which must have a link, from the CJK character under it. Nothing when
// its own score is to decide.
std::optional<MergeMark> judge_by_lookalikes(const TwoReadings& line, int i, const RecogParams& params, int x_height);

inline bool is_simplified(const RecogParams& params) {
    return params.reads_simplified_ideographs();
}

}  // namespace pg::ocr::merge
