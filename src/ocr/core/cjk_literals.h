#pragma once

#include "ocr/core/code.h"

// Lets a rule name a double-byte character as itself: big5(u'的'), gb(u'的'), sjis(u'の'), ksc(u'가').
// Looked up at compile time; a character that the code set lacks does not compile. ASCII is itself.
namespace pg::ocr {

namespace cjk_literal_detail {

// For each code set, kBig5Codes and so on: the code of every UTF-16 unit, 0 for none. Made by the build from iconv.
#include "generated/cjk_literal_tables.inc"

void character_is_not_in_this_code_set();

consteval Code look_up(const char16_t* codes, char16_t unicode) {
    if (unicode < 0x80) return unicode;
    if (codes[unicode] == 0) character_is_not_in_this_code_set();
    return codes[unicode];
}

}  // namespace cjk_literal_detail

consteval Code big5(char16_t unicode) {
    return cjk_literal_detail::look_up(cjk_literal_detail::kBig5Codes, unicode);
}
consteval Code gb(char16_t unicode) {
    return cjk_literal_detail::look_up(cjk_literal_detail::kGbCodes, unicode);
}
consteval Code sjis(char16_t unicode) {
    return cjk_literal_detail::look_up(cjk_literal_detail::kSjisCodes, unicode);
}
consteval Code ksc(char16_t unicode) {
    return cjk_literal_detail::look_up(cjk_literal_detail::kKscCodes, unicode);
}

}  // namespace pg::ocr
