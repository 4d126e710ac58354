/*
 * Translates private-use units by binary search in a generated sorted table, one unit at a time.
 */
#include "ocr/core/private_use.h"

#include <algorithm>

#include "base/unicode.h"

namespace pg::ocr {
namespace {

struct PrivateUseRecord {
    char16_t code;
    char32_t code_point;
};

// Sorted by code.
constexpr PrivateUseRecord kPrivateUseMap[] = {
#include "generated/private_use_map.inc"
};
static_assert(std::size(kPrivateUseMap) == 1718, "iconv's BIG5-HKSCS is not the 2008 edition");

}  // namespace

char32_t OcrMapPrivateUse(char16_t unit) {
    const auto* record = std::ranges::lower_bound(kPrivateUseMap, unit, {}, &PrivateUseRecord::code);
    // The search yields the first code not below the unit, perhaps a larger one or the end, so
    // equality is checked.
    return record != std::end(kPrivateUseMap) && record->code == unit ? record->code_point : unit;
}

std::u16string expand_private_use(std::u16string_view units) {
    std::u16string text;
    for (const char16_t unit : units) {
        const char32_t code_point = OcrMapPrivateUse(unit);
        // An unmapped unit, such as half a surrogate pair, is copied without going through
        // to_utf16.
        if (code_point == unit)
            text += unit;
        else
            text += to_utf16(std::u32string_view(&code_point, 1));
    }
    return text;
}

}  // namespace pg::ocr
