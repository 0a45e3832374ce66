// The fixed step of one world, in the order written in physics_world.h.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/physics_world.h"

namespace redline::detail {

void PhysicsWorld::Step(float h, Vector3 gravity, std::vector<PhysicsEvent>& events) {
    // Bullet passes a new gravity on to its bodies one by one, so it is set only on a change.
    if (!(gravity == gravity_)) {
        gravity_ = gravity;
        world_->setGravity(ToBt(gravity));
    }
    EnsureLayout();
    for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    for (auto& b : bodies_) SyncBody(*b, h);
    for (auto& b : bodies_) StepWheels(*b, h);
    for (auto& b : bodies_) {
        ApplyDrag(*b, h);
        // Taken after wheels and drag but before the solver, which overwrites the velocities with
        // its contact response.
        b->preVelocity = b->velocity();
        b->preAngularVelocity = b->angularVelocity();
        b->preCenter = b->worldCenter();
    }
    // One substep at most, of length h, makes Bullet advance by exactly one fixed step without
    // interpolation.
    world_->stepSimulation(h, 1, h);
    for (auto& b : bodies_) WriteBack(*b);
    ScanContacts(events);
}

}  // namespace redline::detail
