#include "platform/network_status.h"

#include <QNetworkInterface>
#include <algorithm>

namespace pg {
namespace {

bool isCellular(const QNetworkInterface& link) {
    return link.type() == QNetworkInterface::Ppp || link.name().startsWith("ww");
}

bool carries(const QNetworkInterface& link, const QHostAddress& target) {
    if (!link.flags().testFlag(QNetworkInterface::IsRunning) || link.flags().testFlag(QNetworkInterface::IsLoopBack))
        return false;
    if (target.isLinkLocal()) return !isCellular(link) && !link.addressEntries().isEmpty();
    return std::ranges::any_of(link.addressEntries(),
                               [](const QNetworkAddressEntry& entry) { return entry.ip().isGlobal(); });
}

}  // namespace

NetworkStatus networkStatusOf(const QString& host) {
    const QHostAddress target(host);
    if (target.isLoopback() || host == "localhost") return NetworkStatus::ReachableViaWiFi;
    NetworkStatus status = NetworkStatus::NotReachable;
    for (const QNetworkInterface& link : QNetworkInterface::allInterfaces()) {
        if (!carries(link, target)) continue;
        if (!isCellular(link)) return NetworkStatus::ReachableViaWiFi;
        status = NetworkStatus::ReachableViaCellular;
    }
    return status;
}

}  // namespace pg
