#pragma once

#include <QString>

namespace pg {

enum class NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaCellular = 2 };

// Whether a packet for a host, given by name or address, could leave this machine, and by which kind of link; wired
// links count as Wi-Fi. "0.0.0.0" and every name but "localhost" stand for the internet.
// It looks only at the machine's own interfaces, so it answers at once and sends nothing.
NetworkStatus networkStatusOf(const QString& host);

}  // namespace pg
