/*
 * Plays the game round after round through menu taps and a race bot, and measures each round. Play
 * boots the start scene and calls Loop until the time, the loop limit or a failed step ends the
 * run. Loop goes through the store's video and then a race, whose helpers fill the same
 * LongRunLoop; a false from one of them ends the run. Meanwhile LoopWatch, an engine system,
 * gathers frame times and adverts, which Loop takes at the end. The report's methods derive their
 * totals from the stored loops.
 */
#include "app/long_run.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/autoplay/race_bot.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/prefs.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "services/service_config.h"

namespace redline {
namespace {

// "finished" must stay first: WatchVideo and ToJson take entry 0 as the one ending that earns
// coins.
constexpr const char* kVideoEnds[] = {"finished", "skipped", "closed"};
constexpr const char* kProviders[] = {"NetworkA", "NetworkB", "NetworkC"};
constexpr int kLevelsRaced = 3;          // the loops go round the first levels
constexpr double kVideoLoadSeconds = 3;  // a video shows within this, or there was none to show
constexpr int kVideoTries = 5;           // taps on the button before giving up on a video
constexpr double kVideoSeconds = 30;     // and is gone within this
constexpr double kSettleSeconds = 2.5;   // for a payment that comes late, or twice
constexpr double kLookSeconds = 4;       // a player looks at a page before tapping on it

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The second number in statm counts resident pages, so with 4096-byte pages the factor is 4 and
// 1000 pages give 4000 KB. A file that cannot be read gives 0.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int Coins() {
    return Prefs::GetInt("TotalMoney", 0);
}

// What a loop looks for in every frame, whoever runs it: the wall-clock time from one frame's input
// phase to the next one's, and the adverts coming on screen.
class LoopWatch : public EngineSystem {
  public:
    void OnInput() override {
        const double now = Now();
        // The very first frame has no earlier one to measure from. last_ survives the takes, so a
        // gap that spans a take still counts, in the loop that comes after it.
        if (last_ > 0) slowestMs_ = std::max(slowestMs_, (now - last_) * 1000);
        last_ = now;
        const bool showing = AdSandbox::Current().showing();
        // Only the change from hidden to showing adds one: an advert on screen for 200 frames
        // counts once, as does one still up when the counter is taken.
        adverts_ += showing && !showing_;
        showing_ = showing;
    }
    double TakeSlowestMs() { return std::exchange(slowestMs_, 0); }
    int TakeAdverts() { return std::exchange(adverts_, 0); }

  private:
    double last_ = 0;
    double slowestMs_ = 0;
    bool showing_ = false;
    int adverts_ = 0;
};

}  // namespace

int LongRunReport::interstitials() const {
    int n = 0;
    for (const LongRunLoop& l : loops) n += l.interstitials;
    return n;
}

// Counts loops, not videos. A skipped video that paid 50 coins leaves 50 paid against 0 expected,
// which makes its loop wrong.
int LongRunReport::wrongPayments() const {
    return static_cast<int>(std::count_if(
        loops.begin(), loops.end(), [](const LongRunLoop& l) { return l.coinsPaid != l.coinsExpected; }));
}

double LongRunReport::slowestFrameMs() const {
    double slowest = 0;
    for (const LongRunLoop& l : loops) slowest = std::max(slowest, l.slowestFrameMs);
    return slowest;
}

double LongRunReport::memoryGrowthPerLoopKb() const {
    const auto warm = static_cast<std::size_t>(LongRun::kWarmUpLoops);
    // With no loop beyond the warm-up there is nothing to compare, and the division below would be
    // by zero.
    if (loops.size() <= warm) return 0;
    // The baseline is the last warm-up loop. With 12 loops, 20000 KB after the second and 21000 KB
    // after the last, growth is 1000 / 10 = 100 KB per loop; shrinking memory gives a negative
    // figure.
    return double(loops.back().memoryKb - loops[warm - 1].memoryKb) / double(loops.size() - warm);
}

nlohmann::json LongRunReport::ToJson() const {
    int videos = 0, finished = 0;
    for (const LongRunLoop& l : loops) {
        videos += l.videos;
        // The videos of one loop share one ending, so either all of them count as finished or none
        // does.
        finished += l.videoEnd == kVideoEnds[0] ? l.videos : 0;
    }
    return {{"summary",
             {{"loops", loops.size()},
              {"minutes", minutes},
              {"videos", videos},
              {"videos_finished", finished},
              {"wrong_payments", wrongPayments()},
              {"interstitials", interstitials()},
              {"memory_kb_first", loops.empty() ? 0 : loops.front().memoryKb},
              {"memory_kb_last", loops.empty() ? 0 : loops.back().memoryKb},
              {"memory_growth_kb_per_loop", memoryGrowthPerLoopKb()},
              {"slowest_frame_ms", slowestFrameMs()},
              {"stopped_by", stoppedBy.empty() ? nlohmann::json(nullptr) : nlohmann::json(stoppedBy)}}}};
}

LongRun::LongRun(Engine& engine, RaceSession& session, LongRunSettings settings)
    : engine_(engine), session_(session), settings_(settings), taps_(engine, settings.frameSeconds) {}

LongRunReport LongRun::Play(const std::function<void(const LongRunLoop&)>& onLoop) {
    LongRunReport report;
    const double start = Now();
    // A failed boot fills stoppedBy, which the loop condition tests, so no loop is played and the
    // report comes back empty with its reason.
    if (!engine_.Boot("Start")) report.stoppedBy = "the start scene did not load";
    for (int i = 0; report.stoppedBy.empty(); ++i) {
        // Both limits are looked at only between loops, and reaching one leaves stoppedBy empty:
        // that is how a run ends normally.
        if ((Now() - start) / 60 >= settings_.minutes) break;
        if (settings_.maxLoops > 0 && i >= settings_.maxLoops) break;
        LongRunLoop loop;
        // A loop that broke off is not stored, since its memory, frame time and advert figures
        // were never filled in.
        if (!Loop(i, loop, report.stoppedBy)) break;
        report.loops.push_back(loop);
        if (onLoop) onLoop(loop);
    }
    report.minutes = (Now() - start) / 60;
    return report;
}

bool LongRun::Loop(int index, LongRunLoop& loop, std::string& stoppedBy) {
    // The two takes below discard what the watch gathered before this loop, so that it is not
    // charged with it.
    LoopWatch& watch = engine_.System<LoopWatch>();
    (void)watch.TakeSlowestMs();
    (void)watch.TakeAdverts();
    // Loops 0, 1 and 2 get finished, skipped and closed, and loop 3 starts again with finished.
    loop.videoEnd = kVideoEnds[index % std::size(kVideoEnds)];
    // Every provider gets the same ending, so the coins to expect do not depend on which of them
    // shows the video.
    for (const char* provider : kProviders)
        Sandbox::Set(std::string("ads.") + provider + ".video", loop.videoEnd);
    if (!taps_.Wait([] { return MenuTaps::Shown("MainMenu"); }, 15)) {
        stoppedBy = "loop " + std::to_string(index) + ": the main menu was not reached";
        return false;
    }
    if (!WatchStoreVideo(loop)) {
        stoppedBy = "loop " + std::to_string(index) + ": the store's video could not be asked for";
        return false;
    }
    if (!Race(index, loop)) {
        stoppedBy = "loop " + std::to_string(index) + ": the race did not lead back to the main menu";
        return false;
    }
    loop.memoryKb = ResidentKb();
    loop.slowestFrameMs = watch.TakeSlowestMs();
    // The watch counts every advert, videos included: 3 appearances with 2 videos shown leave 1
    // interstitial.
    loop.interstitials = watch.TakeAdverts() - loop.videos;
    return true;
}

bool LongRun::WatchStoreVideo(LongRunLoop& loop) {
    const ServiceConfig& config = ServiceConfig::Get();
    if (!taps_.TapWhenReady("ShowMenu(3)")) return false;
    // A condition that never holds makes Wait a plain pause that keeps the frames running.
    taps_.Wait([] { return false; }, kLookSeconds);
    if (!WatchVideo("WatchVideo()", config.storeVideoCoins, loop)) return false;
    // A paid video's pop-up offers one more.
    if (taps_.Wait([] { return MenuTaps::CanTap("WatchVideoClick()"); }, 2) &&
        !WatchVideo("WatchVideoClick()", config.rewardToWatchAnotherVideo, loop))
        return false;
    // The pop-up may not be there, for instance when no coins were paid, so a missing Close button
    // is no failure.
    if (MenuTaps::CanTap("Close()")) taps_.TapWhenReady("Close()");
    return taps_.TapWhenReady("ShowMenu(0)");
}

// False only when the button could not be tapped. A video that never shows is not a failure: it is
// left out of the count and nothing is expected for it, but coins that arrive anyway are still
// recorded.
bool LongRun::WatchVideo(const char* button, int coins, LongRunLoop& loop) {
    AdSandbox& ads = AdSandbox::Current();
    // A player waits for an interstitial to go, and sees it gone, before asking for a video.
    taps_.Wait([&] { return !ads.showing(); }, kVideoSeconds);
    // This extra frame lets LoopWatch see the screen without an advert. Without it, a video right
    // after an interstitial could pass for the same appearance, and the interstitial count would
    // come out one short.
    taps_.Frame();
    // Taken just before the tap, so that coins earned earlier, such as in a race, stay out of the
    // payment.
    const int before = Coins();
    // The first videos are still loading when the menu opens: a player tries again.
    bool shown = false;
    for (int tries = 0; tries < kVideoTries && !shown; ++tries) {
        if (!taps_.TapWhenReady(button)) return false;
        shown = taps_.Wait([&] { return ads.showing(); }, kVideoLoadSeconds);
    }
    if (shown) {
        ++loop.videos;
        taps_.Wait([&] { return !ads.showing(); }, kVideoSeconds);
    }
    // The balance is read only after this pause, so a late or repeated payment still falls to this
    // video.
    taps_.Wait([] { return false; }, kSettleSeconds);
    // With a reward of 100, a finished video adds 100 to what is expected. A balance going from
    // 500 to 600 matches it; one going to 700 records 200 paid and marks the loop as wrong.
    if (shown && loop.videoEnd == kVideoEnds[0]) loop.coinsExpected += coins;
    loop.coinsPaid += Coins() - before;
    return true;
}

bool LongRun::Race(int index, LongRunLoop& loop) {
    if (!taps_.ReachLevelPage()) return false;
    // Takes the highest unlocked level, held to 1 to 3: a fresh profile's 0 becomes 1, and 7
    // becomes 3.
    loop.level = std::clamp(Prefs::GetInt("LevelsUnlocked", 0), 1, kLevelsRaced);
    if (!taps_.ChooseLevel(loop.level) || !taps_.ShowBike(1) || !taps_.TapWhenReady("GotoLevel()"))
        return false;
    // The bot is told not to load the scene itself, so the track chosen through the menus must be
    // active, with its game manager in place, before the bot starts.
    auto onTrack = [this] {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == session_.LevelToLoad && GameManager::instance;
    };
    if (!taps_.Wait(onTrack, 10)) return false;
    // The seed is the same for every loop; the salt, 1 for loop 0 and 2 for loop 1, is what
    // differs from one loop to the next.
    RaceSetup setup{.level = loop.level,
                    .seed = settings_.seed,
                    .personSalt = static_cast<std::uint64_t>(index) + 1,
                    .scene = session_.LevelToLoad,
                    .frameSeconds = settings_.frameSeconds,
                    .loadScene = false};
    RaceResult result = RaceBot(engine_, session_, setup).Play();
    loop.won = result.won;
    // The result page leads to the level page, and one more tap goes back to the main menu, where
    // the next loop expects to start.
    return taps_.LeaveResult(result.won) && taps_.TapWhenReady("ShowMenu(0)");
}

}  // namespace redline
