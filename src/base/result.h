#pragma once

#include <tl/expected.hpp>

#include "base/error.h"

namespace pg {

// A value, or the error that explains its absence.
template <typename T>
using Result = tl::expected<T, Error>;

// The result of work that yields no value: `return {};` is success.
using Status = Result<void>;

// Converts to any Result.
using Failure = tl::unexpected<Error>;

// Passes a failure on: `if (!file) return fail(file.error());`
inline Failure fail(Error error) {
    return Failure(std::move(error));
}

// Reports a new one: `return fail("WordList", kOperationFailed, "the list is empty");`
inline Failure fail(std::string_view domain, int code, std::string reason,
                    std::source_location where = std::source_location::current()) {
    return Failure(errorWithDomain(domain, code, std::move(reason), where));
}

}  // namespace pg
