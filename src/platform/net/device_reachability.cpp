// The desktop's side of reachability: the machine's network interfaces.
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string_view>

#include "platform/net/reachability.h"

namespace redline {
namespace {

// Names that modems, phone tethers and point-to-point links give their interfaces.
bool IsCarrier(std::string_view name) {
    for (std::string_view prefix : {"wwan", "ppp", "rmnet", "wwp"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

namespace detail {

// Returns the best kind found over all interfaces, with local area above carrier. If the list
// cannot be had, the answer is NotReachable and there is nothing to free.
NetworkReachability DeviceReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability best = NetworkReachability::NotReachable;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !i->ifa_name) continue;
        const unsigned flags = i->ifa_flags;
        // Up means switched on, running means the link works; both are needed. Loopback reaches
        // only this machine.
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        const int family = i->ifa_addr->sa_family;
        // Interfaces are also listed with link-level addresses, which do not show that they have
        // an IP address.
        if (family != AF_INET && family != AF_INET6) continue;
        if (IsCarrier(i->ifa_name)) {
            // Never lowers a local area result, so ppp0 before or after eth0 gives the same
            // answer.
            if (best == NetworkReachability::NotReachable)
                best = NetworkReachability::ReachableViaCarrierDataNetwork;
        } else {
            best = NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    freeifaddrs(list);
    return best;
}

}  // namespace detail
}  // namespace redline
