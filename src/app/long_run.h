#pragma once
// A bot that plays the game for a long time the way a player does, to show that nothing builds up:
// loop after loop from the main menu it watches a rewarded video in the store (finished, skipped
// or closed in turn, and one more from the coins pop-up when it offers one), goes to the level
// page, the garage, a race and its result page, with the interstitials the service hub brings on
// the way. Each loop records the coins its videos paid, the process's memory and the longest frame.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/menu_taps.h"

namespace redline {

class Engine;
struct RaceSession;

struct LongRunSettings {
    double minutes = 60;         // of wall-clock time; the loop under way finishes
    int maxLoops = 0;            // stops after this many loops; 0: no limit
    double frameSeconds = 0.02;  // s of game time per frame
    std::uint64_t seed = 1;
};

struct LongRunLoop {
    int level = 0;
    bool won = false;
    std::string videoEnd;  // how this loop's videos ended: finished, skipped or closed
    int videos = 0;        // shown
    int coinsExpected = 0;
    int coinsPaid = 0;
    int interstitials = 0;  // adverts on screen other than the videos
    long memoryKb = 0;      // resident, after the loop
    double slowestFrameMs = 0;
};

struct LongRunReport {
    std::vector<LongRunLoop> loops;
    double minutes = 0;
    std::string stoppedBy;  // empty when every loop ran to its end

    // Loops whose videos paid other than exactly once per finished video.
    [[nodiscard]] int wrongPayments() const;
    [[nodiscard]] int interstitials() const;
    [[nodiscard]] double slowestFrameMs() const;
    // Growth of resident memory per loop from the end of the warm-up loop to the last loop, KB.
    [[nodiscard]] double memoryGrowthPerLoopKb() const;
    [[nodiscard]] nlohmann::json ToJson() const;
};

class LongRun {
  public:
    static constexpr int kWarmUpLoops = 2;  // first-use caches fill here

    // The engine must have the game's scenes registered with `session` and the profile open.
    LongRun(Engine& engine, RaceSession& session, LongRunSettings settings);

    // `onLoop` after every loop.
    LongRunReport Play(const std::function<void(const LongRunLoop&)>& onLoop = {});

  private:
    bool Loop(int index, LongRunLoop& loop, std::string& stoppedBy);
    bool WatchStoreVideo(LongRunLoop& loop);
    bool WatchVideo(const char* button, int coins, LongRunLoop& loop);
    bool Race(int index, LongRunLoop& loop);

    Engine& engine_;
    RaceSession& session_;
    LongRunSettings settings_;
    MenuTaps taps_;
};

}  // namespace redline
