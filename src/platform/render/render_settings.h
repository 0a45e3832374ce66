#pragma once
// The look of a scene's air: sky gradient, ambient light and fog. One per scene, on any object;
// a scene without one gets the defaults.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace redline {

class RenderSettings : public Component {
  public:
    Color skyColor{0.36f, 0.58f, 0.86f, 1};      // zenith
    Color horizonColor{0.78f, 0.86f, 0.94f, 1};  // where the sky meets the ground
    Color ambientLight{0.42f, 0.45f, 0.52f, 1};
    bool fog = true;
    Color fogColor{0.74f, 0.82f, 0.9f, 1};
    float fogDensity = 0.004f;  // per m, exponential squared falloff

    RenderSettings() = default;
    RenderSettings(const RenderSettings&) = default;

    // The active scene's settings (then the persistent scene's), or the defaults.
    [[nodiscard]] static const RenderSettings& Current();
};

}  // namespace redline
