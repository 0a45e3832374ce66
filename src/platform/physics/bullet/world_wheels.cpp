// Wheels of a physics world: each body's wheels are cast, loaded and sub-stepped together against
// one shared motion of the body; the result becomes the body's velocity before the world step.

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/wheel_collider.h"

namespace redline::detail {
namespace {

// Working data of one wheel for a single StepWheels call; nothing here carries over to the next
// step.
struct WheelPass {
    WheelCollider* wheel = nullptr;
    WheelGround ground;
    WheelContact contact;
    btRigidBody* groundBody = nullptr;  // dynamic ground, which takes the reaction
    Vector3 load;                       // N·s, suspension impulse on the body at the contact point
    Vector3 reaction;                   // N·s, on the ground body at the contact point
};

}  // namespace

// Null means that nothing can take a reaction: no collider, one outside the world, or static or
// kinematic ground.
btRigidBody* PhysicsWorld::DynamicBodyOf(const Collider* c) const {
    if (!c || !c->isInWorld()) return nullptr;
    BodyEntry* b = OwnerOf(*c);
    return b && b->inWorld && !b->kinematic ? b->body.get() : nullptr;
}

void PhysicsWorld::StepWheels(BodyEntry& b, float h) {
    if (b.wheels.empty()) return;
    std::vector<WheelPass> passes;
    passes.reserve(b.wheels.size());
    for (ColliderEntry* e : b.wheels) {
        WheelPass& p = passes.emplace_back();
        p.wheel = static_cast<WheelCollider*>(e->collider);
    }

    // The wheels do not drive such a body: they hang at full travel and only spin.
    if (b.kinematic || !b.inWorld) {
        for (auto& p : passes) {
            p.wheel->travel_ = std::max(p.wheel->suspensionDistance, 0.0f);
            p.wheel->grounded_ = false;
            WheelModel::SpinFree(*p.wheel, h);
            WheelModel::Finish(*p.wheel, p.contact, p.ground, h);
        }
        return;
    }

    BodyMotion motion = MotionOf(b);
    float speed = motion.velocity.magnitude();
    int substeps = 1;
    for (auto& p : passes) {
        WheelCollider& w = *p.wheel;
        const Transform& t = w.transform();
        WheelMount mount{t.TransformPoint(w.center), t.up(), t.forward()};
        // Negative settings count as zero. A suspension of 0.2 m and a radius of 0.3 m give a ray
        // of 0.5 m down from the mount.
        float reach = std::max(w.suspensionDistance, 0.0f) + std::max(w.radius, 0.0f);
        p.ground = CastWheel(b, mount.point, mount.point - mount.up * reach);
        p.contact = WheelModel::Suspend(w, mount, p.ground, motion, h, p.load);
        if (p.contact.grounded && (p.groundBody = DynamicBodyOf(p.ground.collider))) p.reaction = -p.load;
        // The wheels share one substep count, the largest asked for: 4 and 8 give 8.
        substeps = std::max(substeps, speed < w.substepSpeed_ ? w.substepsBelow_ : w.substepsAbove_);
    }
    // Loads are applied only after every wheel has been suspended, so no suspension sees motion
    // already changed by another wheel and the wheel order does not matter to it.
    for (auto& p : passes)
        if (p.contact.grounded) motion.ApplyImpulse(p.load, p.contact.point);

    float hs = h / static_cast<float>(substeps);
    // Substeps are the outer loop so that the wheels advance together, each tyre impulse changing
    // the motion the next wheel sees.
    for (int s = 0; s < substeps; ++s)
        for (auto& p : passes) {
            if (p.contact.grounded)
                p.reaction -= WheelModel::TyreSubstep(*p.wheel, p.contact, motion, hs);
            else
                WheelModel::SpinFree(*p.wheel, hs);
        }

    // Written once, after all substeps; until here the impulses exist only in motion.
    b.body->setLinearVelocity(ToBt(motion.velocity));
    b.body->setAngularVelocity(ToBt(motion.angularVelocity));
    for (auto& p : passes) {
        WheelModel::Finish(*p.wheel, p.contact, p.ground, h);
        // The ground body gets the step's summed opposite impulse in one go. Bullet wants the
        // offset from the centre of mass, not a world point.
        if (p.groundBody)
            p.groundBody->applyImpulse(ToBt(p.reaction),
                                       ToBt(p.contact.point) - p.groundBody->getCenterOfMassPosition());
    }
}

}  // namespace redline::detail
