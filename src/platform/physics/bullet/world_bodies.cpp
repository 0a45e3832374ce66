// Bodies of a physics world: their Bullet objects, settings, compound shapes, teleports, forces,
// drag and the write-back of their poses.

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/bullet/shape_builder.h"

namespace redline::detail {
namespace {

// Bullet takes a mass of 0 as a static body, so a dynamic one never gets less than this.
constexpr float kMinMass = 0.001f;  // kg
constexpr int kGyroscopicFlags = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT |
                                 BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                 BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;

// Multiplied on the right of a pose, this shifts along the pose's own axes, which is how Transform
// origin and centre of mass are converted into each other.
btTransform Offset(Vector3 v) {
    return btTransform(btQuaternion::getIdentity(), ToBt(v));
}

float MassOf(const Rigidbody& rb) {
    return std::max(rb.mass, kMinMass);
}

// Bullet multiplies velocity changes by these factors: 0 holds a frozen axis, 1 leaves it free.
Vector3 AxisFactor(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasFlag(set, x) ? 0.0f : 1.0f, HasFlag(set, y) ? 0.0f : 1.0f, HasFlag(set, z) ? 0.0f : 1.0f};
}

// A collider's pose in its body object's frame (unscaled), centre included. Walked up through the
// local poses, so it stays exactly the same while the body turns (a changing child pose costs a
// compound update every step).
void PoseInBody(const Rigidbody& rb, const ColliderEntry& e, Vector3& position, Quaternion& rotation) {
    const Transform& body = rb.transform();
    Vector3 p = e.desc.center;
    Quaternion q = Quaternion::identity();
    for (const Transform* t = &e.collider->transform(); t && t != &body; t = t->parent()) {
        // Each level scales, then rotates, then translates, the order in which a Transform maps a
        // child's point into its parent's frame.
        p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
        q = t->localRotation() * q;
    }
    // The loop stops before the body itself, so its scale is still missing from the offset. Its
    // position and rotation stay out because the Bullet body carries them.
    position = Vector3::Scale(body.lossyScale(), p);
    rotation = q;
}

}  // namespace

BodyEntry::BodyEntry(Rigidbody& rb, PhysicsWorld& w) : rigidbody(&rb), world(&w) {}
BodyEntry::~BodyEntry() = default;

Vector3 BodyEntry::velocity() const {
    return FromBt(body->getLinearVelocity());
}
Vector3 BodyEntry::angularVelocity() const {
    return FromBt(body->getAngularVelocity());
}
Vector3 BodyEntry::worldCenter() const {
    return FromBt(body->getCenterOfMassPosition());
}
void BodyEntry::SetVelocity(Vector3 v) {
    body->setLinearVelocity(ToBt(v));
}
void BodyEntry::SetAngularVelocity(Vector3 w) {
    body->setAngularVelocity(ToBt(w));
}

namespace {

// Gives Bullet the mass and inertia for the current mode. The compound's inertia is estimated from
// its local bounds, so callers that change children must recalculate those bounds first.
void UpdateMassProps(BodyEntry& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // A mass of 0 makes Bullet mark the body static. That flag is swapped for the kinematic
        // one, so that its motion is taken into account in contacts.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia;
        if (b.children.empty()) {
            // Without compound children there are no bounds to derive an inertia from. The ball
            // gives 0.4 * m * 0.5², so 1000 kg gets 100 kg·m² about each axis.
            float ball = 0.4f * b.mass * 0.25f;  // solid ball of 0.5 m radius
            inertia.setValue(ball, ball, ball);
        } else {
            b.compound->calculateLocalInertia(b.mass, inertia);
        }
        body.setMassProps(b.mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        b.localInertia = FromBt(inertia);
    }
    // The inverse inertia in world axes is cached by Bullet and would otherwise still hold the old
    // values.
    body.updateInertiaTensor();
}

// The flag keeps Bullet from putting the world's gravity back on a body that has opted out, for
// example when it is added to the world again.
void ApplyGravity(BodyEntry& b, const btVector3& gravity) {
    btRigidBody& body = *b.body;
    if (b.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void ApplyConstraints(BodyEntry& b) {
    using C = RigidbodyConstraints;
    b.body->setLinearFactor(
        ToBt(AxisFactor(b.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ)));
    b.body->setAngularFactor(
        ToBt(AxisFactor(b.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ)));
}

}  // namespace

// Creates the Bullet object on the first call only; later calls put the existing one back into the
// world with its velocities and compound intact.
void PhysicsWorld::AddBodyToBullet(BodyEntry& b) {
    Rigidbody& rb = *b.rigidbody;
    if (!b.body) {
        b.compound = std::make_unique<btCompoundShape>(false, 4);
        b.mass = MassOf(rb);
        b.kinematic = rb.isKinematic;
        b.useGravity = rb.useGravity;
        b.constraints = rb.constraints;
        b.centerOfMass = rb.centerOfMass;
        // There is no motion state: poses go in through setWorldTransform and come out in
        // WriteBack. The inertia is left out here and set by UpdateMassProps below.
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        btRigidBody& body = *b.body;
        // The pointer and the index belong together: contact code reads the index to know which
        // entry type to cast the pointer to.
        body.setUserPointer(&b);
        body.setUserIndex(static_cast<int>(OwnerKind::Body));
        // Gyroscopic terms let a frozen axis drift; driven bodies never sleep.
        body.setFlags(body.getFlags() & ~kGyroscopicFlags);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setSleepingThresholds(0, 0);
        body.setDamping(0, 0);  // drag is ours: Bullet's damping is not a linear drag
        b.position = rb.transform().position();
        b.rotation = rb.transform().rotation();
        // Bullet puts a body's origin at its centre of mass. An unrotated object at (0, 1, 0) with
        // centre (0, -0.5, 0) gets its body at (0, 0.5, 0).
        btTransform t = ToBt(b.position, b.rotation) * Offset(b.centerOfMass);
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        UpdateMassProps(b);
        ApplyConstraints(b);
        if (!b.kinematic) {
            body.setLinearVelocity(ToBt(rb.velocity_));
            body.setAngularVelocity(ToBt(rb.angularVelocity_));
        }
    }
    int group = b.kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    world_->addRigidBody(b.body.get(), group, btBroadphaseProxy::AllFilter);
    // Must follow addRigidBody, which hands the world's gravity to a dynamic body whose opt-out
    // flag isn't set yet.
    ApplyGravity(b, world_->getGravity());
    b.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromBullet(BodyEntry& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::RebuildCompound(BodyEntry& b) {
    btCompoundShape& compound = *b.compound;
    // Removing from the end avoids reordering, since Bullet fills a gap with the last child.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderEntry& e = *b.children[i];
        // The child index equals the position in children; ColliderOf relies on this to turn a
        // contact's child index back into a collider.
        e.childIndex = static_cast<int>(i);
        PoseInBody(*b.rigidbody, e, e.position, e.rotation);
        // Child poses are relative to the centre of mass: a collider at height 0.5 on a body with
        // its centre at -0.2 sits at 0.7 in the compound.
        compound.addChildShape(ToBt(e.position - b.centerOfMass, e.rotation), e.shape->shape());
    }
    compound.recalculateLocalAabb();
    if (!b.children.empty()) {
        // A Bullet object has one friction and one restitution, so the first child's values stand
        // for the whole body.
        b.body->setFriction(b.children.front()->collider->friction);
        b.body->setRestitution(b.children.front()->collider->bounciness);
    }
    UpdateMassProps(b);
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

// Brings the Bullet body up to date before the step by comparing the component with the values
// last handed over. Settings come first, then poses, then forces, so the impulses act with the new
// mass, inertia and centre.
void PhysicsWorld::SyncBody(BodyEntry& b, float h) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.isKinematic != b.kinematic) {
        // The broadphase group is fixed when a body is added, so a change of mode has to take it
        // out and add it again. The mass is set before that, as Bullet derives the gravity force
        // from it.
        RemoveBodyFromBullet(b);
        b.kinematic = rb.isKinematic;
        UpdateMassProps(b);
        AddBodyToBullet(b);
    }
    // Both sides are clamped, so a component mass of 0 doesn't count as a change on every step.
    if (MassOf(rb) != b.mass) {
        b.mass = MassOf(rb);
        UpdateMassProps(b);
    }
    if (rb.useGravity != b.useGravity) {
        b.useGravity = rb.useGravity;
        ApplyGravity(b, world_->getGravity());
    }
    if (rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        ApplyConstraints(b);
    }

    // Parts that moved on the body, a new centre of mass, or a Transform set by game code.
    Vector3 position = rb.transform().position();
    Quaternion rotation = rb.transform().rotation();
    bool moved = !(position == b.position) || !(rotation == b.rotation);
    bool centerMoved = !(rb.centerOfMass == b.centerOfMass);
    bool partsMoved = false;
    for (ColliderEntry* e : b.children) {
        Vector3 p;
        Quaternion q;
        PoseInBody(rb, *e, p, q);
        if (p == e->position && q == e->rotation) continue;
        e->position = p;
        e->rotation = q;
        partsMoved = true;
    }
    if (centerMoved || partsMoved) {
        b.centerOfMass = rb.centerOfMass;
        // A new centre shifts all children, even those that did not move on the body. The false
        // puts off the bounds, which are recalculated once after the loop.
        for (ColliderEntry* e : b.children)
            b.compound->updateChildTransform(e->childIndex, ToBt(e->position - b.centerOfMass, e->rotation),
                                             false);
        b.compound->recalculateLocalAabb();
        UpdateMassProps(b);
    }
    if (moved || centerMoved || partsMoved) {
        // Read before the new transform is set, as the velocity shift below needs the distance
        // between the two centres.
        btVector3 oldCenter = body.getCenterOfMassPosition();
        btTransform t = ToBt(position, rotation) * Offset(b.centerOfMass);
        if (!b.kinematic && centerMoved && !moved) {
            // The object keeps its motion: the new centre moves with the old one's point velocity.
            body.setLinearVelocity(body.getVelocityInLocalPoint(t.getOrigin() - oldCenter));
        }
        body.setWorldTransform(t);
        // For a kinematic body Bullet derives the velocity from the gap between this transform and
        // the new pose: 0.1 m in a 0.02 s step is 5 m/s. Setting it here would close the gap and
        // the body would push as if at rest.
        if (!b.kinematic) body.setInterpolationWorldTransform(t);
        body.updateInertiaTensor();
        world_->updateSingleAabb(&body);
        b.position = position;
        b.rotation = rotation;
    }

    if (!b.kinematic) {
        // A force counts for the whole step and an impulse at once: 500 N over 0.02 s adds 10 N·s.
        Vector3 impulse = rb.impulse_ + rb.force_ * h;
        Vector3 angular = rb.angularImpulse_ + rb.torque_ * h;
        if (!(impulse == Vector3::zero())) body.applyCentralImpulse(ToBt(impulse));
        if (!(angular == Vector3::zero())) body.applyTorqueImpulse(ToBt(angular));
    }
    // Cleared for kinematic bodies too, or what piled up would hit the body at once when it turns
    // dynamic.
    rb.force_ = rb.torque_ = rb.impulse_ = rb.angularImpulse_ = Vector3::zero();
}

void PhysicsWorld::ApplyDrag(BodyEntry& b, float h) {
    btRigidBody& body = *b.body;
    if (b.kinematic) return;
    const Rigidbody& rb = *b.rigidbody;
    // Frozen axes hold whatever velocity game code wrote on them at zero.
    btVector3 v = body.getLinearVelocity() * body.getLinearFactor();
    btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
    // The drag acts on the velocity after this step's gravity, which Bullet adds itself: damp
    // v + g·h and take g·h back out. A body held up by its wheels then rests as without drag.
    btVector3 fall = body.getGravity() * body.getLinearFactor() * h;
    // Dividing by 1 + drag * h can't reverse the velocity, however large the drag. With g = -10
    // and h = 0.02, fall is -0.2: a body its wheels left at +0.2 sums to 0, keeps +0.2, and
    // gravity then brings it to rest. Negative drag counts as 0.
    v = (v + fall) * (1.0f / (1.0f + std::max(rb.drag, 0.0f) * h)) - fall;
    w *= 1.0f / (1.0f + std::max(rb.angularDrag, 0.0f) * h);
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
}

void PhysicsWorld::WriteBack(BodyEntry& b) {
    // Kinematic bodies are driven by their Transform, so nothing flows back.
    if (b.kinematic || !b.inWorld) return;
    // Undoes the centre of mass offset to get from Bullet's origin back to the Transform's.
    btTransform t = b.body->getWorldTransform() * Offset(-b.centerOfMass);
    Transform& transform = b.rigidbody->transform();
    transform.SetPosition(FromBt(t.getOrigin()));
    transform.SetRotation(FromBt(t.getRotation()));
    // Read back from the Transform instead of taken from t, so that rounding in the Transform
    // isn't taken for a move by game code in the next SyncBody.
    b.position = transform.position();
    b.rotation = transform.rotation();
}

// Copies the state at this moment; later impulses on the body don't show in it. The inverse
// inertia is in world axes and so holds for the current rotation only, and a kinematic body has an
// inverse mass of 0.
BodyMotion PhysicsWorld::MotionOf(const BodyEntry& b) const {
    const btRigidBody& body = *b.body;
    BodyMotion m;
    m.com = FromBt(body.getCenterOfMassPosition());
    m.velocity = FromBt(body.getLinearVelocity());
    m.angularVelocity = FromBt(body.getAngularVelocity());
    m.inverseMass = body.getInvMass();
    const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
    for (int i = 0; i < 3; ++i) m.inverseInertia.row[i] = FromBt(inv[i]);
    m.linearFactor = FromBt(body.getLinearFactor());
    m.angularFactor = FromBt(body.getAngularFactor());
    return m;
}

}  // namespace redline::detail
