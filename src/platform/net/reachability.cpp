#include "platform/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string_view>

#include "platform/device/sandbox.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

// Names that modems, phone tethers and point-to-point links give their interfaces.
bool IsCarrier(std::string_view name) {
    for (std::string_view prefix : {"wwan", "ppp", "rmnet", "wwp"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

NetworkReachability FromInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability best = NetworkReachability::NotReachable;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || !i->ifa_name) continue;
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if (IsCarrier(i->ifa_name)) {
            if (best == NetworkReachability::NotReachable)
                best = NetworkReachability::ReachableViaCarrierDataNetwork;
        } else {
            best = NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    freeifaddrs(list);
    return best;
}

}  // namespace

NetworkReachability Reachability::Current() {
    const std::string forced = Sandbox::Get("network.reachable");
    if (forced == "false" || forced == "0") return NetworkReachability::NotReachable;
    if (forced == "true" || forced == "1") return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (forced == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (!forced.empty())
        Log::Error("sandbox \"network.reachable\" must be true, false or carrier, not \"" + forced + "\"");
    return FromInterfaces();
}

}  // namespace redline
