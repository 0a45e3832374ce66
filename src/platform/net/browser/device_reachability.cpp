// The browser build's side of reachability: navigator.onLine, and the connection's type where the
// browser tells it (web_fetch.js beside this file).
#include "platform/net/reachability.h"

extern "C" int redline_network_state();

namespace redline::detail {

NetworkReachability DeviceReachability() {
    switch (redline_network_state()) {
        case 0:
            return NetworkReachability::NotReachable;
        case 1:
            return NetworkReachability::ReachableViaCarrierDataNetwork;
        default:
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
}

}  // namespace redline::detail
