/*
 * Supplies the numerals and punctuation of a language in its own code set. Four lists with one
 * shared order are turned into constant tables, and the lookup picks one by the language's code
 * page.
 */
#include "ocr/engine/merge/cjk_signs.h"

#include "ocr/core/language_profile.h"

namespace pg::ocr {
namespace {

// Each list holds the ten numerals, the circle, and then the full stop, the comma and the list comma.
constexpr auto kBig5 = big5(u"一二三四五六七八九十○。，、");
constexpr auto kGb = gb(u"一二三四五六七八九十○。，、");
// The circle here is the ideographic zero, unlike in the other lists.
constexpr auto kSjis = sjis(u"一二三四五六七八九十〇。，、");
constexpr auto kKsc = ksc(u"一二三四五六七八九十○。，、");

// Picks signs by position, so the lists must keep their order. The numerals view points into the
// list, which must therefore outlive the result.
constexpr CjkSigns signs_from(const std::array<Code, 14>& list) {
    return {.full_stop = list[11],
            .comma = list[12],
            .list_comma = list[13],
            .circle = list[10],
            .one = list[0],
            .two = list[1],
            .three = list[2],
            .ten = list[9],
            .numerals = {list.data(), 11}};
}

constexpr CjkSigns kTraditional = signs_from(kBig5);
constexpr CjkSigns kSimplified = signs_from(kGb);
constexpr CjkSigns kJapanese = signs_from(kSjis);
constexpr CjkSigns kKorean = signs_from(kKsc);

}  // namespace

const CjkSigns& cjk_signs(Language language) {
    switch (profile_of(language).code_page) {
        case CodePage::Gb2312: return kSimplified;
        case CodePage::ShiftJis: return kJapanese;
        case CodePage::KsX1001: return kKorean;
        // Any other code page gets the Big5 signs.
        default: return kTraditional;
    }
}

}  // namespace pg::ocr
