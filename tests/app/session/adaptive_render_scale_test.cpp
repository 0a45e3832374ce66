// The scene's render scale against devices made of numbers: a frame's period and work follow the
// pixels drawn the way a fill-bound GPU's do, and the scale must find the budget and keep it.

#include "app/session/adaptive_render_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "param_names.h"

using namespace redline;

namespace {

constexpr double kBudget = 1000.0 / 60;

// A device: its frame in ms at a scene scale, and whether a display holds it to 60 Hz.
struct Device {
    std::string name;
    double fixedMs;   // ms of a frame whatever the scale (the game's update, the interface)
    double pixelsMs;  // ms for the scene at full scale, going with the pixels drawn
    bool vsync;
    bool canHold;        // some scale holds 60 frames a second
    float settlesAbove;  // the scale it may settle at, at least
    float settlesBelow;  // and at most
};

struct Outcome {
    int lateFrames = 0;  // after the first five seconds
    int changes = 0;
    float scale = 1;
};

Outcome Play(AdaptiveRenderScale& adaptive, const Device& d, int frames, int from = 0) {
    Outcome run;
    for (int i = 0; i < frames; ++i) {
        const double s = adaptive.scale();
        const double work = d.fixedMs + d.pixelsMs * s * s;
        // With vsync a frame takes whole display periods; without, just its work.
        const double period = d.vsync ? std::ceil(work / kBudget - 1e-9) * kBudget : std::max(work, 1.0);
        adaptive.Add(d.vsync ? d.fixedMs : work, period);
        if (from + i > 300 && period > kBudget * 1.2) ++run.lateFrames;
    }
    run.changes = adaptive.changes();
    run.scale = adaptive.scale();
    return run;
}

class AdaptiveRenderScaleDevices : public ::testing::TestWithParam<Device> {};

TEST_P(AdaptiveRenderScaleDevices, FindsTheBudgetAndStaysThere) {
    const Device& d = GetParam();
    AdaptiveRenderScale adaptive;
    const Outcome run = Play(adaptive, d, 60 * 60);  // a minute
    EXPECT_GE(run.scale, d.settlesAbove);
    EXPECT_LE(run.scale, d.settlesBelow);
    // A probe upwards that proves too slow costs a window now and then, never a run of them.
    if (d.canHold) {
        EXPECT_LT(run.lateFrames, 60 * 60 / 20) << "late frames in the last 55 s";
    }
    EXPECT_LT(run.changes, 12) << "it keeps changing";
}

void PrintTo(const Device& d, std::ostream* os) {
    *os << d.name;
}

INSTANTIATE_TEST_SUITE_P(Devices, AdaptiveRenderScaleDevices,
                         ::testing::Values(
                             // Fast enough at full scale: nothing changes.
                             Device{"FastDesktop", 3, 6, false, true, 1.0f, 1.0f},
                             Device{"FastPhoneWithVsync", 2, 9, true, true, 1.0f, 1.0f},
                             // Fill-bound: 30 ms at full scale; 60 fps needs about 0.6 of the window's width.
                             Device{"FillBoundPhone", 4, 26, true, true, 0.5f, 0.7f},
                             Device{"FillBoundNoVsync", 4, 26, false, true, 0.5f, 0.75f},
                             // Slow whatever the scale: the scene goes to the lowest scale, no lower.
                             Device{"SlowEverywhere", 40, 20, false, false, 0.5f, 0.5f}),
                         redline::testing::PrintedName());

TEST(AdaptiveRenderScale, OneLongFrameChangesNothing) {
    AdaptiveRenderScale adaptive;
    for (int i = 0; i < 600; ++i) adaptive.Add(4, i == 200 ? 900 : kBudget);  // a scene loading
    EXPECT_EQ(adaptive.scale(), 1.0f);
    EXPECT_EQ(adaptive.changes(), 0);
}

TEST(AdaptiveRenderScale, ClimbsBackWhenTheDeviceFreesUpButNotPastTheTop) {
    AdaptiveRenderScale adaptive;
    const Device busy{"Busy", 4, 40, false, true, 0, 1}, freed{"Freed", 3, 6, false, true, 0, 1};
    Play(adaptive, busy, 600);
    const float low = adaptive.scale();
    ASSERT_LT(low, 0.75f);
    // Once the scale found too slow is forgotten (ten seconds), it comes back step by step.
    Play(adaptive, freed, 60 * 40, 600);
    EXPECT_EQ(adaptive.scale(), 1.0f);
    Play(adaptive, freed, 600, 600);
    EXPECT_EQ(adaptive.scale(), 1.0f);
}

TEST(AdaptiveRenderScale, AVsyncedDisplayWithRoomStaysSharp) {
    // The period is the display's whatever the work; the work says there is room.
    AdaptiveRenderScale adaptive;
    for (int i = 0; i < 3600; ++i) adaptive.Add(5, kBudget);
    EXPECT_EQ(adaptive.scale(), 1.0f);
    EXPECT_EQ(adaptive.changes(), 0);
}

}  // namespace
