/*
 * Turns a forecast of the needle's climb into lit lamps and a beep. FixedUpdate feeds the forecast
 * once per physics step, and Update asks it every frame how long the needle still needs, then
 * passes the result to Light. `go` holds the last frame's state until Light replaces it, which is
 * how the beep sounds once per cue.
 */
#include "race_flow/shift_light.h"

#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/set_shown.h"
#include "platform/engine/time.h"
#include "race/bike_control.h"
#include "race/drivetrain_rules.h"
#include "race_flow/shift_light_prefs.h"

namespace redline {

int ShiftLight::LampsLit(std::optional<float> seconds, float lead, int lamps) {
    if (!seconds) return 0;
    // With a lead of 0.2 s and three lamps the limits are 0.65, 0.5 and 0.35 s, so a forecast of
    // 0.4 s lights two.
    int lit = 0;
    // Lamp k (from 0) lights (lamps - k) steps before the "now" moment.
    for (int k = 0; k < lamps; ++k)
        if (*seconds <= lead + static_cast<float>(lamps - k) * kLampStep) ++lit;
    return lit;
}

void ShiftLight::Start() {
    leadSeconds = static_cast<float>(ShiftLightPrefs::LeadMs()) / 1000.0f;
    beep = ShiftLightPrefs::Beep();
    Light(0, false);
}

bool ShiftLight::InShiftingGear() const {
    const BikeControl* b = bike.get();
    // Leaves out gears below 1 and the last entry of the table, which has no gear above it. True
    // also means the bike exists, and the callers use it without another test.
    return b && b->currentGear >= 1 && b->currentGear < static_cast<int>(b->bikeSetting.gears.size()) - 1;
}

void ShiftLight::FixedUpdate() {
    if (!InShiftingGear()) {
        // Starts afresh, so samples from before the gap do not enter the next forecast.
        forecast_.Reset();
        return;
    }
    // The step's physics has not run yet: the engine speed is the last step's.
    forecast_.Sample(Time::time() - Time::fixedDeltaTime(), bike->motorRPM);
}

void ShiftLight::Update() {
    secondsToMark.reset();
    if (InShiftingGear()) {
        if (std::optional<float> ahead = forecast_.SecondsTo(bike->bikeSetting.shiftUpRPM)) {
            // The forecast was made at the latest step; this frame is a little later.
            const float since = Time::time() - forecast_.latestSeconds().value_or(Time::time());
            // A forecast of 0.40 s made 0.01 s ago leaves 0.39 s; a mark already reached counts as
            // 0.
            secondsToMark = *ahead > 0 ? *ahead - since : 0.0f;
        }
    }
    // Once the needle is more than `kShiftGoodRPM` past the shift point the "now" lamp goes out,
    // though the row stays lit while the forecast gives 0.
    const bool pastGood =
        InShiftingGear() && bike->motorRPM > bike->bikeSetting.shiftUpRPM + drivetrain::kShiftGoodRPM;
    const int lamps = static_cast<int>(ShiftLamps.size());
    const bool now = secondsToMark && *secondsToMark <= leadSeconds && !pastGood;
    // Must run before Light, which overwrites `go`.
    if (now && !go && beep && beepSource && beepClip) beepSource->PlayOneShot(beepClip);
    Light(now ? lamps : LampsLit(secondsToMark, leadSeconds, lamps), now);
}

void ShiftLight::Light(int lamps, bool now) {
    litLamps = lamps;
    go = now;
    for (int k = 0; k < static_cast<int>(ShiftLamps.size()); ++k) SetShown(ShiftLamps[k], k < lamps);
    SetShown(ShiftLampGo, now);
}

void ShiftLight::Describe(nlohmann::json& f) const {
    f["leadSeconds"] = leadSeconds;
    f["beep"] = beep;
    f["secondsToMark"] = secondsToMark ? nlohmann::json(*secondsToMark) : nlohmann::json();
    f["litLamps"] = litLamps;
    f["go"] = go;
}

}  // namespace redline
