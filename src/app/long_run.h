#pragma once
// A bot that plays the game for a long time the way a player does, to show that nothing builds up:
// loop after loop from the main menu it watches a rewarded video in the store (finished, skipped
// or closed in turn, and one more from the coins pop-up when it offers one), goes to the level
// page, the garage (buying the next bike when the coins allow), a race of the highest open level
// among the first ones and its result page, with the interstitials the service hub brings on the
// way and the prompts the game offers (long_run_prompts.h). Every few loops the game is launched
// again on the same profile, and that launch's notification is followed to its coins
// (long_run_notifications.h). Each loop records the coins every step paid, the process's memory
// and the longest frame.
//
// Every launch moves the device's wall clock days on; before it has gone further than a player
// keeps a device, a new player starts on a fresh profile in memory, with the clock set right.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/long_run_notifications.h"
#include "app/long_run_prompts.h"
#include "app/long_run_report.h"

namespace redline {

struct LongRunSettings {
    double minutes = 60;         // of wall-clock time; the loop under way finishes
    int maxLoops = 0;            // stops after this many loops; 0: no limit
    double frameSeconds = 0.02;  // s of game time per frame
    std::uint64_t seed = 1;
    int loopsPerLaunch = 3;  // the game is launched again after this many loops, > 0
    // h the launches may move the wall clock on for one player: twenty years, well inside the
    // clock's reach, whatever the interval of the notifications.
    double playerClockHours = 20 * 365 * 24.0;
};

class LongRun {
  public:
    explicit LongRun(LongRunSettings settings);
    ~LongRun();
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // `onLoop` after every loop.
    LongRunReport Play(const std::function<void(const LongRunLoop&)>& onLoop = {});

  private:
    struct Game;

    bool Launch();
    bool Loop(int index, LongRunLoop& loop, std::string& stoppedBy);
    bool WatchStoreVideo(LongRunLoop& loop);
    bool WatchVideo(const char* button, int coins, LongRunLoop& loop);
    // Why the race and its pages did not lead back to the main menu; null when they did.
    const char* Race(int index, LongRunLoop& loop);

    LongRunSettings settings_;
    std::unique_ptr<Game> game_;
    LongRunPrompts prompts_;
    LongRunNotifications notifications_;
    int player_ = -1;
    double clockAtStart_ = 0;  // the wall clock's offset when the run began, h
};

}  // namespace redline
