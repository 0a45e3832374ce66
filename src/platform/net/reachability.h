#pragma once
// Whether the internet can be reached, as the device reports it: through a carrier data network,
// through a local area network, or not at all. It reports the state of the network interfaces (in a
// browser, navigator.onLine and the connection's type), not a working connection. The sandbox setting
// "network.reachable" (false, true, carrier; `--offline` sets false) overrides what the machine reports.

namespace redline {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

namespace detail {
// What the device reports, without the sandbox: its network interfaces on the desktop
// (device_reachability.cpp), the browser's online state in the browser build.
[[nodiscard]] NetworkReachability DeviceReachability();
}  // namespace detail

class Reachability {
  public:
    Reachability() = delete;
    [[nodiscard]] static NetworkReachability Current();
};

}  // namespace redline
