/*
 * Checks how errors are linked, searched and described. The cases build small trees with caused_by
 * and with_underlying, then ask the outermost error for a network or storage failure, or for its
 * text. The last test covers makeError, which stores an error into an optional slot.
 */
#include "base/error.h"

#include <gtest/gtest.h>

namespace pg {
namespace {

TEST(Error, FindsANetworkFailureAnywhereInTheChain) {
    const struct {
        std::string_view domain;
        int code;
        bool found;
    } cases[] = {{kURLErrorDomain, -1009, true},
                 {"Elsewhere", -1009, false},
                 {kURLErrorDomain, -1200, true},
                 {kNetworkStreamErrorDomain, -1200, false}};
    for (const auto& [domain, code, found] : cases) {
        // The candidate sits two levels below the error that is asked, so a search that stops at
        // the direct cause fails. The code alone must not decide: -1009 matches under
        // kURLErrorDomain but not under Elsewhere.
        const Error middle = errorWithDomain("Backend", 1, "").caused_by(errorWithDomain(domain, code, ""));
        const Error outer = errorWithDomain("Screen", 1, "").caused_by(middle);
        EXPECT_EQ(outer.findNetworkError() != nullptr, found) << domain << code;
    }
}

TEST(Error, SearchesAnUnderlyingErrorAsWellAsTheCause) {
    const Error lost = errorWithDomain(kURLErrorDomain, kURLErrorNetworkConnectionLost, "");
    // A cause that does not match must not hide the underlying error beside it, nor one under that cause.
    const Error beside = errorWithDomain("Screen", 1, "")
                             .caused_by(errorWithDomain("Backend", 1, ""))
                             .with_underlying(errorWithDomain("Transport", 1, "").with_underlying(lost));
    // The way to the match is Screen, Transport, lost; Backend is a dead end.
    const Error* found = beside.findNetworkError();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->code, kURLErrorNetworkConnectionLost);
    const Error below =
        errorWithDomain("Screen", 1, "").caused_by(errorWithDomain("Backend", 1, "").with_underlying(lost));
    EXPECT_NE(below.findNetworkError(), nullptr);
    // Both braces close right after Transport, so the error beneath it is found by the search but
    // not written out here.
    EXPECT_NE(beside.detailDescription().find(", NSUnderlyingError=Error Domain=Transport Code=1}}"),
              std::string::npos);
}

TEST(Error, FindsAFullStoreByItsReporterAndCode) {
    const struct {
        std::string_view domain;
        int code;
        bool found;
    } cases[] = {{"CRCardDBController", 13, true},
                 {"CRDataController", 8001, true},
                 {"CRDataController", 13, false},
                 {kURLErrorDomain, -1009, false}};
    // Code 13 counts under CRCardDBController but not under CRDataController, which counts with
    // 8001, so neither half of the pair is enough by itself.
    for (const auto& [domain, code, found] : cases) {
        const Error outer = errorWithDomain("Screen", 1, "").caused_by(errorWithDomain(domain, code, ""));
        const Error* storage = outer.findStorageError();
        EXPECT_EQ(storage != nullptr, found) << domain << code;
        if (storage) {
            EXPECT_EQ(storage->code, code);
        }
    }
}

TEST(Error, DescribesItselfAndTheBodyOfItsCause) {
    const Error http{.domain = std::string(kHTTPStatusErrorDomain), .code = 403, .data = "quota"};
    const Error error = Error{.domain = "Drive", .code = 2, .reason = "Refused", .line = 7}.caused_by(http);

    EXPECT_EQ(error.alertMessage(), "Refused");
    // Without a reason the message falls back to domain and code, and the data stays out of it.
    EXPECT_EQ(http.alertMessage(), "Error Domain=HTTPStatus Code=403");
    EXPECT_EQ(error.detailDescription(), R"({Error Domain=Drive Code=2 "Refused" UserInfo={Line=7, Reason=Refused, )"
                                         R"(SubError=Error Domain=HTTPStatus Code=403 UserInfo="quota"}})");
}

TEST(Error, TheFirstFailureWinsOnlyWhenAsked) {
    std::optional<Error> slot = Error{.code = 1};
    // With true, an error already in the slot is kept and the call returns false. With false, it
    // is overwritten and the call returns true.
    EXPECT_FALSE(makeError(&slot, {.code = 2}, true));
    EXPECT_EQ(slot->code, 1);
    EXPECT_TRUE(makeError(&slot, {.code = 3}, false));
    EXPECT_EQ(slot->code, 3);
}

}  // namespace
}  // namespace pg
