#pragma once

// How each set numbers its classes, and the fixed dimensions of its model file.

#include <cstddef>
#include <span>
#include <string_view>

#include "ocr/cjk/classifier/character_set.h"
#include "ocr/core/code.h"

namespace pg::ocr::cjk {

inline constexpr std::u16string_view kLetters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::u16string_view kDigits = u"0123456789";
// Only the Japanese set has the last three.
inline constexpr std::u16string_view kMarks = u"`~!@#$%^&*()-_=+[{]};:'\"<,>.?/\\|\x99\xA9\xAE";

struct ClassRange {
    int first = 0;
    int count = 0;

    constexpr int end() const { return first + count; }
    constexpr bool contains(int index) const { return index >= first && index < end(); }
};

struct ClassLayout {
    CharacterSet set;
    std::string_view file_name;

    ClassRange first_level;   // in Korean, the Hangul syllables
    ClassRange second_level;  // in Korean, the Hanja
    ClassRange extension;
    ClassRange symbols;
    ClassRange letters;
    ClassRange digits;
    ClassRange marks;
    // One for each symbol class; the ideographic space holds the place of a class that stands for nothing.
    std::span<const Code> symbol_codes;

    int second_level_penalty;
    int extension_penalty;

    int template_count;
    std::size_t matrix_offset;  // the clusters' member lists fill the file up to here
    int projection_shift;

    constexpr int class_count() const { return marks.end(); }

    // The class of any code of the set, letters, digits, marks and symbols included; or -1.
    int class_of(Code code) const;
    int penalty_of(int class_index) const {
        if (second_level.contains(class_index)) return second_level_penalty;
        return extension.contains(class_index) ? extension_penalty : 0;
    }
};

const ClassLayout& class_layout(CharacterSet set);

}  // namespace pg::ocr::cjk
