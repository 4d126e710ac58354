/*
 * Owns one iconv handle and uses it to turn a two-byte code into at most one wide character.
 */
#pragma once

#include <iconv.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ocr/core/code.h"

namespace pg::data {

// Asks iconv what the double-byte codes of one encoding stand for.
class Decoder {
public:
    explicit Decoder(const char* encoding) {
        const iconv_t handle = iconv_open("WCHAR_T", encoding);
        if (handle == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv lacks ") + encoding);
        handle_.reset(handle);
    }

    // Nothing unless the code is exactly one character.
    std::optional<char32_t> operator()(ocr::Code code) const {
        char bytes[] = {static_cast<char>(ocr::lead_byte(code)), static_cast<char>(ocr::trail_byte(code))};
        wchar_t characters[4];
        char* in = bytes;
        char* out = reinterpret_cast<char*>(characters);
        std::size_t in_left = sizeof bytes;
        std::size_t out_left = sizeof characters;
        iconv(handle_.get(), &in, &in_left, &out, &out_left);
        // A call without input makes iconv write out a character that it may be holding back in
        // case the next one combines with it. Otherwise such a code would seem to have no
        // character, and the held one would leak into the next call.
        iconv(handle_.get(), nullptr, nullptr, &out, &out_left);
        if (in_left != 0 || sizeof characters - out_left != sizeof(wchar_t)) return std::nullopt;
        return characters[0];
    }

private:
    std::unique_ptr<void, int (*)(iconv_t)> handle_{nullptr, iconv_close};
};

}  // namespace pg::data
