#pragma once

namespace pg::ocr {

// One character in a language's own code set: a byte of an 8-bit code page, a UTF-16 unit (Arabic, Vietnamese,
// Thai, Hindi), or a double-byte CJK code with its LEAD byte in the LOW half.
using Code = char16_t;

constexpr Code double_byte(int lead, int trail) {
    return static_cast<Code>(trail << 8 | lead);
}
constexpr int lead_byte(Code code) {
    return code & 0xFF;
}
constexpr int trail_byte(Code code) {
    return code >> 8;
}
// The number that code charts print, by which double-byte codes are ordered: lead * 256 + trail.
constexpr int lead_first(Code code) {
    return lead_byte(code) << 8 | trail_byte(code);
}
constexpr Code from_lead_first(int value) {
    return double_byte(value >> 8, value & 0xFF);
}

}  // namespace pg::ocr
