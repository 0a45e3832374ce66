#pragma once
// A CPU particle emitter, simulated here in world space so that headless runs and tests see the
// same particles the window draws. Particles leave from the object's position in a cone around
// its forward axis, fly, fall with gravity, grow and fade over their lifetime.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/material.h"

namespace redline {

struct Particle {
    Vector3 position;
    Vector3 velocity;  // m/s
    Color color;
    float size;      // m
    float age;       // s
    float lifetime;  // s
};

class ParticleSystem : public Component {
  public:
    // Emission.
    bool enableEmission = true;  // emitting while playing
    float emissionRate = 20;     // particles per second
    bool playOnAwake = true;
    int maxParticles = 400;
    // Start values of each particle; the *Spread fields add a random share of ±spread.
    Color startColor = Color::white();
    float startSize = 0.3f;       // m
    float startSpeed = 2;         // m/s
    float startLifetime = 1;      // s
    float sizeSpread = 0.3f;      // share of startSize
    float speedSpread = 0.3f;     // share of startSpeed
    float lifetimeSpread = 0.2f;  // share of startLifetime
    // Shape and motion.
    float coneAngle = 20;       // degrees from forward
    float shapeRadius = 0.05f;  // m, spawn sphere
    float gravityModifier = 0;  // times 9.81 m/s² downwards
    float damping = 0;          // share of speed lost per second
    // Share of the emitter's own velocity a particle starts with: 1 keeps a flame on a moving
    // exhaust instead of leaving it behind as a trail.
    float inheritVelocity = 0;
    // Over the lifetime: size grows to endSize × start size, alpha fades to endAlpha × start alpha.
    float endSize = 2;
    float endAlpha = 0;
    BlendMode blend = BlendMode::Alpha;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;

    void Play();
    // Stops emitting; live particles run out their lifetime.
    void Stop();
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
    [[nodiscard]] std::size_t particleCount() const { return particles_.size(); }
    // Advances the simulation by `dt` s (LateUpdate does it with the frame's game time).
    void Simulate(float dt);

    void Awake() override;
    void LateUpdate() override;

  private:
    float NextRandom();  // 0..1, the emitter's own stream so effects never shift game draws
    void SpawnOne();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitDebt_ = 0;
    std::uint64_t rng_ = 0;
    Vector3 emitterVelocity_;  // m/s, over the last simulated step
    Vector3 lastPosition_;
    bool moved_ = false;  // lastPosition_ holds a position
};

}  // namespace redline
