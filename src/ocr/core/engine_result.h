#pragma once

#include <string_view>
#include <tl/expected.hpp>

namespace pg::ocr {

// Why the engine gave no answer. The values are the result codes that it reports.
enum class EngineError {
    BadArgument = -1,
    NoLanguageData = -2,
    NoTextLine = -3,
    NothingRecognised = -4,
    Cancelled = -6,
    NotBinary = -12,  // the image is not 1 bit per pixel
};

template <typename T>
using EngineResult = tl::expected<T, EngineError>;
using EngineStatus = EngineResult<void>;

// return failure(EngineError::Cancelled);
inline tl::unexpected<EngineError> failure(EngineError error) {
    return tl::unexpected(error);
}

constexpr std::string_view describe(EngineError error) {
    switch (error) {
        case EngineError::BadArgument: return "bad argument";
        case EngineError::NoLanguageData: return "language data not available";
        case EngineError::NoTextLine: return "no text line at the given place";
        case EngineError::NothingRecognised: return "nothing recognised";
        case EngineError::Cancelled: return "cancelled";
        case EngineError::NotBinary: return "the image is not 1 bit per pixel";
    }
    return "unknown error";
}

}  // namespace pg::ocr
