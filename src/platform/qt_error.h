/*
 * Lets callers that hold QString texts build and read the base library's errors. Reasons go in
 * through toStdString() and come back through fromStdString(), both in UTF-8, so text outside
 * ASCII survives the round trip.
 */
#pragma once

#include <QString>

#include "base/result.h"

// Errors, for code whose texts are QStrings.
namespace pg {

inline Failure failure(std::string_view domain, int code, const QString& reason,
                       std::source_location where = std::source_location::current()) {
    return fail(domain, code, reason.toStdString(), where);
}

inline Failure failure(std::string_view domain, const QString& reason,
                       std::source_location where = std::source_location::current()) {
    // Hands on the caller's position: left to its default, the argument would be evaluated here
    // and the error would name this line. The same holds for the other wrappers that take one.
    return failure(domain, kOperationFailed, reason, where);
}

// The failures that all components share, with their usual reasons.
inline Failure operationFailed(std::string_view domain, std::source_location where = std::source_location::current()) {
    return fail(domain, kOperationFailed, "Operation Failed", where);
}

inline Failure parameterInvalidity(std::string_view domain,
                                   std::source_location where = std::source_location::current()) {
    return fail(domain, kParameterInvalidity, "Parameter Invalidity", where);
}

inline QString failureReason(const Error& error) {
    return QString::fromStdString(error.reason);
}

inline QString alertMessage(const Error& error) {
    return QString::fromStdString(error.alertMessage());
}

inline QString detailDescription(const Error& error) {
    return QString::fromStdString(error.detailDescription());
}

}  // namespace pg
