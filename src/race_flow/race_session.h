#pragma once
// What the scenes of one run of the game share: the choices that carry from one scene to the next
// and the figures of the last race, which the result page reads after the race scene is gone.
//
// The application owns one session and hands it to the scene builders, which hand it to the
// components that read or write it; nothing here is stored in the profile. The session must
// outlive the engine whose scenes hold it (a race controller publishes its figures when its scene
// is torn down). A test starts a fresh run with one assignment: `session = RaceSession{}`.

#include <memory>
#include <optional>
#include <string>

#include "race_flow/race_figures.h"
#include "race_flow/replay.h"

namespace redline {

// Pages of the menu scene; the value is the page's index in MenuManager::AllMenus.
enum class Menu : int { MainMenu = 0, BikeSelection = 1, LevelSelection = 2, Store = 3, Settings = 4 };

inline constexpr int kMenuPageCount = 5;

struct RaceSession {
    // MenuManager.DefaultMenu: the page the next menu visit opens. Whoever loads the menu scene
    // sets it first (result page, race pause page, update reminder).
    Menu DefaultMenu = Menu::MainMenu;
    // MenuManager.Quickrace: the race being prepared is a quick race. Only the menu's start clears
    // it, so it holds through the garage, the loading screen, the race and its result page.
    bool Quickrace = false;
    // Loading.LevelToLoad: the scene the loading screen loads; set by whoever enters it.
    std::string LevelToLoad = "Game";
    // BikeSelection.isEvening: the track scene being started is an evening one; the race set-up
    // passes it to both bikes, which light their tail lamps.
    bool isEvening = false;
    // LsStartingPopUps.isShow2Done / isShow4thDone: the level page's hints for two and for four
    // open levels have been shown in this run.
    bool isShow2Done = false;
    bool isShow4thDone = false;
    // GameManager.lastRace: the figures of the current race, or of the last one once its scene is
    // gone.
    RaceFigures lastRace{};
    // Track scenes built from now on carry their strip model, scenery and decorative props, and the
    // result page's bikes their meshes; off for bots racing many races that nobody watches.
    bool trackScenery = true;

    // The replay the next track scene runs instead of a player (the result page's REPLAY,
    // `--replay`, a verification); the race controller takes it when the scene starts.
    std::shared_ptr<const Replay> watch{};
    // Where a watched replay goes when it is over: the scene to load, or empty to stay (a
    // verification reads the race where it stopped).
    std::string afterReplay{};
    // The replay of the last race the player finished; null before the first.
    std::shared_ptr<const Replay> lastReplay{};
    // The figures of the best run the ghost rode in the last race, for the result page.
    std::optional<RaceFigures> ghostRace{};
    // The result page paid the last race and left for its replay: shown again after it, it pays
    // nothing.
    bool lastRacePaid = false;
};

}  // namespace redline
