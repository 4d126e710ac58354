#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "ocr/lexicon/letter_case.h"

namespace pg::ocr {

// A word on the stack, for the many forms that one word check tries. What does not fit is cut off; the capacity is
// beyond every length that a list or a rule takes, so a cut word is never found.
class WordBuffer {
public:
    WordBuffer() = default;
    explicit WordBuffer(std::u16string_view head, std::u16string_view tail = {}) {
        append(head);
        append(tail);
    }
    explicit WordBuffer(std::string_view bytes) {
        for (const char byte : bytes) push_back(static_cast<unsigned char>(byte));
    }

    static WordBuffer lowered(std::u16string_view word, const LetterCase& letter_case) {
        WordBuffer buffer;
        for (const char16_t code : word) buffer.push_back(letter_case.to_lower(code));
        return buffer;
    }

    void push_back(char16_t code) {
        if (size_ < codes_.size()) codes_[size_++] = code;
    }

    void append(std::u16string_view codes) {
        for (const char16_t code : codes) push_back(code);
    }

    std::u16string_view view() const { return {codes_.data(), size_}; }

private:
    std::array<char16_t, 64> codes_{};
    std::size_t size_ = 0;
};

}  // namespace pg::ocr
