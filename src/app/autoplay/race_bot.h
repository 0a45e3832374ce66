#pragma once
// A bot that plays one race through a real track scene the way a player does: it taps the pop-up
// buttons, holds and releases the accelerator button so the engine sits at its launch aim when the
// countdown ends, taps the shift button at its policy's engine speed in every gear, and holds the
// nitro button whenever the tank is armed. Every input goes through the automation driver's taps,
// presses and releases on the race interface; the bot reads the dashboard's sources (the race
// controller and the player's bike) as a player reads the dial.

#include <functional>
#include <optional>
#include <string>

#include "app/autoplay/race_result.h"
#include "app/autoplay/shift_policy.h"
#include "app/driver.h"

namespace redline {

class BikeControl;
class Engine;
class GameManager;
struct RaceSession;

struct RaceSetup {
    int level = 1;
    int bike = 1;
    ShiftPolicy policy = ShiftPolicy::Perfect;
    std::string scene{};         // empty: the quick race's track of content/tracks.json
    double frameSeconds = 0.02;  // s: one physics step per frame
    // True: play on to the result page and read its payout; false: stop once both bikes crossed
    // the line or the race scene is left.
    bool untilResult = true;
    double maxSeconds = 120;  // s of unscaled time before giving up on a race that never ends
    // False: the track scene is already running, reached through the menu, the garage and the
    // loading screen (the campaign); the bot then neither writes the profile nor loads the scene.
    bool loadScene = true;
    // Called after every frame the race controller lives through (tests and tuning look on).
    std::function<void(const GameManager&)> onFrame{};
};

class RaceBot {
  public:
    // The engine must have the game's scenes registered with `session` and the profile open.
    RaceBot(Engine& engine, RaceSession& session, RaceSetup setup);

    RaceResult Play();

  private:
    void PrepareProfile() const;
    void Frame();
    void ClosePopUps(const GameManager& race);
    void Rev(const GameManager& race, const BikeControl& bike);
    void Shift(const GameManager& race, const BikeControl& bike);
    void UseNitro(const BikeControl& bike);
    void NoteLaunch(const GameManager& race);
    void NoteCrossings(const GameManager& race);
    [[nodiscard]] bool Finished() const;
    void ReadPayout();

    Engine& engine_;
    RaceSession& session_;
    Driver driver_;
    RaceSetup setup_;
    PolicyAim aim_;
    RaceResult result_;

    bool accelHeld_ = false;
    bool nitroHeld_ = false;
    float lastRPM_ = 0;
    std::optional<double> launchTime_;
    double lastTime_ = 0;
    float lastPlayerFront_ = 0;
    float lastOpponentFront_ = 0;
    bool leftTrack_ = false;
};

}  // namespace redline
