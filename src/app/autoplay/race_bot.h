#pragma once
// A bot that plays one race through a real track scene the way a player does: its hands (an exact
// machine or a simulated person, see RaceHands) work the pop-ups, the accelerator, the shift and
// nitro through the automation driver's taps, presses, releases and keys on the race interface,
// reading the dashboard's sources (the race controller and the player's bike) as a player reads
// the dial. The bot notes the launch, the grades and both bikes' crossings of the line.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/race_hands.h"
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
    // The simulated person's (human and reactive policies): their timing error's standard
    // deviation, and what their draws are seeded from: the run's seed and a salt (0: the level),
    // so that each level, or each race of a career, has draws of its own.
    double timingSD = 0.060;  // s
    std::uint64_t seed = 1;
    std::uint64_t personSalt = 0;
    bool useNitro = true;        // false: the nitro button is never touched (to weigh what nitro is worth)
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
    [[nodiscard]] std::unique_ptr<RaceHands> MakeHands();
    [[nodiscard]] std::uint64_t PersonSeed() const;
    void PrepareProfile() const;
    void Frame();
    void NoteLaunch(const GameManager& race);
    void NoteCrossings(const GameManager& race);
    [[nodiscard]] bool Finished() const;
    void ReadPayout();

    Engine& engine_;
    RaceSession& session_;
    Driver driver_;
    RaceSetup setup_;
    std::unique_ptr<RaceHands> hands_;
    RaceResult result_;

    std::optional<double> launchTime_;
    double lastTime_ = 0;
    float lastPlayerFront_ = 0;
    float lastOpponentFront_ = 0;
    bool leftTrack_ = false;
};

}  // namespace redline
