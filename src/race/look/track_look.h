#pragma once
// The setting and time of day of a track, and what they do to the sky, fog, ambient and sun.

#include <string_view>

#include "platform/engine/math.h"

namespace redline {

class RenderSettings;
class Light;

enum class TrackSetting { City, Forest, Dock, Industrial };
enum class TimeOfDay { Morning, Afternoon, Evening, Night };

struct TrackLook {
    TrackSetting setting = TrackSetting::City;
    TimeOfDay time = TimeOfDay::Afternoon;

    // Sky, air and sun for this time of day; the sun is a directional light.
    void ApplyTo(RenderSettings& air, Light& sun) const;
    [[nodiscard]] bool streetLightsOn() const {
        return time == TimeOfDay::Evening || time == TimeOfDay::Night;
    }
    // From a scene name such as "City_Night" or "Industrail_Evening" (case-insensitive parts).
    [[nodiscard]] static TrackLook FromSceneName(std::string_view name);
};

}  // namespace redline
