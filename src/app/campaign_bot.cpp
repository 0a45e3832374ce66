#include "app/campaign_bot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "app/autoplay/race_bot.h"
#include "frontend/garage/bike_selection.h"
#include "frontend/levels/level_selection.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "race/content/bike_content.h"
#include "race_flow/content/level_content.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"

namespace redline {
namespace {

constexpr int kPersonRetriesBeforeReplay = 3;
constexpr const char* kTutorialButtons[] = {"PopUp1okay()", "PopUp2okay()", "PopUp3okay()", "PopUp4okay()",
                                            "PopUp5okay()"};

bool Shown(std::string_view name) {
    return GameObject::Find(name) != nullptr;
}

// The number a label shows, as a player reads it off the screen; -1 when it shows none.
int NumberOn(std::string_view label) {
    GameObject* o = GameObject::Find(label);
    const Text* text = o ? o->GetComponent<Text>() : nullptr;
    int value = -1;
    if (text) std::from_chars(text->text.data(), text->text.data() + text->text.size(), value);
    return value;
}

}  // namespace

nlohmann::json CampaignSummary::ToJson() const {
    nlohmann::json summary{
        {"policy", ShiftPolicies::NameOf(policy)},
        {"races", races},
        {"wins", wins},
        {"replays", replays},
        {"lost", races - wins},
        {"longest_losing_run", longestLosingRun},
        {"levels_unlocked", levelsUnlocked},
        {"bikes_owned", bikesOwned},
        {"coins", coins},
        {"completed", completed},
        {"short_of_bike", shortOfBike},
        {"stopped_by", stoppedBy.empty() ? nlohmann::json(nullptr) : nlohmann::json(stoppedBy)}};
    if (timingSD) {
        summary["timing_sd_ms"] = std::round(*timingSD * 1000);
        summary["seed"] = seed;
    }
    return {{"summary", summary}};
}

std::optional<CampaignSummary> CampaignSummary::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("summary") || !j["summary"].is_object()) return std::nullopt;
    const nlohmann::json& s = j["summary"];
    auto policy = ShiftPolicies::FromName(s.value("policy", ""));
    if (!policy) return std::nullopt;
    CampaignSummary c;
    c.policy = *policy;
    c.races = s.value("races", 0);
    c.wins = s.value("wins", 0);
    c.replays = s.value("replays", 0);
    c.longestLosingRun = s.value("longest_losing_run", 0);
    c.levelsUnlocked = s.value("levels_unlocked", 0);
    c.bikesOwned = s.value("bikes_owned", 0);
    c.coins = s.value("coins", 0);
    c.completed = s.value("completed", false);
    c.shortOfBike = s.value("short_of_bike", std::vector<int>{});
    if (s.contains("stopped_by") && s["stopped_by"].is_string())
        c.stoppedBy = s["stopped_by"].get<std::string>();
    if (s.contains("timing_sd_ms") && s["timing_sd_ms"].is_number()) {
        c.timingSD = s["timing_sd_ms"].get<double>() / 1000;
        c.seed = s.value("seed", std::uint64_t{0});
    }
    return c;
}

CampaignBot::CampaignBot(Engine& engine, RaceSession& session, CampaignSettings settings,
                         std::function<void(const CampaignRace&)> onRace)
    : engine_(engine),
      session_(session),
      driver_(engine, settings.frameSeconds),
      settings_(settings),
      onRace_(std::move(onRace)) {}

bool CampaignBot::Wait(const std::function<bool()>& condition, double seconds) {
    const double until = engine_.clock().unscaledTime + seconds;
    while (!condition()) {
        if (engine_.clock().unscaledTime >= until) return false;
        driver_.Advance(settings_.frameSeconds);
    }
    return true;
}

bool CampaignBot::CanTap(std::string_view button) const {
    return UIEventSystem::Current().FindButton(button);
}

bool CampaignBot::TapWhenReady(std::string_view button, double seconds) {
    if (!Wait([&] { return CanTap(button); }, seconds)) return false;
    bool ok = driver_.Tap(button)["ok"].get<bool>();
    driver_.Advance(settings_.frameSeconds);
    return ok;
}

int CampaignBot::HighestOwnedBike() {
    int highest = 1;
    for (int bike = 1; bike <= BikeContent::PlayerCount(); ++bike)
        if (BikeSelection::IsOwned(bike)) highest = bike;
    return highest;
}

int CampaignBot::UnlockedLevels() {
    return Prefs::GetInt("LevelsUnlocked", 0);
}

bool CampaignBot::ReachLevelPage() {
    if (!Wait([] { return Shown("MainMenu") || Shown("LevelSelection"); }, 15)) return false;
    if (Shown("MainMenu") && !TapWhenReady("ShowMenu(2)")) return false;
    if (!Wait([] { return LevelSelection::instance && Shown("LevelSelection"); }, 2)) return false;
    CloseTutorial();
    return true;
}

void CampaignBot::CloseTutorial() {
    // Its pop-ups come in after short delays; the tutorial object may also show with none of them.
    Wait(
        [&] {
            if (!Shown("StartingPopUps")) return true;
            for (const char* okay : kTutorialButtons)
                if (CanTap(okay)) driver_.Tap(okay);
            return false;
        },
        2.5);
}

bool CampaignBot::ChooseLevel(int level) {
    const int set = (level - 1) / LevelSelection::kLevelsPerSet;
    const std::string button = "Level (" + std::to_string(level) + ")";
    for (int step = 0; step < LevelContent::Count() && !CanTap(button) && LevelSelection::instance; ++step)
        TapWhenReady(LevelSelection::instance->SetIndex < set ? "UpdateSetIndex(1)" : "UpdateSetIndex(-1)");
    if (!TapWhenReady(button)) return false;
    if (!Wait([] { return BikeSelection::instance && Shown("BikeSelection"); }, 2)) return false;
    if (CanTap("CloseHelp()")) TapWhenReady("CloseHelp()");
    return true;
}

bool CampaignBot::ShowBike(int bike) {
    for (int step = 0; step < 2 * BikeContent::PlayerCount() && BikeSelection::instance; ++step) {
        int shown = BikeSelection::instance->CurIndex;
        if (shown == bike) return true;
        TapWhenReady(shown < bike ? "UpdateIndex(true)" : "UpdateIndex(false)");
    }
    return false;
}

std::vector<int> CampaignBot::BuyAffordableBikes() {
    std::vector<int> bought;
    for (int next = HighestOwnedBike() + 1; next <= BikeContent::PlayerCount(); ++next) {
        if (!ShowBike(next)) break;
        int price = NumberOn("PriceText");
        int coins = NumberOn("MoneyAvail");
        if (price < 0 || coins < price || !TapWhenReady("BuyCar()") || !BikeSelection::IsOwned(next)) break;
        bought.push_back(next);
    }
    return bought;
}

bool CampaignBot::StartRace(CampaignRace& race) {
    if (!ShowBike(race.race.bike) || !TapWhenReady("GotoLevel()")) return false;
    auto onTrack = [this] {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == session_.LevelToLoad && GameManager::instance;
    };
    if (!Wait(onTrack, 10)) return false;
    race.track = session_.LevelToLoad;
    ++racesStarted_;
    RaceSetup setup{.level = race.race.level,
                    .bike = race.race.bike,
                    .policy = settings_.policy,
                    .timingSD = settings_.timingSD,
                    .seed = settings_.seed,
                    .personSalt = static_cast<std::uint64_t>(racesStarted_),
                    .scene = race.track,
                    .frameSeconds = settings_.frameSeconds,
                    .loadScene = false};
    race.race = RaceBot(engine_, session_, setup).Play();
    return true;
}

bool CampaignBot::LeaveResult(bool won) {
    if (!TapWhenReady(won ? "Next()" : "Retry()")) return false;
    return Wait([] { return LevelSelection::instance && Shown("LevelSelection"); }, 2);
}

CampaignSummary CampaignBot::Play() {
    CampaignSummary summary;
    summary.policy = settings_.policy;
    if (ShiftPolicies::IsPerson(settings_.policy)) {
        summary.timingSD = settings_.timingSD;
        summary.seed = settings_.seed;
    }
    int lostAt = 0;                 // level of the last lost race, 0 after a win
    int bikeAtLoss = 0;             // the bike it was lost with
    std::map<int, int> losingRuns;  // level: races lost on it since it was last won
    if (!engine_.Boot("Start") || !ReachLevelPage()) summary.stoppedBy = "the level page was not reached";
    while (summary.stoppedBy.empty()) {
        const int open = UnlockedLevels();
        if (open > LevelContent::Count()) {
            summary.completed = true;
            break;
        }
        if (summary.races >= settings_.maxRaces) {
            summary.stoppedBy = "race limit reached";
            break;
        }
        CampaignRace race;
        race.race.level = std::max(open, 1);
        if (!ChooseLevel(race.race.level)) {
            summary.stoppedBy = "level " + std::to_string(race.race.level) + " could not be chosen";
            break;
        }
        race.bought = BuyAffordableBikes();
        race.race.bike = HighestOwnedBike();
        // A person may have lost it by their own hand: they retry at once, and go to earn a
        // better bike only once they have lost it a few times in a row.
        const bool retry = ShiftPolicies::IsPerson(settings_.policy) &&
                           losingRuns[race.race.level] < kPersonRetriesBeforeReplay;
        if (lostAt == race.race.level && race.race.bike <= bikeAtLoss && !retry) {
            // No better bike yet: earn its price on the highest level already won.
            if (race.race.level == 1 || race.race.bike == BikeContent::PlayerCount()) {
                summary.stoppedBy = "level " + std::to_string(race.race.level) + " is lost even with bike " +
                                    std::to_string(race.race.bike);
                break;
            }
            race.replay = true;
            race.race.level -= 1;
            if (!TapWhenReady("ShowMenu(0)") || !ReachLevelPage() || !ChooseLevel(race.race.level)) {
                summary.stoppedBy = "the replay level could not be chosen";
                break;
            }
        }
        if (!StartRace(race)) {
            summary.stoppedBy = "the race of level " + std::to_string(race.race.level) + " did not start";
            break;
        }
        ++summary.races;
        summary.wins += race.race.won;
        int& run = losingRuns[race.race.level];
        run = race.race.won ? 0 : run + 1;
        summary.longestLosingRun = std::max(summary.longestLosingRun, run);
        summary.replays += race.replay;
        if (!race.replay) {
            if (!race.race.won && lostAt != race.race.level) summary.shortOfBike.push_back(race.race.level);
            lostAt = race.race.won ? 0 : race.race.level;
            bikeAtLoss = race.race.bike;
        }
        if (onRace_) onRace_(race);
        if (!LeaveResult(race.race.won) || !ReachLevelPage()) {
            summary.stoppedBy = "the result page did not lead back to the level page";
            break;
        }
    }
    summary.levelsUnlocked = UnlockedLevels();
    for (int bike = 1; bike <= BikeContent::PlayerCount(); ++bike)
        summary.bikesOwned += BikeSelection::IsOwned(bike);
    summary.coins = Prefs::GetInt("TotalMoney", 0);
    return summary;
}

}  // namespace redline
