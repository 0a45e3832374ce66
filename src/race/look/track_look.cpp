/*
 * Copies one time of day's sky, fog and ambient values into the render settings and sets up the
 * given light as its sun. The ground colour is not applied here.
 */
#include "race/look/track_look.h"

#include "platform/engine/transform.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace redline {

void TrackLook::ApplyTo(RenderSettings& air, Light& sun) const {
    air.skyColor = sky.sky;
    air.horizonColor = sky.horizon;
    air.ambientLight = sky.ambient;
    air.fog = true;
    air.fogColor = sky.fog;
    air.fogDensity = sky.fogDensity;
    sun.type = LightType::Directional;
    sun.color = sky.sun;
    sun.intensity = sky.sunIntensity;
    sun.halo = false;
    // Only the direction matters for a directional light, so its position is left alone.
    sun.transform().SetRotation(Quaternion::Euler(sky.sunPitch, sky.sunYaw, 0));
}

}  // namespace redline
