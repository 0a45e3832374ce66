#pragma once
// The setting and time of day of a track, and what they look like: the sky, fog, ambient and sun
// of the time of day and the colour of the land beyond the strip of the setting.

#include "platform/engine/math.h"

namespace redline {

class RenderSettings;
class Light;

// The kinds of generated scenery; a new kind needs its own chunk builder in the strip model.
enum class TrackSetting { City, Forest, Dock, Industrial };
enum class TimeOfDay { Morning, Afternoon, Evening, Night };

// Sky, air and sun at one time of day; the sun is a directional light.
struct SkyLook {
    Color sky, horizon, ambient, fog;
    float fogDensity = 0;  // 1/m
    Color sun;
    float sunIntensity = 1;
    float sunPitch = 45;  // degrees above the horizon
    float sunYaw = 0;     // degrees
};

struct TrackLook {
    TrackSetting setting = TrackSetting::City;
    TimeOfDay time = TimeOfDay::Afternoon;
    SkyLook sky;   // of `time`
    Color ground;  // of `setting`

    void ApplyTo(RenderSettings& air, Light& sun) const;
    [[nodiscard]] bool streetLightsOn() const {
        return time == TimeOfDay::Evening || time == TimeOfDay::Night;
    }
};

}  // namespace redline
