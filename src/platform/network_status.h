#pragma once

#include <QString>

namespace pg {

enum class NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaCellular = 2 };

// Whether a packet for a host, given by name or address, could leave this machine, and by which kind of link; wired
// links count as Wi-Fi. "0.0.0.0" stands for the internet. An address is judged by the machine's own interfaces
// alone and answers at once; a name other than "localhost" is looked up first, which takes as long as the lookup,
// and is not reachable when it cannot be found.
NetworkStatus networkStatusOf(const QString& host);

}  // namespace pg
