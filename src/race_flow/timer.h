#pragma once
// A race countdown display a race scene may carry: counts 20 s down and shows minutes and seconds.
// Nothing in the race reacts to it; starting it marks the race controller's TimeOver.
// Placed in no scene of the game.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace redline {

class Text;

class Timer : public Component {
  public:
    static constexpr float kStartSeconds = 20;
    static constexpr float kDisplayPeriod = 0.2f;  // s of game time between label updates

    float timeLeft = 0;  // s
    bool stop = true;
    Ref<Text> text;
    std::vector<float> LevelsTime;  // s per level; not read

    Timer() = default;
    Timer(const Timer&) = default;

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& fields) const override;

    // Counts down from `seconds`: one update at once, then the display loop.
    void startTimer(float seconds);

    // "M:SS" of the current minutes and seconds.
    [[nodiscard]] std::string Label() const;
    [[nodiscard]] bool reachedZero() const { return reachedZero_; }

  private:
    void Tick();
    Routine Display();

    float minutes_ = 0;
    float seconds_ = 0;
    bool reachedZero_ = false;
};

}  // namespace redline
