/*
 * Drives particle emitters through an Engine and checks how many particles live, where they go and
 * when they stand still. Emitters play from the start without a call, and time reaches them only
 * through Advance or Frame, while Emit, Stop and Clear act at once. Expected counts come from rate
 * times time, provided no particle has reached its lifetime.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace redline;

namespace {

// Needs a living Engine in the calling test. With no spread in the lifetime, all particles of an
// emitter live equally long, so a test can tell when they are gone.
ParticleSystem& MakeEmitter(float rate, float lifetime) {
    auto& ps = GameObject::Create("WheelParticle").AddComponent<ParticleSystem>();
    ps.emissionRate = rate;
    ps.startLifetime = lifetime;
    ps.lifetimeSpread = 0;
    return ps;
}

TEST(ParticleSystem, EmitsAtItsRateWhilePlayingAndEmissionIsOn) {
    Engine e;
    auto& ps = MakeEmitter(50, 10);
    e.Advance(1);
    EXPECT_TRUE(ps.isPlaying());
    // 50 per second for one second gives 50, and none has died. The tolerance of 2 allows for
    // emission being counted frame by frame.
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 50, 2);

    ps.enableEmission = false;
    std::size_t before = ps.particleCount();
    e.Advance(1);
    EXPECT_EQ(ps.particleCount(), before) << "emission off adds nothing; the lifetime is 10 s";
    ps.enableEmission = true;
    e.Advance(0.5);
    EXPECT_NEAR(static_cast<double>(ps.particleCount() - before), 25, 2);
}

TEST(ParticleSystem, StoppedEmittersLetTheirParticlesRunOutAndEmitStillWorks) {
    Engine e;
    auto& ps = MakeEmitter(100, 0.5f);
    e.Advance(0.4);
    // About 40 are expected after 0.4 s, all still alive. Without this check the later count of
    // zero could pass with an emitter that never worked.
    ASSERT_GT(ps.particleCount(), 30u);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    // Longer than the lifetime of 0.5 s, so even the youngest particle runs out.
    e.Advance(0.6);
    EXPECT_EQ(ps.particleCount(), 0u);
    ps.Emit(7);
    EXPECT_EQ(ps.particleCount(), 7u);
    e.Advance(0.2);
    EXPECT_EQ(ps.particleCount(), 7u) << "stopped: no new particles";
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum) {
    Engine e;
    auto& ps = MakeEmitter(1000, 5);
    ps.maxParticles = 64;
    // Without the limit there would be about 1000 by now, as none dies within its 5 s. Once full,
    // Emit adds nothing and raises no error.
    e.Advance(1);
    EXPECT_EQ(ps.particleCount(), 64u);
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 64u);
}

TEST(ParticleSystem, ParticlesLeaveAlongForwardTakeTheStartValuesAndFall) {
    Engine e;
    // A rate of zero leaves only the particles made by Emit, so each one has the start values set
    // below.
    auto& ps = MakeEmitter(0, 3);
    ps.gameObject().transform().SetPosition({5, 1, 0});
    ps.gameObject().transform().SetEulerAngles({0, 90, 0});  // forward is +x
    ps.coneAngle = 10;
    ps.startSpeed = 4;
    ps.speedSpread = 0;
    ps.startColor = Color(1, 0.5f, 0, 0.8f);
    ps.startSize = 0.25f;
    ps.sizeSpread = 0;
    ps.gravityModifier = 1;
    ps.Emit(20);
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(p.velocity.magnitude(), 4, 1e-3);
        // A particle leaving 10 degrees off the axis still has 4 * cos(10°) = 3.94 along x.
        EXPECT_GT(p.velocity.x, 3.9f);
        EXPECT_EQ(p.color, ps.startColor);
        EXPECT_FLOAT_EQ(p.size, 0.25f);
        EXPECT_NEAR(Vector3::Distance(p.position, {5, 1, 0}), 0, 0.1);
    }
    // The slowest particle along x gets to about 5 + 3.94 * 0.5 = 6.97. One leaving upwards at
    // 0.69 still falls at more than 4 after gaining about 4.9 downwards.
    e.Advance(0.5);
    for (const Particle& p : ps.particles()) {
        EXPECT_GT(p.position.x, 6.8f);
        EXPECT_LT(p.velocity.y, -4.0f) << "half a second of gravity";
    }
}

// A flame on a bike's exhaust: with the emitter's velocity the particles ride along with it; without
// it they are left behind as a trail.
TEST(ParticleSystem, ParticlesMayTakeTheMovingEmittersVelocity) {
    for (float inherit : {0.0f, 1.0f}) {
        Engine e;
        ParticleSystem& ps = MakeEmitter(100, 0.2f);
        // With no speed and no radius of their own, particles can move only by what they take over
        // from the emitter.
        ps.startSpeed = 0;
        ps.shapeRadius = 0;
        ps.inheritVelocity = inherit;
        Transform& t = ps.transform();
        for (int frame = 0; frame < 60; ++frame) {
            // Half a metre per frame. The emitter is given no velocity, only new positions, so its
            // speed has to be worked out from them.
            t.SetPosition(t.position() + Vector3{0, 0, 30.0f / 60});  // 30 m/s along z
            e.Frame(1.0 / 60);
        }
        // With no particles furthestBehind would stay 0, and the inheriting case would pass
        // without testing anything.
        ASSERT_GT(ps.particleCount(), 0u);
        float furthestBehind = 0;
        for (const Particle& p : ps.particles())
            furthestBehind = std::max(furthestBehind, t.position().z - p.position.z);
        if (inherit == 0)
            EXPECT_GT(furthestBehind, 4) << "a trail up to 0.2 s x 30 m/s long";
        else
            EXPECT_LT(furthestBehind, 0.6f) << "the flame stays at the exhaust";
    }
}

TEST(ParticleSystem, FrozenGameTimeFreezesTheParticles) {
    Engine e;
    auto& ps = MakeEmitter(40, 2);
    e.Advance(0.5);
    std::size_t n = ps.particleCount();
    Vector3 first = ps.particles().front().position;
    e.clock().timeScale = 0;
    // Would add about 40 particles and move the first one if the system ignored the time scale.
    e.Advance(1);
    EXPECT_EQ(ps.particleCount(), n);
    EXPECT_EQ(ps.particles().front().position, first);
}

TEST(ParticleSystem, ATemplateCopyEmitsOnItsOwn) {
    Engine e;
    auto tmpl = GameObject::CreateTemplate("Dust");
    auto& t = tmpl->AddComponent<ParticleSystem>();
    t.emissionRate = 30;
    t.startColor = Color(0.6f, 0.5f, 0.4f, 1);
    // The settings are changed before copying, so both copies start with the template's rate and
    // colour.
    auto& a = GameObject::Instantiate(*tmpl);
    auto& b = GameObject::Instantiate(*tmpl);
    e.Advance(1);
    auto* pa = a.GetComponent<ParticleSystem>();
    auto* pb = b.GetComponent<ParticleSystem>();
    EXPECT_GT(pa->particleCount(), 20u);
    EXPECT_EQ(pa->particles().front().color, t.startColor);
    pa->Stop();
    // Stop only ends emission, and living particles would run on; Clear removes them. Both are
    // needed for the count to be and remain zero.
    pa->Clear();
    e.Advance(0.5);
    EXPECT_EQ(pa->particleCount(), 0u);
    EXPECT_GT(pb->particleCount(), 20u) << "the other copy goes on";
    EXPECT_EQ(t.particleCount(), 0u) << "the template itself never runs";
}

}  // namespace
