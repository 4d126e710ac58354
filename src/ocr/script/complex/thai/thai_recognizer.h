#pragma once

#include "ocr/script/classify/script_profile.h"

namespace pg::ocr::script::thai {

// Its records are one a character, in the order of spelling; the marks of a stack have the box of the whole stack.
const ScriptProfile& thai_profile();

}  // namespace pg::ocr::script::thai
