// The mediator's show chains and fallbacks, its guards and its retries, with the sandbox providers
// set ready or not for each case.

#include <gtest/gtest.h>

#include "param_names.h"
#include "services_fixture.h"

namespace redline::testing {
namespace {

// What is ready when a chain runs: A and B loaded (or not), C enabled by the hub and filled.
struct Ready {
    // NetworkC takes two fields because a fill alone does not bring it into a chain: with a, b and
    // cEnabled false and c true, the tables below expect nothing on screen.
    bool a = false, b = false, cEnabled = false, c = false;
};

// Builds the case's test name from the entry letter and the flags that are set, so entry A with
// {false, true, true, true} gives A_B_Cenabled_Cready. GoogleTest needs unique names within a
// suite, so two rows with the same entry and flags would clash.
std::string Describe(const char* entry, Ready r) {
    std::string n = entry;
    n += r.a ? "_A" : "";
    n += r.b ? "_B" : "";
    n += r.cEnabled ? "_Cenabled" : "";
    n += r.c ? "_Cready" : "";
    return n;
}

class MediationTest : public ServicesTest {
  protected:
    // Boots with each provider's fill as `ready` asks, and loads what it asks for.
    void BootWith(Ready r, bool rewarded) {
        // The format completes the sandbox key, as in ads.NetworkA.rewarded. The fills are set
        // before the boot so that a load started during it already meets them.
        const char* format = rewarded ? ".rewarded" : ".interstitial";
        Sandbox::Set(std::string("ads.NetworkA") + format, r.a ? "ready" : "empty");
        Sandbox::Set(std::string("ads.NetworkB") + format, r.b ? "ready" : "empty");
        Sandbox::Set(std::string("ads.NetworkC") + format, r.c ? "ready" : "empty");
        BootToMenu();
        if (rewarded) {
            // NetworkA's video is not requested here; the check at the end expects it to be
            // available after the boot alone.
            mediator().RequestNetworkBRewardedVideo();
            // Assigned after the boot, so that the case's value replaces whatever the start left
            // in the flag.
            mediator().IsEnableNetworkCReward = r.cEnabled;
        } else {
            mediator().LoadNetworkAInterstitial();
            mediator().RequestNetworkBInterstitial();
            mediator().IsEnableNetworkCInterstitial = r.cEnabled;
        }
        Advance(0.5);
        // Confirms NetworkA's state before the chain runs, since a wrong one would change which
        // provider is expected. A failing ASSERT returns from this helper alone: the calling test
        // goes on and is reported as failed.
        ASSERT_EQ(rewarded ? NetworkA::IsRewardedVideoAvailable() : NetworkA::IsInterstitialReady(), r.a);
    }
};

struct ChainCase {
    const char* entry;  // A, B or C
    Ready ready;
    const char* shown;  // the provider on screen afterwards; "" for none
    std::string PrintedName() const { return Describe(entry, ready); }
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.PrintedName();
}

class InterstitialChain : public MediationTest, public ::testing::WithParamInterface<ChainCase> {};

// Enters the mediator at the case's provider once the loads have settled, then reads which advert
// reached the screen.
TEST_P(InterstitialChain, ShowsTheFirstReadyProviderInItsOrder) {
    const ChainCase& c = GetParam();
    BootWith(c.ready, false);
    switch (c.entry[0]) {
        case 'A':
            mediator().ShowNetworkAInterstitial();
            break;
        case 'B':
            mediator().ShowNetworkBInterstitial();
            break;
        default:
            mediator().ShowNetworkCInterstitial();
            break;
    }
    Advance(0.1);
    EXPECT_EQ(AdOnScreen(), c.shown);
    // The log line is checked for entry A; a row for B or C that shows nothing is judged by the
    // empty screen.
    if (std::string(c.shown).empty() && c.entry[0] == 'A') {
        EXPECT_TRUE(Log::Contains("------- Interstital ads not ready to display"));
    }
}

// The rows fix the orders: entry A tries A, B, C and entry B tries B, A, C. With B entered and
// {true, false, true, true}, B is empty, so A is shown before the equally ready C is reached.
INSTANTIATE_TEST_SUITE_P(Mediation, InterstitialChain,
                         ::testing::Values(ChainCase{"A", {true, true, true, true}, "NetworkA"},
                                           ChainCase{"A", {false, true, true, true}, "NetworkB"},
                                           ChainCase{"A", {false, false, true, true}, "NetworkC"},
                                           ChainCase{"A", {false, false, false, true}, ""},
                                           ChainCase{"B", {true, true, true, true}, "NetworkB"},
                                           ChainCase{"B", {true, false, true, true}, "NetworkA"},
                                           ChainCase{"B", {false, false, true, true}, "NetworkC"},
                                           ChainCase{"B", {false, false, false, false}, ""},
                                           ChainCase{"C", {true, true, true, true}, "NetworkC"},
                                           // NetworkC chosen and not ready: nothing, whoever else is ready.
                                           ChainCase{"C", {true, true, true, false}, ""}),
                         [](const auto& info) { return info.param.PrintedName(); });

class RewardedChain : public MediationTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(RewardedChain, ShowsTheFirstProviderWithAVideoOrSaysNoneIsReady) {
    const ChainCase& c = GetParam();
    BootWith(c.ready, true);
    // Drops the page calls made during the boot, so that the toast count below belongs to this
    // show.
    pages.calls.clear();
    if (c.entry[0] == 'A')
        mediator().ShowNetworkARewardVideo();
    else
        mediator().ShowNetworkBRewardedVideo();
    Advance(0.1);
    EXPECT_EQ(AdOnScreen(), c.shown);
    // The guard must be up exactly when a video is on screen. Left up after an empty chain, it
    // would block later videos.
    EXPECT_EQ(mediator().IsRewardVideoRequested, !std::string(c.shown).empty());
    EXPECT_EQ(pages.Count("toast Video not ready to display"), std::string(c.shown).empty() ? 1 : 0);
}

// The orders match the interstitial ones. The last row of each entry has NetworkC filled but not
// enabled, so the chain ends with the toast and no video.
INSTANTIATE_TEST_SUITE_P(Mediation, RewardedChain,
                         ::testing::Values(ChainCase{"A", {true, true, true, true}, "NetworkA"},
                                           ChainCase{"A", {false, true, true, true}, "NetworkB"},
                                           ChainCase{"A", {false, false, true, true}, "NetworkC"},
                                           ChainCase{"A", {false, false, false, true}, ""},
                                           ChainCase{"B", {true, true, true, true}, "NetworkB"},
                                           ChainCase{"B", {true, false, true, true}, "NetworkA"},
                                           ChainCase{"B", {false, false, true, true}, "NetworkC"},
                                           ChainCase{"B", {false, false, false, true}, ""}),
                         [](const auto& info) { return info.param.PrintedName(); });

// The flag means a different provider in each test: NetworkB's fill for the interstitial,
// NetworkA's for the video.
class NetworkCFallback : public MediationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NetworkCFallback, AFailedInterstitialFallsBackToBThenA) {
    const bool bReady = GetParam();
    Sandbox::Set("ads.NetworkC.interstitial", "show_fails");
    // NetworkA's fill is left at the sandbox's default, and the false case relies on that to find
    // NetworkA ready as the last resort.
    Sandbox::Set("ads.NetworkB.interstitial", bReady ? "ready" : "empty");
    BootToMenu();
    mediator().LoadNetworkAInterstitial();
    mediator().RequestNetworkBInterstitial();
    Advance(0.5);
    mediator().ShowNetworkCInterstitial();
    // Must be read before time advances: the flag goes up with the show call and is down again
    // once the failure has been delivered.
    EXPECT_TRUE(mediator().IsNetworkCAdRequested);
    Advance(0.1);
    EXPECT_FALSE(mediator().IsNetworkCAdRequested);
    EXPECT_EQ(AdOnScreen(), bReady ? "NetworkB" : "NetworkA");
    // Three seconds outlast the advert. With bReady true NetworkB's advert has been shown and
    // closed by then; with false its load had failed, so the pointer is null on both paths.
    Advance(3);
    EXPECT_EQ(mediator().NetworkBInterstitialAd, nullptr) << "destroyed when it closed or failed to load";
}

TEST_P(NetworkCFallback, AFailedVideoFallsBackToAThenBOrSaysNoneIsReady) {
    const bool aReady = GetParam();
    Sandbox::Set("ads.NetworkC.rewarded", "show_fails");
    Sandbox::Set("ads.NetworkA.rewarded", aReady ? "ready" : "empty");
    // NetworkB stays empty in both runs, so aReady alone decides between a NetworkA video and the
    // toast.
    Sandbox::Set("ads.NetworkB.rewarded", "empty");
    BootToMenu();
    pages.calls.clear();
    mediator().ShowNetworkCRewardedVideoAd();
    // The direct NetworkC show raises the guard at once. The failure lowers it, so it is down
    // afterwards even when NetworkA's video is on screen.
    EXPECT_TRUE(mediator().IsRewardVideoRequested);
    Advance(0.1);
    EXPECT_EQ(AdOnScreen(), aReady ? "NetworkA" : "");
    EXPECT_EQ(pages.Count("toast Video not ready to display"), aReady ? 0 : 1);
    EXPECT_FALSE(mediator().IsNetworkCVideoRequested);
    EXPECT_FALSE(mediator().IsRewardVideoRequested) << "the fallback show does not set the guard";
}

// Bool() gives false and true, so the two tests above make four runs.
INSTANTIATE_TEST_SUITE_P(Mediation, NetworkCFallback, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OtherReady" : "OtherNotReady"; });

TEST_F(MediationTest, ASecondRewardedVideoIsRefusedWhileOneIsOnScreen) {
    BootToMenu();
    int answers = 0;
    // Starts through the hub so that the answer to the player can be counted; the refused calls
    // below go straight to the mediator.
    hub().ShowRewardVideoWithCallback([&](bool) { ++answers; });
    Advance(0.1);
    ASSERT_EQ(AdOnScreen(), "NetworkA");
    Log::Clear();
    mediator().ShowNetworkARewardVideo();
    mediator().ShowNetworkBRewardedVideo();
    mediator().ShowNetworkCRewardedVideoAd();
    EXPECT_TRUE(Log::Contains("------- a rewarded video is on screen already; refused"));
    // By now the first video has ended. One answer shows that the three refused calls neither
    // replaced the callback's result nor triggered it again.
    Advance(2.1);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(mediator().IsRewardVideoRequested);
}

struct EndCase {
    // The provider's number as the hub's rotation list uses it: 1 is NetworkA, 2 NetworkB, 3
    // NetworkC.
    int kind;
    const char* end;
    bool rewarded;
    std::string PrintedName() const {
        // Turns the number into a letter: kind 2 gives 'A' + 2 - 1, which is B, so a closed video
        // is named NetworkB_closed.
        return std::string("Network") + static_cast<char>('A' + kind - 1) + "_" + end;
    }
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.PrintedName();
}

class VideoEnding : public MediationTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(VideoEnding, TheHubHearsWhetherTheVideoEarnedItsReward) {
    const EndCase& c = GetParam();
    // Cuts the provider out of the printed name: seven letters of Network plus one more, so
    // NetworkB_closed gives NetworkB. A change to PrintedName() must keep those first eight
    // characters.
    const std::string provider = c.PrintedName().substr(0, 8);
    Sandbox::Set("ads." + provider + ".video", c.end);
    BootToMenu();
    // A list with one slot forces the provider under test. The index is set afterwards so that it
    // refers to this list and not to the one from the boot.
    hub().RotationVideoAdsList = {c.kind};
    hub().SetInitialAdIndex();
    hub().RequestRewardVideo();
    Advance(0.5);
    std::vector<bool> outcomes;
    hub().ShowRewardVideoWithCallback([&](bool r) { outcomes.push_back(r); });
    Advance(0.1);
    EXPECT_EQ(AdOnScreen(), provider);
    Advance(2.1);
    // Comparing the whole vector checks the number of answers as well as the value: a second
    // callback would make it longer and fail the test.
    EXPECT_EQ(outcomes, std::vector<bool>{c.rewarded});
    EXPECT_FALSE(mediator().IsRewardVideoRequested);
}

// A reward comes from a finished video alone; skipped and closed ones report false, and NetworkC
// is tried with both.
INSTANTIATE_TEST_SUITE_P(Mediation, VideoEnding,
                         ::testing::Values(EndCase{1, "finished", true}, EndCase{1, "skipped", false},
                                           EndCase{2, "finished", true}, EndCase{2, "closed", false},
                                           EndCase{3, "finished", true}, EndCase{3, "skipped", false},
                                           EndCase{3, "closed", false}),
                         [](const auto& info) { return info.param.PrintedName(); });

TEST_F(MediationTest, AFailedNetworkBRewardedLoadIsRetriedOnce) {
    Sandbox::Set("ads.NetworkB.rewarded", "load_fails");
    BootToMenu();
    // Discards the boot's log, so that loads made during the start are not counted below.
    Log::Clear();
    mediator().RequestNetworkBRewardedVideo();
    Advance(2);
    int loads = 0;
    // rfind with position 0 matches at the start of the line only, so a line that merely mentions
    // the text further on is not counted.
    for (const auto& line : Log::Drain().debug)
        loads += line.rfind("------- NetworkB loads a rewarded video", 0) == 0;
    // Two loads are the request and its one retry. The counter at 1 and the lowered flag show that
    // no third load is under way.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(mediator().RequestCount, 1);
    EXPECT_FALSE(mediator().IsRequestedNetworkBRewardedVideo);
}

TEST_F(MediationTest, TheApplicationPauseReachesNetworkA) {
    BootToMenu();
    // No time is advanced before the check, so the pause must reach NetworkA within this call.
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(Log::Contains("------- NetworkA: application paused"));
}

}  // namespace
}  // namespace redline::testing
