#pragma once
// Drives the rider figure from its bike: every frame the animator gets a smoothed steering value,
// a signed speed and a grounded state that ignores short hops; in the animator's IK pass the hands
// and feet are pinned to the bike's marker nodes so the figure stays on the bike whatever the
// animation does.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "race/rider/ik_points_class.h"

namespace redline {

class Animator;
class BikeControl;

class BikeAnimation : public Component {
  public:
    static constexpr float kSteerSpeed = 50;     // display speed above which the rider leans with the bike
    static constexpr float kLeftFootSpeed = 30;  // display speed above which the left foot goes to its peg
    static constexpr float kGroundedHold = 2;    // hold of the grounded state; decays 10 per second
    static constexpr float kDecayRate = 10;      // 1/s

    Ref<Animator> animator;
    bool ikActive = false;
    IKPointsClass IKPoints;
    Ref<Transform> myBike;
    Ref<Transform> player;
    Ref<BikeControl> BikeScript;
    float steer = 0;  // -1..1, sent as "right"
    float speed = 0;  // display units, negative rolling backwards; sent as "speed"
    float groundedTime = 0;
    bool grounded = true;  // sent as "grounded"

    BikeAnimation() = default;
    BikeAnimation(const BikeAnimation&) = default;

    void Awake() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;
    void Describe(nlohmann::json& fields) const override;
    // The rider's bike's label: "player" or "opponent".
    [[nodiscard]] std::string describeLabel() const override;

  private:
    [[nodiscard]] bool AnimatorRuns() const;
};

}  // namespace redline
