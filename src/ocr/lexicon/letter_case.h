#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ocr/core/language.h"

namespace pg::ocr {

// Pairs the capitals and small letters of one code set. A code without a partner stays as it is.
class LetterCase {
public:
    // The pairs that the language's recogniser uses: its letters and nothing else.
    static const LetterCase& of_recognizer(Language language);

    // The pairs of root forms and completion, which go by whole ranges of the code page.
    static const LetterCase& of_engine(Language language);

    char16_t to_lower(char16_t code) const { return code < kPageSize ? lower_[code] : wide_to_lower(code); }
    char16_t to_upper(char16_t code) const { return code < kPageSize ? upper_[code] : wide_to_upper(code); }
    bool is_upper(char16_t code) const { return code < kPageSize ? is_upper_[code] : wide_to_lower(code) != code; }
    bool is_lower(char16_t code) const { return code < kPageSize ? is_lower_[code] : wide_to_upper(code) != code; }

    std::u16string to_lower(std::u16string_view word) const;

private:
    friend class LetterCaseBuilder;
    static constexpr char16_t kPageSize = 256;

    char16_t wide_to_lower(char16_t code) const;
    char16_t wide_to_upper(char16_t code) const;

    std::array<std::uint8_t, kPageSize> lower_{};
    std::array<std::uint8_t, kPageSize> upper_{};
    std::array<bool, kPageSize> is_upper_{};
    std::array<bool, kPageSize> is_lower_{};
    bool has_vietnamese_letters_ = false;
};

}  // namespace pg::ocr
