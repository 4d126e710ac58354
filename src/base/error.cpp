/*
 * Builds errors, chains them into a tree, searches that tree and renders it as text. Chaining
 * changes a copy and holds the nested error as a shared constant, so copies of an error can share
 * what is below them. The network and storage searches only supply a table of domains and codes to
 * findErrorWithConditionDict(), which does the walking.
 */
#include "base/error.h"

#include <algorithm>

namespace pg {
namespace {

std::string heading(const Error& error) {
    return "Error Domain=" + error.domain + " Code=" + std::to_string(error.code);
}

std::string in_quotes(const std::string& text) {
    return '"' + text + '"';
}

}  // namespace

// A cause that is already attached is replaced in the copy, not nested under the new one.
Error Error::caused_by(Error lower) const {
    Error chained = *this;
    chained.cause = std::make_shared<const Error>(std::move(lower));
    return chained;
}

Error Error::with_underlying(Error lower) const {
    Error chained = *this;
    chained.underlying = std::make_shared<const Error>(std::move(lower));
    return chained;
}

std::string Error::alertMessage() const {
    return reason.empty() ? description() : reason;
}

// The pointer leads to this error or to one it holds, so it must not be used after this error is
// gone unless something else shares the nested one.
const Error* Error::findErrorWithConditionDict(const ErrorConditions& conditions) const {
    const auto row = conditions.find(domain);
    // Domain and code must match together; a domain without a row matches nothing, and the search
    // goes on below.
    if (row != conditions.end() && std::ranges::count(row->second, code) > 0) return this;
    for (const Error* nested : {cause.get(), underlying.get()})
        if (const Error* found = nested ? nested->findErrorWithConditionDict(conditions) : nullptr) return found;
    return nullptr;
}

const Error* Error::findNetworkError() const {
    const std::vector<int> unreachable{kURLErrorTimedOut, kURLErrorCannotConnectToHost, kURLErrorNetworkConnectionLost,
                                       kURLErrorNotConnectedToInternet};
    ErrorConditions conditions{{kURLErrorDomain, unreachable},
                               {kNetworkStreamErrorDomain, unreachable},
                               {kHTTPStatusErrorDomain, unreachable}};
    // A failed secure connection counts in the URL domain alone: -1200 under "HTTPStatus" is no
    // match.
    conditions[kURLErrorDomain].push_back(kURLErrorSecureConnectionFailed);
    return findErrorWithConditionDict(conditions);
}

const Error* Error::findStorageError() const {
    return findErrorWithConditionDict({{"CRCardDBController", {13}}, {"CRDataController", {8001}}});
}

std::string Error::description() const {
    return reason.empty() ? heading(*this) : heading(*this) + ' ' + in_quotes(reason);
}

std::string Error::googleDescription() const {
    // The body takes the place of the reason, and only in the HTTP domain; data on another error
    // is left out here.
    if (!data || domain != kHTTPStatusErrorDomain) return description();
    return heading(*this) + " UserInfo=" + in_quotes(*data);
}

std::string Error::detailDescription() const {
    std::string text = '{' + heading(*this) + ' ' + in_quotes(reason);
    text += " UserInfo={Line=" + std::to_string(line) + ", Reason=" + reason;
    if (data) text += ", data=" + *data;
    // googleDescription() does not look below its own error, so the cause of a cause is not in the
    // text.
    if (cause) text += ", SubError=" + cause->googleDescription();
    if (underlying) text += ", NSUnderlyingError=" + underlying->googleDescription();
    return text + "}}";
}

Error errorWithDomain(std::string_view domain, int code, std::string reason, std::source_location where) {
    return {.domain = std::string(domain), .code = code, .reason = std::move(reason), .line = where.line()};
}

bool makeError(std::optional<Error>* slot, Error error, bool checkHasError) {
    // If the slot holds an error of code 1 and one of code 2 comes, checkHasError keeps code 1 and
    // the answer is false; without it, code 2 overwrites code 1.
    if (!slot || (checkHasError && slot->has_value())) return false;
    *slot = std::move(error);
    return true;
}

}  // namespace pg
