#pragma once

#include <string>
#include <string_view>

#include "tests/ocr/script/support/script_lines.h"

namespace pg::test {

inline constexpr int kWellRead = 900;
inline constexpr int kPoorlyRead = 2000;

// A line of solid glyphs 20 rows high, with the language's lexicon. "{1l}" is one glyph with two close candidates,
// "¦" a gap that is just too narrow for a space, and "·" one that is only a little wider than those between letters.
ocr::script::RecognizerContext spelled_line(ocr::Language language, std::u16string_view spelling,
                                            int distance = kPoorlyRead);

// The codes of the line in UTF-8, after those of a line that has none yet were made.
std::string final_text(ocr::script::RecognizerContext& context);

struct Rewrite {
    ocr::Language language;
    std::u16string_view read;
    std::string_view expected;
    int distance = kPoorlyRead;
};

using Pass = void (*)(ocr::script::RecognizerContext&);
void expect_on_classes(Pass pass, std::initializer_list<Rewrite> cases);
void expect_on_codes(Pass pass, std::initializer_list<Rewrite> cases);

}  // namespace pg::test
