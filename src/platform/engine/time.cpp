/*
 * Narrows the engine clock's doubles to the floats components read, choosing fixed-step values
 * while a step runs, and checks the two settings that can be written.
 */
#include "platform/engine/time.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace redline {
namespace {
Clock& C() {
    return Engine::current().clock();
}
}  // namespace

float Time::time() {
    return float(C().inFixedStep ? C().fixedTime : C().time);
}
float Time::deltaTime() {
    return float(C().inFixedStep ? C().fixedDeltaTime : C().deltaTime);
}
float Time::fixedDeltaTime() {
    return float(C().fixedDeltaTime);
}
float Time::timeScale() {
    return float(C().timeScale);
}
void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, is caught along with
    // negative values.
    if (!(scale >= 0)) {
        Log::Error("time scale " + std::to_string(scale) + " is not allowed; using 0");
        scale = 0;
    }
    C().timeScale = scale;
}
float Time::timeSinceLevelLoad() {
    // Multiplied in double and narrowed last: 150 steps of 0.02 s give 3 s.
    return float(static_cast<double>(stepsSinceLevelLoad()) * C().fixedDeltaTime);
}
std::uint64_t Time::stepsSinceLevelLoad() {
    return C().fixedSteps - C().levelLoadStep;
}
float Time::unscaledTime() {
    return float(C().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return float(C().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    return float(C().realtimeSinceStartup);
}
std::uint64_t Time::frameCount() {
    return C().frameCount;
}
float Time::maximumDeltaTime() {
    return float(C().maximumDeltaTime);
}
void Time::SetMaximumDeltaTime(float seconds) {
    // Zero, a negative value or NaN leaves the old cap in place.
    C().maximumDeltaTime = seconds > 0 ? seconds : C().maximumDeltaTime;
}

}  // namespace redline
