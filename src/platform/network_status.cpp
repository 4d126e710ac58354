/*
 * Judges reachability by the state of this machine's network links and sends nothing to the host
 * itself. A name is resolved first, blocking the caller, and its addresses then pass the same
 * check as a literal one.
 */
#include "platform/network_status.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <algorithm>

namespace pg {
namespace {

// Linux gives mobile broadband links names that begin with "ww", such as wwan0.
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

NetworkStatus statusOfAddress(const QHostAddress& target) {
    if (target.isLoopback()) return NetworkStatus::ReachableViaWiFi;
    NetworkStatus status = NetworkStatus::NotReachable;
    for (const QNetworkInterface& link : QNetworkInterface::allInterfaces()) {
        if (!carries(link, target)) continue;
        if (!isCellular(link)) return NetworkStatus::ReachableViaWiFi;
        // The search goes on, because a later link that is not cellular takes precedence.
        status = NetworkStatus::ReachableViaCellular;
    }
    return status;
}

}  // namespace

NetworkStatus networkStatusOf(const QString& host) {
    if (host == "localhost") return NetworkStatus::ReachableViaWiFi;
    const QHostAddress address(host);
    if (!address.isNull()) return statusOfAddress(address);
    // A name must be found first: links that are up say nothing when no name server answers.
    const QHostInfo found = QHostInfo::fromName(host);
    if (found.error() != QHostInfo::NoError) return NetworkStatus::NotReachable;
    for (const QHostAddress& target : found.addresses())
        if (const NetworkStatus status = statusOfAddress(target); status != NetworkStatus::NotReachable) return status;
    return NetworkStatus::NotReachable;
}

}  // namespace pg
