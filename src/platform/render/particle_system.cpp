/*
 * Simulates particles that live in world space: each step ages and moves the existing ones, drops
 * the expired, then emits new ones. Stop ends emission but lets living particles finish, while
 * Clear removes them without stopping. Emit works whether or not the system is playing.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace redline {

void ParticleSystem::Awake() {
    rng_ = instanceId() * 0x9E3779B97F4A7C15ull + 1;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitDebt_ = 0;
}

void ParticleSystem::Clear() {
    particles_.clear();
    emitDebt_ = 0;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

float ParticleSystem::NextRandom() {
    // This xorshift generator would stay at zero forever, so a zero state is reseeded.
    if (rng_ == 0) rng_ = instanceId() * 0x9E3779B97F4A7C15ull + 1;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // The top 24 bits fit a float exactly, giving 0 up to but not including 1.
    return static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::SpawnOne() {
    // At the cap, new particles are dropped and not made up later.
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
    auto spread = [&](float base, float share) { return base * (1 + share * (NextRandom() * 2 - 1)); };
    // Direction: uniform in a cone about forward.
    float cosMax = std::cos(Mathf::Clamp(coneAngle, 0, 180) * Mathf::Deg2Rad);
    // Even steps in the cosine cover the cone's surface evenly; even steps in the angle would
    // crowd its centre.
    float cz = 1 - NextRandom() * (1 - cosMax);
    float sz = std::sqrt(std::max(0.0f, 1 - cz * cz));
    float phi = NextRandom() * 2 * Mathf::PI;
    Vector3 local(sz * std::cos(phi), sz * std::sin(phi), cz);
    Vector3 jitter(NextRandom() * 2 - 1, NextRandom() * 2 - 1, NextRandom() * 2 - 1);
    Particle p;
    p.position = transform().position() + jitter * shapeRadius;
    p.velocity =
        transform().rotation() * local * spread(startSpeed, speedSpread) + emitterVelocity_ * inheritVelocity;
    p.color = startColor;
    p.size = std::max(0.0f, spread(startSize, sizeSpread));
    p.age = 0;
    p.lifetime = std::max(0.01f, spread(startLifetime, lifetimeSpread));
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Vector3 here = transform().position();
    // The first step has no earlier position, so the emitter counts as still.
    emitterVelocity_ = moved_ ? (here - lastPosition_) / dt : Vector3();
    lastPosition_ = here;
    moved_ = true;
    Vector3 gravity(0, -9.81f * gravityModifier, 0);
    // Damping 4 over 0.5 s would give -1 and reverse the motion; the floor stops it instead.
    float keep = std::max(0.0f, 1 - damping * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    // Removal comes before emission to free room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && enableEmission && emissionRate > 0) {
        emitDebt_ += emissionRate * dt;
        int n = static_cast<int>(emitDebt_);
        // The fraction carries over: rate 20 at 0.125 s owes 2.5, so steps emit 2, then 3.
        emitDebt_ -= n;
        Emit(n);
    } else {
        emitDebt_ = 0;
    }
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
}

}  // namespace redline
