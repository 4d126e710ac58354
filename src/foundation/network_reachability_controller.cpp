/*
 * Asks a probe for the status of a host, once on demand or repeatedly from a timer that posts a
 * notification when the answer differs from the last. An empty host is answered without the probe.
 */
#include "foundation/network_reachability_controller.h"

#include "platform/notification_center.h"

namespace pg {

VXNetworkReachabilityController::VXNetworkReachabilityController(QString host, Probe probe)
    : host_(std::move(host)), probe_(std::move(probe)) {
    timer_.callOnTimeout([this] {
        const NetworkStatus current = status();
        // The new status is stored before the post, so a lasting change is announced once.
        if (std::exchange(lastStatus_, current) != current)
            NotificationCenter::defaultCenter().post(kChangedNotification, {}, this);
    });
}

NetworkStatus VXNetworkReachabilityController::status() const {
    return host_.isEmpty() ? NetworkStatus::NotReachable : probe_(host_);
}

bool VXNetworkReachabilityController::startNotifier(std::chrono::milliseconds interval) {
    if (host_.isEmpty()) return false;
    // The present status is the starting point, so the first tick posts nothing unless something
    // has changed. Calling again restarts the timer with the new interval.
    lastStatus_ = status();
    timer_.start(interval);
    return true;
}

bool VXNetworkReachabilityController::checkWithHostName(const QString& host, const Probe& probe) {
    // The temporary controller lives for this one question, and its timer is not started.
    return VXNetworkReachabilityController(host, probe).status() != NetworkStatus::NotReachable;
}

bool VXNetworkReachabilityController::checkForInternetConnection(const Probe& probe) {
    return checkWithHostName(kInternetConnection, probe);
}

bool VXNetworkReachabilityController::checkForLocalWiFi(const Probe& probe) {
    return checkWithHostName(kLocalWiFi, probe);
}

}  // namespace pg
