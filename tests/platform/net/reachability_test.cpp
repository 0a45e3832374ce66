/*
 * Sets the sandbox's network value to each accepted word in turn and checks that the reported
 * reachability follows it at once.
 */
#include "platform/net/reachability.h"

#include <gtest/gtest.h>

#include "platform/device/sandbox.h"

namespace redline {
namespace {

TEST(Reachability, TheSandboxOverridesTheMachine) {
    struct Case {
        const char* setting;
        NetworkReachability expected;
    };
    for (Case c : {Case{"false", NetworkReachability::NotReachable},
                   Case{"true", NetworkReachability::ReachableViaLocalAreaNetwork},
                   Case{"carrier", NetworkReachability::ReachableViaCarrierDataNetwork}}) {
        Sandbox::Set("network.reachable", c.setting);
        EXPECT_EQ(Reachability::Current(), c.expected) << c.setting;
    }
    // Sandbox settings outlive the loop, so they are cleared to keep "carrier" out of later tests.
    Sandbox::Clear();
}

}  // namespace
}  // namespace redline
