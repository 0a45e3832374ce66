// The three advert providers' stand-ins answer as the sandbox settings say, asynchronously, on the
// unscaled clock, and put their advert on screen with a countdown and a close button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/network_a.h"
#include "platform/ads/network_b.h"
#include "platform/ads/network_c.h"
#include "platform/device/sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace redline {
namespace {

// Callback log kept as a component on a scene object. Entries stay in arrival order, so a test can
// read the latest one with back() or search the whole list when the order is not the point.
class Events : public Component {
  public:
    std::vector<std::string> got;
    void Add(const std::string& e) { got.push_back(e); }
};

// Every test runs on simulated time with the short durations set in SetUp: a load answers after
// 0.2 s, or 2 s when slow, and an advert lasts 1 s. The waits in the tests are chosen around these
// numbers, so changing one here means checking each Seconds() call below.
class AdProvidersTest : public ::testing::Test {
  protected:
    Engine engine;
    Events* events = nullptr;
    void SetUp() override {
        Log::Clear();
        Sandbox::Clear();
        Sandbox::Set("network.reachable", "true");
        Sandbox::Set("ads.load_seconds", "0.2");
        Sandbox::Set("ads.slow_seconds", "2");
        Sandbox::Set("ads.video_seconds", "1");
        Sandbox::Set("ads.interstitial_seconds", "1");
        events = &GameObject::Create("Events").AddComponent<Events>();
    }
    // Settings and time scale are reached through static calls, and one test leaves the scale at
    // 0, so both are put back here rather than in the test that changed them.
    void TearDown() override {
        Sandbox::Clear();
        Time::SetTimeScale(1);
    }
    void Seconds(double s) { engine.Advance(s); }
    // Closes the advert as a player would, through its button, which is looked up by its handler's
    // text. Gives false when there is no such button; the && keeps the null pointer from being
    // dereferenced.
    bool CloseAd() {
        Button* b = UIEventSystem::Current().FindButton("CloseAd()");
        return b && UIEventSystem::Current().Click(*b);
    }
    // Name of the provider whose advert is on screen, or "" when there is none. The showing() test
    // has to come first, because the object and its text are dereferenced without a null check.
    static std::string Shown() {
        if (!AdSandbox::Current().showing()) return "";
        return GameObject::Find("AdProvider")->GetComponent<Text>()->text;
    }
    // Turns NetworkA's callbacks into entries of `events`. Call it once at the start of a test: a
    // second call would add every listener again and double the entries.
    void ListenToNetworkA() {
        NetworkA::Events& a = NetworkA::events();
        // Builds a listener that logs a fixed name. The closure keeps only the pointer, so pass
        // string literals, which live as long as the program.
        auto note = [this](const char* name) { return [this, name] { events->Add(name); }; };
        a.InterstitialAdReadyEvent.AddListener(note("ready"));
        // The description goes into the entry so that the table below can tell "No fill" from
        // "Load failed".
        a.InterstitialAdLoadFailedEvent.AddListener(
            [this](const NetworkA::Error& e) { events->Add("load failed: " + e.description); });
        a.InterstitialAdShowFailedEvent.AddListener(
            [this](const NetworkA::Error&) { events->Add("show failed"); });
        a.InterstitialAdOpenedEvent.AddListener(note("opened"));
        a.InterstitialAdClosedEvent.AddListener(note("closed"));
        a.RewardedVideoAdOpenedEvent.AddListener(note("video opened"));
        a.RewardedVideoAdRewardedEvent.AddListener(
            [this](const std::string& p) { events->Add("rewarded " + p); });
        a.RewardedVideoAdClosedEvent.AddListener(note("video closed"));
        a.RewardedVideoAdShowFailedEvent.AddListener(
            [this](const NetworkA::Error&) { events->Add("video show failed"); });
    }
};

TEST_F(AdProvidersTest, NetworkAInterstitialFollowsItsFill) {
    ListenToNetworkA();
    struct Case {
        const char* fill;
        double wait;
        bool ready;
        const char* event;
    };
    // A slow load has said nothing after 0.3 s, hence the empty event; the extra 2 s bring it to
    // 2.3 s, past its 2 s delay. "show_fails" loads like "ready" and differs only once it is
    // shown.
    for (Case c : {Case{"ready", 0.3, true, "ready"}, Case{"empty", 0.3, false, "load failed: No fill"},
                   Case{"load_fails", 0.3, false, "load failed: Load failed"}, Case{"slow", 0.3, false, ""},
                   Case{"show_fails", 0.3, true, "ready"}}) {
        SCOPED_TRACE(c.fill);
        Sandbox::Set("ads.NetworkA.interstitial", c.fill);
        // Without this, back() could return the "closed" left by the case before, and the slow
        // case would not see an empty list.
        events->got.clear();
        NetworkA::LoadInterstitial();
        EXPECT_FALSE(NetworkA::IsInterstitialReady()) << "a load answers later";
        Seconds(c.wait);
        EXPECT_EQ(NetworkA::IsInterstitialReady(), c.ready);
        // back() on an empty vector is undefined, so a list without entries is compared as "".
        EXPECT_EQ(events->got.empty() ? "" : events->got.back(), std::string(c.event));
        if (std::string(c.fill) == "slow") {
            Seconds(2);
            EXPECT_TRUE(NetworkA::IsInterstitialReady());
        }
        // The "empty" and "load_fails" cases end here, while the slow one has become ready by now
        // and is shown like the others.
        if (!NetworkA::IsInterstitialReady()) continue;
        NetworkA::ShowInterstitial();
        // Long enough for the answer to the show to arrive, and far short of the advert's 1 s.
        Seconds(0.05);
        if (std::string(c.fill) == "show_fails") {
            EXPECT_EQ(Shown(), "");
            // A show that fails still finishes with "closed", so code that waits for the close is
            // not left hanging. The failure itself is searched for, since it comes earlier in the
            // list.
            EXPECT_EQ(events->got.back(), "closed");
            EXPECT_NE(std::find(events->got.begin(), events->got.end(), "show failed"), events->got.end());
        } else {
            EXPECT_EQ(Shown(), "NetworkA");
            EXPECT_EQ(events->got.back(), "opened");
            Seconds(1.1);
            EXPECT_EQ(Shown(), "");
            EXPECT_EQ(events->got.back(), "closed");
        }
    }
}

TEST_F(AdProvidersTest, RewardedVideosPayOnlyWhenWatchedToTheEnd) {
    ListenToNetworkA();
    NetworkA::Init("7f3c91ab", NetworkA::AdUnit::RewardedVideo);
    Seconds(0.3);
    ASSERT_TRUE(NetworkA::IsRewardedVideoAvailable());
    struct Case {
        const char* end;
        bool playerCloses;
        bool rewarded;
    };
    // Only a video that runs to its end pays. The last case is set to finish but is closed 0.05 s
    // into its 1 s, which must cost the reward.
    for (Case c : {Case{"finished", false, true}, Case{"skipped", false, false}, Case{"closed", false, false},
                   Case{"finished", true, false}}) {
        SCOPED_TRACE(std::string(c.end) + (c.playerCloses ? ", closed by the player" : ""));
        Sandbox::Set("ads.NetworkA.video", c.end);
        Seconds(0.3);  // it reloads after each video
        ASSERT_TRUE(NetworkA::IsRewardedVideoAvailable());
        events->got.clear();
        NetworkA::ShowRewardedVideo();
        Seconds(0.05);
        EXPECT_EQ(Shown(), "NetworkA");
        if (c.playerCloses) {
            ASSERT_TRUE(CloseAd());
        } else {
            Seconds(1.1);
        }
        EXPECT_EQ(Shown(), "");
        // Searched for rather than read with back(), because the close is logged after the reward.
        const bool rewarded = std::find(events->got.begin(), events->got.end(),
                                        "rewarded DefaultRewardedVideo") != events->got.end();
        EXPECT_EQ(rewarded, c.rewarded);
        EXPECT_EQ(events->got.back(), "video closed");
    }
}

// With the time scale at 0, both the 0.2 s load and the 1 s video must still complete, while
// Time::time() does not move from 0. Exactly one result may arrive.
TEST_F(AdProvidersTest, AdvertsPlayWhileTheGameStandsStill) {
    NetworkC::Initialize("3304512");
    Time::SetTimeScale(0);
    Seconds(0.3);
    ASSERT_TRUE(NetworkC::IsReady());
    std::vector<NetworkC::ShowResult> results;
    NetworkC::Show("rewardedVideo", [&](NetworkC::ShowResult r) { results.push_back(r); });
    Seconds(1.2);
    EXPECT_EQ(results, std::vector<NetworkC::ShowResult>{NetworkC::ShowResult::Finished});
    EXPECT_EQ(Time::time(), 0);
}

// Three shows, three answers in order: failed before Initialize, skipped, and failed on showing.
// Each wait lets one answer arrive before the next show, which is what makes the order of
// `results` predictable.
TEST_F(AdProvidersTest, NetworkCAnswersEveryShowWithAResult) {
    using R = NetworkC::ShowResult;
    std::vector<R> results;
    auto note = [&](R r) { results.push_back(r); };
    NetworkC::Show(note);  // before it is started
    Seconds(0.05);
    NetworkC::Initialize("3304512");
    Seconds(0.3);
    Sandbox::Set("ads.NetworkC.video", "skipped");
    NetworkC::Show("rewardedVideo", note);
    Seconds(1.2);
    Sandbox::Set("ads.NetworkC.interstitial", "show_fails");
    NetworkC::Show(note);
    Seconds(0.05);
    EXPECT_EQ(results, (std::vector<R>{R::Failed, R::Skipped, R::Failed}));
    Sandbox::Set("ads.NetworkC.supported", "false");
    EXPECT_FALSE(NetworkC::isSupported());
}

// Destroy comes while the 0.2 s load is still pending, so the 0.3 s wait passes the moment its
// answer was due. The second wait does the same after the object has been freed.
TEST_F(AdProvidersTest, NetworkBEventsStopWithTheDestroyedInterstitial) {
    NetworkB::Initialize("nb-interstitial");
    auto ad = std::make_unique<NetworkBInterstitial>("nb-interstitial");
    int loaded = 0;
    ad->OnAdLoaded.AddListener([&] { ++loaded; });
    ad->LoadAd({});
    ad->Destroy();
    Seconds(0.3);
    EXPECT_EQ(loaded, 0);
    ad.reset();
    Seconds(0.3);  // nothing reaches the freed object

    Sandbox::Set("network.reachable", "false");
    NetworkBRewardBasedVideoAd& video = NetworkBRewardBasedVideoAd::Instance();
    std::string failure;
    video.OnAdFailedToLoad.AddListener([&](const std::string& m) { failure = m; });
    video.LoadAd({}, "nb-rewarded");
    Seconds(0.3);
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_EQ(failure, "Network error");
}

}  // namespace
}  // namespace redline
