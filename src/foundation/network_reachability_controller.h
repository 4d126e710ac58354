#pragma once

#include <QTimer>
#include <functional>

#include "platform/network_status.h"

namespace pg {

// Tells whether a host can be reached now, and can watch it. The answer comes from a probe, which is the system's
// unless another is given. The checks are quick, and any thread may make them.
class VXNetworkReachabilityController {
public:
    using Probe = std::function<NetworkStatus(const QString& host)>;

    // Posted on the default centre, with the controller as its sender.
    static constexpr char kChangedNotification[] = "VXNetworkReachabilityControllerChangedNotification";

    // The targets that are no single host.
    static constexpr char kInternetConnection[] = "0.0.0.0";
    static constexpr char kLocalWiFi[] = "169.254.0.0";

    // `host` is a name or an address; an empty one is never reachable.
    explicit VXNetworkReachabilityController(QString host = kInternetConnection, Probe probe = networkStatusOf);

    NetworkStatus status() const;

    // Watches from the event loop of the thread that made the controller; false without a host.
    bool startNotifier(std::chrono::milliseconds interval = std::chrono::seconds(2));

    static bool checkWithHostName(const QString& host, const Probe& probe = networkStatusOf);
    static bool checkForInternetConnection(const Probe& probe = networkStatusOf);
    static bool checkForLocalWiFi(const Probe& probe = networkStatusOf);

private:
    QString host_;
    Probe probe_;
    NetworkStatus lastStatus_ = NetworkStatus::NotReachable;
    QTimer timer_;
};

}  // namespace pg
