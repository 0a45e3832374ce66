// Ray casts of a physics world: game queries and the wheels' ground tests. Neither hits triggers;
// a wheel's ray skips its own body. The broadphase finds the candidates; boxes, balls and capsules
// are then intersected exactly (Bullet's convex casts miss or wander on long boxes such as a track
// slab), triangle meshes through Bullet's exact triangle test. A ray starting inside a shape does
// not hit it.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/bullet/shape_builder.h"

namespace redline::detail {
namespace {

// Keeps the end point from + d * length finite: infinity times a zero direction component would be
// NaN.
constexpr float kLongestRay = 1e5f;  // m: an infinite ray is cut here

// The user index tells which entry type the user pointer holds, so the two must be set as a pair
// or the cast reads the wrong type. An object with any other index yields null, and CastRay passes
// over it.
const GameObject* OwnerObject(const btCollisionObject& o) {
    switch (static_cast<OwnerKind>(o.getUserIndex())) {
        case OwnerKind::Body:
            return &static_cast<const BodyEntry*>(o.getUserPointer())->rigidbody->gameObject();
        case OwnerKind::Collider:
            return &static_cast<const ColliderEntry*>(o.getUserPointer())->collider->gameObject();
        default:
            return nullptr;
    }
}

// What a ray meets of an object, and where: a collider's own objects (the tiles of a tiled box)
// stand for its one shape at its pose.
struct RayTarget {
    const btCollisionShape* shape;
    btTransform pose;
    const ColliderEntry* collider;  // null for a body
};

// A collider's ray surface and pose come from its entry, not from the Bullet object, so every
// object of one collider gives the same target. A body keeps its own shape, which may be a
// compound, at its current transform.
RayTarget TargetOf(const btCollisionObject& o) {
    if (static_cast<OwnerKind>(o.getUserIndex()) == OwnerKind::Collider) {
        const auto* e = static_cast<const ColliderEntry*>(o.getUserPointer());
        return {&e->shape->raySurface(), ToBt(e->position, e->rotation), e};
    }
    return {o.getCollisionShape(), o.getWorldTransform(), nullptr};
}

// Broadphase pass: every object whose bounds the ray crosses.
struct Candidates : btBroadphaseRayCallback {
    // Fills in what the broadphase reads for its bounds tests: inverse direction, signs and ray
    // length. The two points must differ, as a zero vector cannot be normalised. From (0,0,0) to
    // (0,-4,0) the direction is (0,-1,0), the y inverse -1 with its sign set, and the length 4;
    // the zero components get a huge inverse instead of a division by zero.
    Candidates(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        m_lambda_max = dir.dot(to - from);
    }
    // Only collects. Objects arrive in the order of the broadphase tree, not by distance, so
    // CastRay has to find the closest hit itself.
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> objects;
};

struct ShapeHit {
    float t = 0;  // m along the unit direction
    btVector3 normal;
};

// All in the shape's frame: origin o, unit direction d, up to `length`.
bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, float length, ShapeHit& hit) {
    // Each axis bounds the box by two planes; the ray is inside while it is between all three
    // pairs, from the latest entry to the earliest exit. With half extents 1, origin (0,5,0) and
    // direction (0,-1,0), the y planes give 6 and 4, swapped to enter = 4 and exit = 6: a hit at 4
    // m with normal +y.
    float enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes never crosses them, and dividing by d[i] would blow up.
        // It misses if it starts outside the pair; otherwise this axis sets no bound.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        // Remembers the face crossed last, which is the one hit. On a tie, at an edge or corner,
        // the lower axis stays.
        if (a > enter) {
            enter = a;
            axis = i;
        }
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    // A start exactly on a face, heading inwards, has enter = 0 and still hits, unlike RaySphere,
    // which takes its surface as inside.
    if (axis < 0 || enter < 0 || enter > length) return false;  // inside, behind, or too far
    hit.t = enter;
    hit.normal.setZero();
    hit.normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// Solves t² + 2bt + c = 0 for the nearer root, which holds only for a unit d. With radius 1 at the
// origin, a ray from (0,5,0) along (0,-1,0) has c = 24, b = -5 and disc = 1, so t = 4.
bool RaySphere(const btVector3& center, float r, const btVector3& o, const btVector3& d, float length,
               ShapeHit& hit) {
    btVector3 m = o - center;
    float c = m.dot(m) - r * r;
    if (c <= 0) return false;  // starts inside
    float b = m.dot(d);
    float disc = b * b - c;
    // From outside, b > 0 means the ray moves away from the centre; a negative disc means its line
    // passes beside the ball.
    if (b > 0 || disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > length) return false;
    hit.t = t;
    hit.normal = (m + d * t).normalized();
    return true;
}

// Takes the earliest hit among the side and the two end balls. halfHeight is that of the core
// segment and leaves out the caps.
bool RayCapsule(int axis, float halfHeight, float r, const btVector3& o, const btVector3& d, float length,
                ShapeHit& hit) {
    btVector3 top(0, 0, 0), bottom(0, 0, 0);
    top[axis] = halfHeight;
    bottom[axis] = -halfHeight;
    // Starting inside: nearest point of the core segment within the radius.
    btVector3 nearest(0, 0, 0);
    nearest[axis] = std::clamp(o[axis], -halfHeight, halfHeight);
    // This must come before the end balls are tested: a start inside the side but outside both
    // balls would otherwise report a ball's surface within the capsule.
    if ((o - nearest).length2() <= r * r) return false;
    bool any = false;
    ShapeHit best{BT_LARGE_FLOAT, {}};
    // The side: the infinite cylinder, within the core's extent.
    btVector3 dp = d, op = o;
    // Dropping the axis component leaves a circle test in the plane across the axis. dp is then no
    // longer a unit vector, hence the division by a below.
    dp[axis] = 0;
    op[axis] = 0;
    float a = dp.dot(dp), b = op.dot(dp), c = op.dot(op) - r * r;
    // a is close to 0 when the ray runs along the axis; it can then meet only the caps.
    if (a > 1e-12f && b * b - a * c >= 0) {
        float t = (-b - std::sqrt(b * b - a * c)) / a;
        float along = o[axis] + d[axis] * t;
        // A crossing beyond the core's ends is not on the capsule's side; the end balls decide
        // there. For radius 0.5 about y, a ray from (3,0,0) along -x has a = 1, b = -3 and c =
        // 8.75, so t = 2.5 with along = 0, which counts.
        if (t >= 0 && t <= length && along >= -halfHeight && along <= halfHeight) {
            best.t = t;
            best.normal = (op + dp * t).normalized();
            any = true;
        }
    }
    // The half of each ball that lies inside the capsule needs no filter: a ray from outside meets
    // the side or the other cap no later, and the smaller t wins.
    for (const btVector3& end : {top, bottom}) {
        ShapeHit cap;
        if (RaySphere(end, r, o, d, length, cap) && cap.t < best.t) {
            best = cap;
            any = true;
        }
    }
    if (any) hit = best;
    return any;
}

// One convex shape at `world`; false when missed (or for shapes the exact tests do not cover).
bool RayConvex(const btCollisionShape& shape, const btTransform& world, const btVector3& from,
               const btVector3& dir, float length, ShapeHit& hit) {
    // The pose has no scale, so distances are the same in both frames and hit.t can be used in the
    // world as it is. The origin takes the whole inverse, the direction only its rotation.
    btTransform inv = world.inverse();
    btVector3 o = inv * from;
    btVector3 d = inv.getBasis() * dir;
    bool found = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet stores a box's extents less the collision margin, so the margin is added back
            // to get the real faces.
            found =
                RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, length, hit);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            found = RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), o, d,
                              length, hit);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            found = RayCapsule(cap.getUpAxis(), cap.getHalfHeight(), cap.getRadius(), o, d, length, hit);
            break;
        }
        default:
            return false;
    }
    if (found) hit.normal = world.getBasis() * hit.normal;
    return found;
}

}  // namespace

// Finds the closest hit; dir must be a unit vector and length positive and finite. After a miss
// only out.distance has been written, so callers must check the result before they read out.
bool PhysicsWorld::CastRay(Vector3 origin, Vector3 dir, float length, const btCollisionObject* skip,
                           int layerMask, RayResult& out) const {
    btVector3 from = ToBt(origin), d = ToBt(dir), to = from + d * length;
    Candidates candidates(from, to);
    broadphase_->rayTest(from, to, candidates);
    bool any = false;
    // Serves as both result and limit: each hit shortens the ray for the candidates after it.
    // After a hit at 40 m on a 100 m ray, the rest are tested up to 40 m only, so no farther hit
    // can replace it.
    out.distance = length;
    std::vector<const ColliderEntry*> seen;
    for (const btCollisionObject* o : candidates.objects) {
        if (o == skip || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        const GameObject* go = OwnerObject(*o);
        // The mask with 31 keeps the shift in range. Layer 2 tests bit 4 of layerMask.
        if (!go || (layerMask & (1 << (go->layer & 31))) == 0) continue;
        RayTarget target = TargetOf(*o);
        if (target.collider) {
            // Several candidates can belong to one collider, and TargetOf gives the same surface
            // for each, so one test is enough.
            if (std::find(seen.begin(), seen.end(), target.collider) != seen.end()) continue;
            seen.push_back(target.collider);
        }
        const btCollisionShape& shape = *target.shape;
        ShapeHit hit;
        if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                // A child's transform is relative to the compound, so it is applied before the
                // target's pose. The child index goes into the result because ColliderOf needs it
                // to name the collider; -1 stands for no child.
                btTransform child = target.pose * compound.getChildTransform(i);
                if (RayConvex(*compound.getChildShape(i), child, from, d, out.distance, hit)) {
                    any = true;
                    out = {o, i, hit.t, FromBt(from + d * hit.t), FromBt(hit.normal)};
                }
            }
        } else if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            // The segment ends at the closest hit so far, so Bullet's fraction refers to that
            // shortened length: 0.25 of 40 m is 10 m.
            btVector3 end = from + d * out.distance;
            btCollisionWorld::ClosestRayResultCallback cb(from, end);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), end),
                                            const_cast<btCollisionObject*>(o), &shape, target.pose, cb);
            if (cb.hasHit()) {
                any = true;
                float t = cb.m_closestHitFraction * out.distance;
                out = {o, -1, t, FromBt(cb.m_hitPointWorld), FromBt(cb.m_hitNormalWorld.normalized())};
            }
        } else if (RayConvex(shape, target.pose, from, d, out.distance, hit)) {
            any = true;
            out = {o, -1, hit.t, FromBt(from + d * hit.t), FromBt(hit.normal)};
        }
    }
    return any;
}

bool PhysicsWorld::SegmentTouches(const ColliderEntry& e, Vector3 from, Vector3 to) const {
    const btCollisionShape& shape = e.shape->raySurface();
    const btTransform world = ToBt(e.position, e.rotation);
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        // RayBox reports nothing for a segment that starts inside, so end points within the box
        // are checked first.
        for (Vector3 p : {from, to}) {
            btVector3 local = world.invXform(ToBt(p));
            if (std::fabs(local.x()) <= half.x() && std::fabs(local.y()) <= half.y() &&
                std::fabs(local.z()) <= half.z())
                return true;
        }
    }
    float length = (to - from).magnitude();
    // Without a length there is no direction to divide out; for a box the point test above has
    // already given the answer.
    if (length <= 0) return false;
    ShapeHit hit;
    return RayConvex(shape, world, ToBt(from), ToBt((to - from) / length), length, hit);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           RaycastHit& hit) {
    Vector3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    // CastRay is const and does not do this itself, so it has to happen before the cast.
    EnsureLayout();
    RayResult r;
    if (!CastRay(origin, dir, std::isfinite(maxDistance) ? maxDistance : kLongestRay, nullptr, layerMask, r))
        return false;
    // hit is filled only once a collider is known, so a false return leaves the caller's value
    // untouched.
    Collider* c = ColliderOf(r.object, r.childIndex);
    if (!c) return false;
    hit.point = r.point;
    hit.normal = r.normal;
    hit.distance = r.distance;
    hit.collider = c;
    return true;
}

// g.hit is set only when the ray met something and its collider was found; callers must not rely
// on the other fields before checking it.
WheelGround PhysicsWorld::CastWheel(const BodyEntry& b, Vector3 from, Vector3 to) const {
    WheelGround g;
    float length = (to - from).magnitude();
    RayResult r;
    if (length <= 0 || !CastRay(from, (to - from) / length, length, b.body.get(), Physics::AllLayers, r))
        return g;
    g.collider = ColliderOf(r.object, r.childIndex);
    if (!g.collider) return g;
    g.hit = true;
    g.point = r.point;
    g.normal = r.normal;
    g.distance = r.distance;
    g.groundVelocity = VelocityAt(r.object, g.point);
    return g;
}

}  // namespace redline::detail
