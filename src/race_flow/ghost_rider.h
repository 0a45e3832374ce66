#pragma once
// A ghost: the model of the player's bike, translucent and without physics, riding the player's
// best run on this level with this bike from its recorded poses. The run and this race leave the
// line at the same step, so the ghost stands where the best run's bike stood at the same step of
// its race: the pose of every completed step, no nearer and no further. It touches nothing and
// nothing touches it.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace redline {

class GameObject;
class Transform;
struct Replay;

class GhostRider : public Component {
  public:
    static constexpr float kOpacity = 0.35f;
    // The setting that shows it: an int in the profile, 1 on (the default), 0 off.
    static constexpr std::string_view kSettingKey = "GhostRider";
    [[nodiscard]] static bool Enabled();
    static void SetEnabled(bool on);

    std::shared_ptr<const Replay> run;  // the best run; required
    float laneX = 0;                    // m: the lane it rides in

    // A translucent model of the run's bike under a new object, riding the run in lane `laneX`;
    // the model stands at `modelOffset` from the object, as on the bike it shows.
    static GhostRider& Build(std::shared_ptr<const Replay> run, float laneX, Vector3 modelOffset);

    void Start() override { Ride(); }
    void Update() override { Ride(); }
    void Describe(nlohmann::json& fields) const override;

    // Where the run's bike stood at the start of step `step` from the scene load: at the launch
    // before it, at its end after it.
    static void Pose(Transform& t, const Replay& run, std::uint64_t step, float laneX);

  private:
    void Ride();
};

}  // namespace redline
