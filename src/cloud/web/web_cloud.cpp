/*
 * Holds what the web backends share: a reachability check against the host of the session's token
 * URL, and small helpers that read JSON answers and report upload progress.
 */
#include "cloud/web/web_cloud.h"

#include "foundation/network_reachability_controller.h"
#include "foundation/strings.h"

namespace pg {

bool WebCloud::isReachable() const {
    return VXNetworkReachabilityController::checkWithHostName(QUrl(session_.client().tokenUrl).host());
}

namespace cloud {

std::optional<qint64> integerIn(const QJsonValue& value) {
    bool isNumber = false;
    // Going through QVariant lets both 42 and "42" give 42, while "abc" gives nothing.
    const qint64 number = value.toVariant().toLongLong(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

// Text that is missing or not an ISO date gives an invalid QDateTime, which the caller has to
// check.
QDateTime dateIn(const QJsonValue& value) {
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

void appendAll(QJsonArray& items, const QJsonValue& page) {
    for (const QJsonValue item : page.toArray()) items.append(item);
}

QJsonArray sortedByName(const QJsonArray& items) {
    std::vector<QJsonValue> values(items.begin(), items.end());
    // Stable, so items with equal names keep the order in which the service sent them.
    std::ranges::stable_sort(values, [](const QJsonValue& left, const QJsonValue& right) {
        return strings::unicodeCompare(left["name"].toString(), right["name"].toString()) < 0;
    });
    QJsonArray sorted;
    for (const QJsonValue& value : values) sorted.append(value);
    return sorted;
}

std::function<void(qint64)> uploadProgress(const CloudProgress& progress, const FilePart& part, qint64 fileSize) {
    // The offset is copied, so the callback does not depend on the part's lifetime. With an offset
    // of 50, 25 bytes sent and a file of 100, it reports 0.75.
    return [progress, before = part.offset, fileSize](qint64 sent) {
        progress(static_cast<double>(before + sent) / static_cast<double>(fileSize));
    };
}

}  // namespace cloud
}  // namespace pg
