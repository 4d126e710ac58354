/*
 * Compares UTF-16 strings with ASCII case ignored, reading past either end as zero so that a
 * shorter string sorts before its extensions.
 */
#include "ocr/core/character_classes.h"

namespace pg::ocr {
namespace {

char16_t unit_at(std::u16string_view text, std::size_t i) {
    return i < text.size() ? text[i] : u'\0';
}

}  // namespace

// "ab" against "ABC" gives 0 - 99 = -99. Equal zeros end the loop.
int compareFold16(std::u16string_view a, std::u16string_view b) {
    for (std::size_t i = 0;; ++i) {
        const int difference = to_ascii_lower(unit_at(a, i)) - to_ascii_lower(unit_at(b, i));
        if (difference != 0 || unit_at(a, i) == 0) return difference;
    }
}

int compareNFold16(std::u16string_view a, std::u16string_view b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        char16_t left = unit_at(a, i);
        char16_t right = unit_at(b, i);
        // 'Z' against '_' stays 90 against 95 and gives -1; compareFold16 gives 122 - 95 = 27.
        if (is_latin_letter(left) && is_latin_letter(right)) {
            left = to_ascii_upper(left);
            right = to_ascii_upper(right);
        }
        if (left != right) return left < right ? -1 : 1;
        if (left == 0) break;
    }
    return 0;
}

}  // namespace pg::ocr
