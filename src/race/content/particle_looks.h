#pragma once
// The particle effects a bike can choose by name in content/bikes.json: tyre smoke or dust for the
// wheel emitter template, and the colour of the nitro flame.

#include <string_view>
#include <vector>

namespace redline {

class ParticleSystem;

class ParticleLooks {
  public:
    ParticleLooks() = delete;

    [[nodiscard]] static const std::vector<std::string_view>& WheelEffects();
    [[nodiscard]] static const std::vector<std::string_view>& ExhaustEffects();
    [[nodiscard]] static bool IsWheelEffect(std::string_view name);
    [[nodiscard]] static bool IsExhaustEffect(std::string_view name);

    // Sets the emitter's look; an unknown name leaves it as it is.
    static void ApplyWheel(std::string_view name, ParticleSystem& emitter);
    static void ApplyExhaust(std::string_view name, ParticleSystem& emitter);
};

}  // namespace redline
