#pragma once
// Times both bikes of a race for the timeslip. Every physics step it reads where each bike's front
// is and hands that to the bike's RunTimer. The clock starts with the first step after the launch
// signal, read on the state that step starts from, so it counts from the last standing moment.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "race_flow/race_figures.h"
#include "race_flow/run_timer.h"

namespace redline {

class GameObject;

class TimeslipRecorder : public Component {
  public:
    TimeslipRecorder() = default;
    TimeslipRecorder(const TimeslipRecorder&) = default;

    // The bikes to time and the line they start from; `length`: m from the start to the finish line.
    void Begin(Ref<GameObject> player, Ref<GameObject> opponent, float startZ, float length);
    // The launch signal: timing starts with the next physics step.
    void Launch();

    void FixedUpdate() override;
    void Describe(nlohmann::json& fields) const override;

    [[nodiscard]] BikeTimes player() const { return playerTimer_.times(); }
    [[nodiscard]] BikeTimes opponent() const { return opponentTimer_.times(); }
    // s on the race clock at the latest step; 0 before the launch.
    [[nodiscard]] float seconds() const { return seconds_; }
    [[nodiscard]] bool running() const { return launchStep_.has_value(); }

  private:
    [[nodiscard]] float FrontDistance(const Ref<GameObject>& bike) const;

    Ref<GameObject> player_;
    Ref<GameObject> opponent_;
    float startZ_ = 0;
    RunTimer playerTimer_;
    RunTimer opponentTimer_;
    bool launched_ = false;
    std::optional<std::uint64_t> launchStep_;  // steps since the scene load
    float seconds_ = 0;
};

}  // namespace redline
