#pragma once

#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace pg {

// Codes that all components share. A component with more kinds of failure has a range of its own.
inline constexpr int kOperationFailed = 1;
inline constexpr int kParameterInvalidity = 2;
inline constexpr int kNetworkFailed = 3;

// Domains of failures in transport, which components attach as the cause of their own errors.
inline constexpr std::string_view kURLErrorDomain = "NSURLErrorDomain";
inline constexpr std::string_view kNetworkStreamErrorDomain = "kCFErrorDomainCFNetwork";
inline constexpr std::string_view kHTTPStatusErrorDomain = "HTTPStatus";

// Codes in those domains.
inline constexpr int kURLErrorTimedOut = -1001;
inline constexpr int kURLErrorCannotConnectToHost = -1004;
inline constexpr int kURLErrorNetworkConnectionLost = -1005;
inline constexpr int kURLErrorNotConnectedToInternet = -1009;
inline constexpr int kURLErrorSecureConnectionFailed = -1200;

// The codes that count as a match, by domain.
using ErrorConditions = std::map<std::string_view, std::vector<int>>;

// A failure: who reports it, why, and the failure that caused it. A value; texts are UTF-8.
struct Error {
    std::string domain;  // the name of the reporting class
    int code = kOperationFailed;
    std::string reason;                       // a short English text, perhaps empty
    unsigned line = 0;                        // the source line of the reporting statement
    std::shared_ptr<const Error> cause;       // the attached object: by convention the error that caused this one
    std::shared_ptr<const Error> underlying;  // a lower failure that the reporting library attached of itself
    std::optional<std::string> data;          // the body of an HTTP answer that reported the failure

    Error caused_by(Error lower) const;
    Error with_underlying(Error lower) const;

    // The text for an alert: the reason, or the description when there is none.
    std::string alertMessage() const;

    // The first error that matches, depth first: this one, then every error nested in it (its cause before its
    // underlying error, each searched through all of its own); null when none does.
    const Error* findErrorWithConditionDict(const ErrorConditions& conditions) const;
    const Error* findNetworkError() const;
    const Error* findStorageError() const;

    // One line each, for logs and reports.
    std::string description() const;
    std::string googleDescription() const;  // shows the body of an HTTP error
    std::string detailDescription() const;  // shows every field, and the nearest nested errors
};

Error errorWithDomain(std::string_view domain, int code, std::string reason,
                      std::source_location where = std::source_location::current());

// For work that goes on after a failure: stores the error in the slot, if there is a slot, and says whether it
// did. With checkHasError an error that is already there stays, so that the first failure wins.
bool makeError(std::optional<Error>* slot, Error error, bool checkHasError);

}  // namespace pg
