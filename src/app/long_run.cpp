#include "app/long_run.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <utility>

#include "app/autoplay/race_bot.h"
#include "app/headless_runner.h"
#include "app/menu_taps.h"
#include "frontend/profile/profile_keys.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/device/sandbox.h"
#include "platform/device/wall_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_store.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "services/service_config.h"

namespace redline {
namespace {

constexpr const char* kVideoEnds[] = {"finished", "skipped", "closed"};
constexpr const char* kProviders[] = {"NetworkA", "NetworkB", "NetworkC"};
// The loops race the highest open level among the first ones: the rating's and the share's
// levels are among them.
constexpr int kLevelsRaced = 5;
constexpr double kVideoLoadSeconds = 3;  // a video shows within this, or there was none to show
constexpr int kVideoTries = 5;           // taps on the button before giving up on a video
constexpr double kVideoSeconds = 30;     // and is gone within this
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

// One launch of the game: a new engine on the profile of the run. The session outlives the engine.
struct LongRun::Game {
    RaceSession session;
    Engine engine;
    MenuTaps taps;

    explicit Game(double frameSeconds) : taps(engine, frameSeconds) { PrepareLaunch(engine, session); }
};

LongRun::LongRun(LongRunSettings settings) : settings_(settings), clockAtStart_(WallClock::OffsetHours()) {
    settings_.loopsPerLaunch = std::max(settings_.loopsPerLaunch, 1);
}

LongRun::~LongRun() = default;

LongRunReport LongRun::Play(const std::function<void(const LongRunLoop&)>& onLoop) {
    LongRunReport report;
    const double start = Now();
    for (int i = 0; report.stoppedBy.empty(); ++i) {
        if ((Now() - start) / 60 >= settings_.minutes) break;
        if (settings_.maxLoops > 0 && i >= settings_.maxLoops) break;
        LongRunLoop loop;
        if (!Loop(i, loop, report.stoppedBy)) break;
        report.loops.push_back(loop);
        if (onLoop) onLoop(loop);
    }
    report.minutes = (Now() - start) / 60;
    game_.reset();
    return report;
}

bool LongRun::Launch() {
    const bool newPlayer =
        player_ < 0 || WallClock::OffsetHours() - clockAtStart_ >= settings_.playerClockHours;
    game_.reset();
    if (newPlayer) {
        ++player_;
        Sandbox::Set("clock.offset_hours", fmt::format("{}", clockAtStart_));
        Prefs::UseMemory(ProfileKeys::Schema());
        // Nobody watches: the replays land in order with the values.
        Prefs::Store().WriteReplaysOnAThread(false);
        prompts_.NewPlayer();
    }
    game_ = std::make_unique<Game>(settings_.frameSeconds);
    if (!game_->engine.Boot("Start")) return false;
    notifications_.Launched(newPlayer);
    return true;
}

bool LongRun::Loop(int index, LongRunLoop& loop, std::string& stoppedBy) {
    auto stop = [&](const std::string& why) {
        stoppedBy = "loop " + std::to_string(index) + ": " + why;
        return false;
    };
    loop.launched = index % settings_.loopsPerLaunch == 0;
    if (loop.launched && !Launch()) return stop("the start scene did not load");
    loop.player = player_;
    MenuTaps& taps = game_->taps;
    LoopWatch& watch = game_->engine.System<LoopWatch>();
    (void)watch.TakeSlowestMs();
    (void)watch.TakeAdverts();
    loop.videoEnd = kVideoEnds[index % std::size(kVideoEnds)];
    for (const char* provider : kProviders)
        Sandbox::Set(std::string("ads.") + provider + ".video", loop.videoEnd);
    if (!taps.ClaimWelcomeGift([] { return MenuTaps::Shown("MainMenu"); }))
        return stop("the main menu was not reached");
    if (loop.launched) loop.notification = notifications_.Follow(taps);
    if (!prompts_.FromRateButton(taps, loop.prompts))
        return stop("the menu's rating prompt was not answered");
    if (!WatchStoreVideo(loop)) return stop("the store's video could not be asked for");
    if (const char* why = Race(index, loop)) return stop(why);
    loop.memoryKb = ResidentKb();
    loop.slowestFrameMs = watch.TakeSlowestMs();
    loop.interstitials = watch.TakeAdverts() - loop.videos;
    return true;
}

bool LongRun::WatchStoreVideo(LongRunLoop& loop) {
    MenuTaps& taps = game_->taps;
    const ServiceConfig& config = ServiceConfig::Get();
    if (!taps.TapWhenReady("ShowMenu(3)")) return false;
    taps.Look(kLookSeconds);
    if (!WatchVideo("WatchVideo()", config.storeVideoCoins, loop)) return false;
    // A paid video's pop-up offers one more.
    if (taps.Wait([] { return MenuTaps::CanTap("WatchVideoClick()"); }, 2) &&
        !WatchVideo("WatchVideoClick()", config.rewardToWatchAnotherVideo, loop))
        return false;
    taps.CloseCoinsPopUp();
    return taps.TapWhenReady("ShowMenu(0)");
}

bool LongRun::WatchVideo(const char* button, int coins, LongRunLoop& loop) {
    MenuTaps& taps = game_->taps;
    AdSandbox& ads = AdSandbox::Current();
    // A player waits for an interstitial to go, and sees it gone, before asking for a video.
    taps.WaitForNoAdvert(kVideoSeconds);
    taps.Frame();
    const int before = MenuTaps::Coins();
    // The first videos are still loading when the menu opens: a player tries again.
    bool shown = false;
    for (int tries = 0; tries < kVideoTries && !shown; ++tries) {
        if (!taps.TapWhenReady(button)) return false;
        shown = taps.Wait([&] { return ads.showing(); }, kVideoLoadSeconds);
    }
    if (shown) {
        ++loop.videos;
        taps.WaitForNoAdvert(kVideoSeconds);
    }
    taps.Look(kPaymentSettleSeconds);
    if (shown && loop.videoEnd == kVideoEnds[0]) loop.videoCoins.expected += coins;
    loop.videoCoins.paid += MenuTaps::Coins() - before;
    return true;
}

const char* LongRun::Race(int index, LongRunLoop& loop) {
    MenuTaps& taps = game_->taps;
    RaceSession& session = game_->session;
    if (!taps.ReachLevelPage()) return "the level page was not reached";
    loop.level = std::clamp(Prefs::GetInt("LevelsUnlocked", 0), 1, kLevelsRaced);
    if (!taps.ChooseLevel(loop.level)) return "the garage was not reached";
    taps.BuyAffordableBikes();
    loop.bike = MenuTaps::HighestOwnedBike();
    if (!taps.ShowBike(loop.bike) || !taps.TapWhenReady("GotoLevel()")) return "the race did not start";
    auto onTrack = [&session] {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == session.LevelToLoad && GameManager::instance;
    };
    if (!taps.Wait(onTrack, 10)) return "the track did not load";
    RaceSetup setup{.level = loop.level,
                    .bike = loop.bike,
                    .seed = settings_.seed,
                    .personSalt = static_cast<std::uint64_t>(index) + 1,
                    .scene = session.LevelToLoad,
                    .frameSeconds = settings_.frameSeconds,
                    .loadScene = false};
    RaceResult result = RaceBot(game_->engine, session, setup).Play();
    loop.won = result.won;
    if (!prompts_.OnResultPage(taps, loop.prompts)) return "the result page's prompt was not answered";
    if (!taps.WaitForNoAdvert() || !taps.LeaveResult(result.won) || !taps.TapWhenReady("ShowMenu(0)"))
        return "the result page did not lead back to the main menu";
    return nullptr;
}

}  // namespace redline
