#pragma once

#include <cstdint>
#include <string_view>

#include "ocr/script/glyph/position_flags.h"

namespace pg::ocr::script {

// The index of a class in its script's ClassTable and model. It is not a character: characters are char16_t, in
// Unicode, in every script.
enum class ClassId : std::uint16_t {};

constexpr int index_of(ClassId id) {
    return static_cast<int>(id);
}
constexpr ClassId class_at(int index) {
    return static_cast<ClassId>(index);
}

enum class ClassKind : std::uint8_t { CaselessLetter = 1, Small = 3, Capital = 5, Digit = 8, Sign = 16 };

// Which kinds of character a line may hold; the values are those of the recognition mode.
enum class CharacterSets : std::uint8_t { None = 0, Letters = 1, Digits = 2, Signs = 4, All = 7 };

constexpr bool overlap(CharacterSets a, CharacterSets b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

// How a class looks beside digits, for judging the gaps inside numbers.
enum class DigitShapeClass : std::uint8_t { None, DigitOrSign, Stroke };

constexpr bool is_one_of(char16_t character, std::u16string_view characters) {
    return characters.find(character) != std::u16string_view::npos;
}

// One thing that the classifier can answer: a row of a ClassTable, small enough to pass by value. The default is
// the first class of every script, which is what an empty candidate slot holds.
struct GlyphClass {
    ClassId id{};
    char16_t character = u'a';  // of a class that stands for a sequence, the first
    GlyphPositionFlags attributes = position::XHeightBody;
    ClassKind kind = ClassKind::Small;
    CharacterSets set = CharacterSets::Letters;  // follows the kind, with a few exceptions
    DigitShapeClass digit_shape = DigitShapeClass::None;
    bool anchor : 1 = false;         // its top and bottom lie reliably on reference rows
    bool weak_anchor : 1 = false;    // the same, give or take the overshoot of a curve
    bool easy_override : 1 = false;  // a rival that fits the position or the word may overturn it more easily
    bool shows_slant : 1 = false;    // has straight strokes whose lean tells italic from upright
    bool is_sequence : 1 = false;    // stands for several characters, and so "is" none of them

    constexpr bool is(char16_t other) const { return character == other && !is_sequence; }
    constexpr bool is_any(std::u16string_view characters) const {
        return !is_sequence && is_one_of(character, characters);
    }
    constexpr bool is_small() const { return kind == ClassKind::Small; }
    constexpr bool is_capital() const { return kind == ClassKind::Capital; }
    constexpr bool is_letter() const { return is_small() || is_capital() || kind == ClassKind::CaselessLetter; }
    constexpr bool is_digit() const { return kind == ClassKind::Digit; }
    constexpr bool is_sign() const { return kind == ClassKind::Sign; }

    friend constexpr bool operator==(const GlyphClass& a, const GlyphClass& b) { return a.id == b.id; }
};

}  // namespace pg::ocr::script
