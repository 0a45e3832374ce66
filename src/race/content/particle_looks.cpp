#include "race/content/particle_looks.h"

#include <algorithm>

#include "platform/render/particle_system.h"

namespace redline {
namespace {

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::vector<std::string_view>& ParticleLooks::WheelEffects() {
    static const std::vector<std::string_view> names{"TyreSmoke", "Dust"};
    return names;
}

const std::vector<std::string_view>& ParticleLooks::ExhaustEffects() {
    static const std::vector<std::string_view> names{"NitroBlue", "NitroOrange", "NitroGreen"};
    return names;
}

bool ParticleLooks::IsWheelEffect(std::string_view name) {
    return Contains(WheelEffects(), name);
}
bool ParticleLooks::IsExhaustEffect(std::string_view name) {
    return Contains(ExhaustEffects(), name);
}

void ParticleLooks::ApplyWheel(std::string_view name, ParticleSystem& p) {
    if (!IsWheelEffect(name)) return;
    // The wheel effects switch emission; the template only sets how it looks.
    p.enableEmission = false;
    p.emissionRate = 60;
    p.coneAngle = 30;
    p.damping = 1.5f;
    if (name == "TyreSmoke") {
        p.startColor = {0.78f, 0.78f, 0.78f, 0.55f};
        p.startSize = 0.35f;
        p.startSpeed = 2.5f;
        p.startLifetime = 1.2f;
        p.endSize = 4;
        p.gravityModifier = -0.05f;
    } else {
        p.startColor = {0.55f, 0.45f, 0.32f, 0.6f};
        p.startSize = 0.25f;
        p.startSpeed = 3.5f;
        p.startLifetime = 0.8f;
        p.endSize = 3;
        p.gravityModifier = 0.3f;
    }
}

void ParticleLooks::ApplyExhaust(std::string_view name, ParticleSystem& p) {
    if (!IsExhaustEffect(name)) return;
    // Nitro drives the emission rate from 0 to 50; the flame rides with the exhaust, a short bright
    // tongue that swells as it leaves, big enough to read from the chase camera.
    p.emissionRate = 0;
    p.startSize = 0.22f;
    p.startSpeed = 4.5f;
    p.startLifetime = 0.14f;
    p.coneAngle = 6;
    p.endSize = 2.2f;
    p.endAlpha = 0.1f;
    p.inheritVelocity = 1;
    p.blend = BlendMode::Additive;
    if (name == "NitroBlue")
        p.startColor = {0.35f, 0.55f, 1, 0.9f};
    else if (name == "NitroOrange")
        p.startColor = {1, 0.55f, 0.15f, 0.9f};
    else
        p.startColor = {0.35f, 1, 0.45f, 0.9f};
}

}  // namespace redline
