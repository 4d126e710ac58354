#pragma once

#include "ocr/core/language.h"
#include "ocr/engine/code_lists.h"

namespace pg::ocr {

// The signs that Latin letters and marks are confused with, in one language's code set.
struct CjkSigns {
    Code full_stop;
    Code comma;
    Code list_comma;
    Code circle;
    Code one, two, three, ten;
    std::u16string_view numerals;  // one to ten, and the circle
};

const CjkSigns& cjk_signs(Language language);

}  // namespace pg::ocr
