/*
 * Answers from the sandbox setting when it holds a known value, and asks the device otherwise.
 */
#include "platform/net/reachability.h"

#include "platform/device/sandbox.h"
#include "platform/engine/log.h"

namespace redline {

NetworkReachability Reachability::Current() {
    const std::string forced = Sandbox::Get("network.reachable");
    if (forced == "false" || forced == "0") return NetworkReachability::NotReachable;
    if (forced == "true" || forced == "1") return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (forced == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    // An unset value goes to the device silently; an unknown one is logged first, then ignored.
    if (!forced.empty())
        Log::Error("sandbox \"network.reachable\" must be true, false or carrier, not \"" + forced + "\"");
    return detail::DeviceReachability();
}

}  // namespace redline
