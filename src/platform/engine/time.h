#pragma once
// Game time as components read it. Game time runs at the time scale; at scale 0 it stands still,
// and so do fixed steps, waits and delayed calls. Unscaled time always runs. Inside a fixed step,
// time() and deltaTime() give the fixed step's values.
//
// Time since the scene load is counted in fixed steps, not frames: the same steps give the same
// time whatever the frame rate was, so a race run at 30 Hz and at 144 Hz agrees to the last bit.

#include <cstdint>

namespace redline {

struct Clock {
    double time = 0;               // s of game time
    double deltaTime = 0;          // s of game time in this frame
    double fixedTime = 0;          // game time of the last fixed step
    double fixedDeltaTime = 0.02;  // s
    double unscaledTime = 0;       // s of real time, capped per frame
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;  // s, uncapped
    double levelLoadTime = 0;         // game time at the last scene load
    std::uint64_t fixedSteps = 0;     // fixed steps completed since the engine started
    std::uint64_t levelLoadStep = 0;  // fixedSteps at the last scene load
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;  // s: cap on one frame's time
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
  public:
    [[nodiscard]] static float time();
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float fixedDeltaTime();
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    // s: the fixed steps completed since the scene load × the step. Inside a fixed step, the time of
    // the state the step starts from; between steps, that of the state the last one left.
    [[nodiscard]] static float timeSinceLevelLoad();
    [[nodiscard]] static std::uint64_t stepsSinceLevelLoad();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static std::uint64_t frameCount();
    [[nodiscard]] static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace redline
