#pragma once

#include "ocr/script/classify/script_profile.h"

namespace pg::ocr::script::arabic {

// The Arabic recogniser. Its records hold base letters and run from left to right, as they stand on the page;
// rtl/line_order.h brings them into reading order.
const ScriptProfile& profile();

}  // namespace pg::ocr::script::arabic
