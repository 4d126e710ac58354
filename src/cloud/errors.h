#pragma once

#include <QJsonDocument>
#include <QJsonObject>

#include "cloud/records.h"
#include "platform/qt_error.h"

// The failures that backends make themselves.
namespace pg::cloud {

// Stands for the name of the running operation, which is put in when the error is reported.
inline constexpr std::string_view kOperationDomain = "VXCloudOperation";

inline Failure error(int code, const QString& reason, std::source_location where = std::source_location::current()) {
    return failure(kOperationDomain, code, reason, where);
}

inline Failure error(int code, const QString& reason, const Error& cause,
                     std::source_location where = std::source_location::current()) {
    return fail(error(code, reason, where).value().caused_by(cause));
}

inline Failure timedOut() {
    return fail(kURLErrorDomain, kURLErrorTimedOut, "The request timed out.");
}

// The status with which a service refused a request; 0 for any other failure.
inline int httpStatus(const Error& failure) {
    return failure.domain == kHTTPStatusErrorDomain ? failure.code : 0;
}

// The most of a refusal's answer that becomes its reason, in characters.
inline constexpr qsizetype kLongestReason = 300;

// A refusal in a line or two: the service's own summary of it, or the beginning of its answer.
inline QString summaryOf(const QByteArray& answer) {
    const QJsonObject body = QJsonDocument::fromJson(answer).object();
    for (const QString& summary : {body["error_summary"].toString(), body["error"]["message"].toString(),
                                   body["error_description"].toString(), body["error"].toString()}) {
        if (!summary.isEmpty()) return summary.left(kLongestReason);
    }
    return QString::fromUtf8(answer.left(4 * kLongestReason)).left(kLongestReason).trimmed();
}

inline bool answerMentions(const Error& failure, std::string_view text) {
    return failure.data && failure.data->find(text) != std::string::npos;
}

}  // namespace pg::cloud
