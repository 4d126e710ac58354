#pragma once

#include <cstdint>
#include <string_view>

#include "ocr/core/code.h"

// The code sets in which the engine holds text, and the 8-bit ones' conversions. Everything here is constexpr, so a
// rule can name a character as itself: from_unicode(u'ğ', CodePage::Windows1254).
namespace pg::ocr {

enum class CodePage : std::uint8_t {
    Latin1,
    Windows1250,  // Central European
    Windows1251,  // Cyrillic
    Windows1253,  // Greek
    Windows1254,  // Turkish
    Unicode,
    // Double-byte sets, converted by CodePageTables.
    Big5,
    Gb2312,
    ShiftJis,
    KsX1001,
};

namespace code_page_detail {

using namespace std::string_view_literals;

// Every code page of the engine, whatever its standard says, has the trade mark sign here.
inline constexpr Code kTradeMark = 0x99;

// Codes 0x80 to 0xFF; 0 where the code page has no character.
inline constexpr std::u16string_view kWindows1250 =
    u"€\0‚\0„…†‡\0‰Š‹ŚŤŽŹ\0‘’“”•–—\0™š›śťžź"
    u"\u00A0ˇ˘Ł¤Ą¦§¨©Ş«¬\u00AD®Ż°±˛ł´µ¶·¸ąş»Ľ˝ľż"
    u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß"
    u"ŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙"sv;
static_assert(kWindows1250.size() == 128);

struct Pair {
    Code code;
    char16_t unicode;
};
// Where these code pages differ from Latin-1, besides the Russian alphabet's own block.
inline constexpr Pair kTurkishLetters[] = {{0xD0, u'Ğ'}, {0xF0, u'ğ'}, {0xDD, u'İ'},
                                           {0xFD, u'ı'}, {0xDE, u'Ş'}, {0xFE, u'ş'}};
inline constexpr Pair kRussianExtras[] = {{0xA8, u'Ё'}, {0xB8, u'ё'}, {0xB9, u'№'}};
inline constexpr int kRussianOffset = u'А' - 0xC0;
inline constexpr int kGreekOffset = u'Έ' - 0xB8;
inline constexpr Code kGreekAlphaWithTonos = 0xA2;

constexpr bool is_same_everywhere(char16_t code) {
    return code < 0x80 || code == u'©' || code == u'®';
}

constexpr char16_t greek_to_unicode(Code code) {
    if (code < 0xA0 || code == u'«' || code == u'»') return code;
    if (code == kGreekAlphaWithTonos) return u'Ά';
    const bool is_letter = code >= 0xB8 && code != 0xBD && code != 0xD2 && code != 0xFF;
    return is_letter ? static_cast<char16_t>(code + kGreekOffset) : u'\0';
}

}  // namespace code_page_detail

// 0 for a code that the page leaves without a character. Double-byte codes come back unchanged.
constexpr char16_t to_unicode(Code code, CodePage page) {
    using namespace code_page_detail;
    if (is_same_everywhere(code) || code > 0xFF) return code;
    if (code == kTradeMark) return u'™';
    switch (page) {
        case CodePage::Windows1250: return kWindows1250[code - 0x80];
        case CodePage::Windows1253: return greek_to_unicode(code);
        case CodePage::Windows1251:
            for (const Pair& pair : kRussianExtras)
                if (pair.code == code) return pair.unicode;
            return code >= 0xC0 ? static_cast<char16_t>(code + kRussianOffset) : code;
        case CodePage::Windows1254:
            for (const Pair& pair : kTurkishLetters)
                if (pair.code == code) return pair.unicode;
            return code;
        default: return code;
    }
}

// A character that the page does not convert comes back unchanged.
constexpr Code from_unicode(char16_t unicode, CodePage page) {
    using namespace code_page_detail;
    if (is_same_everywhere(unicode)) return unicode;
    if (unicode == u'™') return kTradeMark;
    switch (page) {
        case CodePage::Windows1250: {
            const auto index = kWindows1250.find(unicode);
            return index == kWindows1250.npos ? unicode : static_cast<Code>(0x80 + index);
        }
        case CodePage::Windows1253:
            if (unicode == u'Ά') return kGreekAlphaWithTonos;
            return unicode >= u'Έ' && unicode <= u'ώ' ? static_cast<Code>(unicode - kGreekOffset) : unicode;
        case CodePage::Windows1251:
            for (const Pair& pair : kRussianExtras)
                if (pair.unicode == unicode) return pair.code;
            return unicode >= u'А' && unicode <= u'я' ? static_cast<Code>(unicode - kRussianOffset) : unicode;
        case CodePage::Windows1254:
            for (const Pair& pair : kTurkishLetters)
                if (pair.unicode == unicode) return pair.code;
            return unicode;
        default: return unicode;
    }
}

}  // namespace pg::ocr
