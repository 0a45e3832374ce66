#pragma once
// Turns the collider pairs that Bullet keeps contact points for into enter and exit events. A pair
// starts touching when a point penetrates and keeps touching while Bullet keeps any point for it,
// so a resting contact that hovers around zero separation does not enter again and again; a
// contact (not a trigger) also survives a couple of steps without points, as Bullet drops the
// points of a resting or rolling body whenever the bounds part for an instant. A pair enters once
// when it starts touching and (for triggers) exits once when it stops. A collider that leaves the
// world is forgotten without an exit.

#include <map>
#include <utility>
#include <vector>

#include "platform/physics/physics_event.h"

namespace redline::detail {

struct TouchingPair {
    Collider* a = nullptr;  // lower instance id
    Collider* b = nullptr;
    std::vector<ContactPoint> contacts;  // as seen by a: normals point from b towards a
    Vector3 velocityOfB;                 // m/s, relative to a, at the first contact point
    float separation = 0;                // m, of the deepest point (negative: penetrating)
};

class ContactTracker {
  public:
    // `touching` holds each pair once. Events go out ordered: exits, then enters, each by pair.
    void Update(std::vector<TouchingPair>& touching, std::vector<PhysicsEvent>& events);
    void Forget(const Collider& collider);

  private:
    static constexpr int kContactGraceSteps = 2;
    using Key = std::pair<unsigned long long, unsigned long long>;
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        int missedSteps = 0;  // steps in a row without points (contacts only)
    };
    std::map<Key, Pair> touching_;
};

}  // namespace redline::detail
