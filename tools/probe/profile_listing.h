#pragma once

#include <string>
#include <vector>

#include "ocr/core/language.h"

namespace pg {

// All that sets a language and its script apart, one "name = value" line a field: every field of the language's
// profile ("language.…"), then every field of its script's row of traits ("script.…"), then its script's recogniser:
// its models, its limits and the names of its passes in their order. Texts are in UTF-8, in quotes, with quotes and
// backslashes escaped; a character of the code page is given by its code.
std::vector<std::string> profile_listing(ocr::Language language);

}  // namespace pg
