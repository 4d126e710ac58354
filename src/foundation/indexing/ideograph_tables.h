#pragma once

#include <optional>

// What is known about single Chinese characters, from "text/ideographs.dat". The file is six tables in a row:
//
//     Zhuyin initial, pinyin initial, stroke count     a byte for each of U+4E00 to U+9FA5; 255 for none
//     traditional form, simplified form                a little-endian UTF-16 unit for each of the same
//     Hangul reading                                   a unit for each of U+3400 to U+9FA5, then of U+F900 to U+FA2F;
//                                                      0 for none
//
// It is mapped on first use; without it nothing is known about any character. Any thread may ask.
namespace pg::ideographs {

std::optional<int> zhuyinInitial(char16_t character);  // 0 for ㄅ to 36 for ㄩ
std::optional<int> pinyinInitial(char16_t character);  // 0 for a to 25 for z
std::optional<int> strokeCount(char16_t character);

// The character itself when it has no other form.
char16_t traditionalForm(char16_t character);
char16_t simplifiedForm(char16_t character);

std::optional<char16_t> hangulReading(char16_t character);

}  // namespace pg::ideographs
