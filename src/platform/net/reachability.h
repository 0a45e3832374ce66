#pragma once
// Whether the internet can be reached, as the device reports it: through a carrier data network,
// through a local area network, or not at all. It reports the state of the network interfaces, not
// a working connection. The sandbox setting "network.reachable" (false, true, carrier; `--offline`
// sets false) overrides what the machine reports.

namespace redline {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Reachability {
  public:
    Reachability() = delete;
    [[nodiscard]] static NetworkReachability Current();
};

}  // namespace redline
