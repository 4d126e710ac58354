#pragma once

#include <string_view>

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// The letters that take the shape of a nought and of a one, in the Latin, Greek and Cyrillic tables; among digits they
// are read as those digits, here and where the pieces of a broken number are joined.
constexpr std::u16string_view kNoughtLookalikes = u"OoΟοОо";
constexpr std::u16string_view kOneLookalikes = u"lIi|";
// What stands between the digits of one number: the marks that group its thousands and its decimal mark.
constexpr std::u16string_view kNumberSeparators = u",.";

// A run of digits is not broken by a letter of a digit's shape. In a word of digits and the points and commas that
// group them, a nought read as "O" or "o", and a one read as "l", "I", "i" or "|", become digits when they are as tall
// as the word's digits; a word of up to three such noughts after a number, as "OOO" in "17 OOO", is a group of its
// thousands. A line of one glyph, a crop of one digit, takes a nought or a one among its first readings by its shape.
// A number of three groups or more whose marks are all the language's fraction mark takes its grouping mark there.
// Runs on classes, before `classes_to_codes`; words without a digit are left as they are.
void settle_digits_among_digits(RecognizerContext& context);

}  // namespace pg::ocr::script
