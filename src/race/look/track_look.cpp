#include "race/look/track_look.h"

#include <algorithm>
#include <string>

#include "platform/engine/transform.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace redline {

void TrackLook::ApplyTo(RenderSettings& air, Light& sun) const {
    struct Air {
        Color sky, horizon, ambient, fog;
        float density;
        Color sun;
        float intensity, pitch, yaw;  // degrees
    };
    static const Air table[] = {
        // morning: low warm sun from the left, light haze
        {{0.42f, 0.62f, 0.9f, 1},
         {0.98f, 0.82f, 0.66f, 1},
         {0.5f, 0.48f, 0.5f, 1},
         {0.9f, 0.82f, 0.74f, 1},
         0.0045f,
         {1, 0.86f, 0.7f, 1},
         1.05f,
         18,
         70},
        // afternoon: high white sun, clear air
        {{0.22f, 0.46f, 0.88f, 1},
         {0.72f, 0.84f, 0.96f, 1},
         {0.5f, 0.53f, 0.6f, 1},
         {0.74f, 0.83f, 0.93f, 1},
         0.0028f,
         {1, 0.97f, 0.92f, 1},
         1.2f,
         52,
         35},
        // evening: sunset behind the finish
        {{0.2f, 0.22f, 0.45f, 1},
         {1.0f, 0.52f, 0.28f, 1},
         {0.36f, 0.3f, 0.36f, 1},
         {0.62f, 0.42f, 0.36f, 1},
         0.005f,
         {1, 0.55f, 0.3f, 1},
         0.8f,
         8,
         190},
        // night: moonlight and street lamps
        {{0.015f, 0.02f, 0.06f, 1},
         {0.06f, 0.08f, 0.16f, 1},
         {0.13f, 0.14f, 0.2f, 1},
         {0.04f, 0.05f, 0.09f, 1},
         0.0065f,
         {0.5f, 0.6f, 0.9f, 1},
         0.28f,
         40,
         120},
    };
    const Air& a = table[static_cast<int>(time)];
    air.skyColor = a.sky;
    air.horizonColor = a.horizon;
    air.ambientLight = a.ambient;
    air.fog = true;
    air.fogColor = a.fog;
    air.fogDensity = a.density;
    sun.type = LightType::Directional;
    sun.color = a.sun;
    sun.intensity = a.intensity;
    sun.halo = false;
    sun.transform().SetRotation(Quaternion::Euler(a.pitch, a.yaw, 0));
}

TrackLook TrackLook::FromSceneName(std::string_view name) {
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    TrackLook look;
    if (n.find("forest") != std::string::npos) look.setting = TrackSetting::Forest;
    if (n.find("dock") != std::string::npos) look.setting = TrackSetting::Dock;
    if (n.find("indust") != std::string::npos) look.setting = TrackSetting::Industrial;
    if (n.find("morning") != std::string::npos) look.time = TimeOfDay::Morning;
    if (n.find("evening") != std::string::npos) look.time = TimeOfDay::Evening;
    if (n.find("night") != std::string::npos) look.time = TimeOfDay::Night;
    return look;
}

}  // namespace redline
