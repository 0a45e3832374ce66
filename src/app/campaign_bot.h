#pragma once
// A bot that plays the career from the start scene the way a player does, by taps only: the main
// menu's play button, the level page (its tutorial pop-ups, the set arrows, the highest open
// level), the garage (its help, buying the next bike whenever the coins allow, racing the best bike
// owned), the loading screen, the race (played by RaceBot under the campaign's shifting policy) and
// the result page's next or retry button, until the last level has been won.
//
// A lost race is retried once the coins have bought a better bike; while no better bike is
// affordable, the bot replays the highest level it has won, which pays again, to earn it. A
// player who never needs such a replay is a player the economy carries through. A simulated person
// (human, reactive) retries a lost level at once, and goes to earn a better bike only after three
// losses in a row there.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/race_result.h"
#include "app/autoplay/shift_policy.h"
#include "app/menu_taps.h"

namespace redline {

struct RaceSession;

class Engine;

struct CampaignSettings {
    ShiftPolicy policy = ShiftPolicy::Perfect;
    double timingSD = 0.060;     // s: a simulated person's timing error (human and reactive policies)
    std::uint64_t seed = 1;      // of the person's draws; each race of the career has its own
    int maxRaces = 300;          // gives up after this many races
    double frameSeconds = 0.02;  // s: one physics step per frame
};

struct CampaignRace {
    RaceResult race;
    std::vector<int> bought;  // bikes bought in the garage before this race
    bool replay = false;      // a won level raced again to earn coins
    std::string track;        // the track scene the garage drew
};

struct CampaignSummary {
    ShiftPolicy policy = ShiftPolicy::Perfect;
    // A simulated person's career: their timing error's standard deviation (s) and seed.
    std::optional<double> timingSD;
    std::uint64_t seed = 0;
    int races = 0;
    int wins = 0;
    int replays = 0;
    int longestLosingRun = 0;  // most races lost in a row on one level
    int levelsUnlocked = 0;
    int bikesOwned = 0;
    int coins = 0;
    bool completed = false;        // the last level won
    std::vector<int> shortOfBike;  // levels lost because no bike good enough was affordable
    std::string stoppedBy;         // why the run ended before the last level, if it did

    [[nodiscard]] nlohmann::json ToJson() const;
    // Reads back what ToJson wrote; none when the object is not one.
    [[nodiscard]] static std::optional<CampaignSummary> FromJson(const nlohmann::json& j);
};

class CampaignBot {
  public:
    // The engine must have the game's scenes registered with `session` and the profile open.
    CampaignBot(Engine& engine, RaceSession& session, CampaignSettings settings,
                std::function<void(const CampaignRace&)> onRace = {});

    CampaignSummary Play();

  private:
    bool StartRace(CampaignRace& race);

    [[nodiscard]] static int UnlockedLevels();

    Engine& engine_;
    RaceSession& session_;
    MenuTaps taps_;
    CampaignSettings settings_;
    std::function<void(const CampaignRace&)> onRace_;
    int racesStarted_ = 0;
};

}  // namespace redline
