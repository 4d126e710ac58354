#pragma once

#include "ocr/script/classify/script_profile.h"

namespace pg::ocr::script {

// Null for a script that another recogniser reads.
const ScriptProfile* script_profile(Script script);

}  // namespace pg::ocr::script
