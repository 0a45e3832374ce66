/*
 * Imitates an advert client whose state lives in an engine system and whose answers are events
 * queued through AdSandbox. Init for the rewarded unit starts a cycle that sustains itself: load,
 * announce availability, show, close, load again. Interstitials have no such cycle, and each one
 * needs its own LoadInterstitial call. The sandbox setting is read twice, once when a load starts
 * and once when the advert is shown.
 */
#include "platform/ads/network_a.h"

#include "platform/ads/ad_sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

const std::string kName = "NetworkA";

// The client's state in the running engine.
class NetworkAState : public EngineSystem {
  public:
    NetworkA::Events events;
    std::string appKey;
    bool rewardedStarted = false, interstitialStarted = false;
    bool rewardedAvailable = false, rewardedLoading = false;
    bool interstitialReady = false, interstitialLoading = false;
    bool tracksNetwork = false;

    static NetworkAState& Get() { return Engine::current().System<NetworkAState>(); }

    // Runs one load at a time and repeats until a video is held. With the default times and an
    // empty network, an attempt fails after 0.5 s and the next starts 6 s later.
    void LoadRewarded() {
        if (rewardedLoading || rewardedAvailable) return;
        rewardedLoading = true;
        // The outcome is fixed when the load starts; a connection lost or regained during the wait
        // counts from the next attempt.
        const AdFill fill = AdSandbox::Fill(kName, AdFormat::RewardedVideo);
        AdSandbox::Current().After(AdSandbox::LoadSeconds(fill), [this, fill] {
            rewardedLoading = false;
            // ShowFails counts as loaded, since that failure belongs to the show.
            const bool ok = fill == AdFill::Ready || fill == AdFill::Slow || fill == AdFill::ShowFails;
            if (ok) {
                rewardedAvailable = true;
                events.RewardedVideoAvailabilityChangedEvent.Invoke(true);
                return;
            }
            events.RewardedVideoAvailabilityChangedEvent.Invoke(false);
            // The network keeps trying in the background.
            AdSandbox::Current().After(AdSandbox::LoadSeconds(AdFill::Slow), [this] { LoadRewarded(); });
        });
    }
};

}  // namespace

NetworkA::Events& NetworkA::events() {
    return NetworkAState::Get().events;
}

void NetworkA::Init(const std::string& appKey, AdUnit unit) {
    NetworkAState& s = NetworkAState::Get();
    s.appKey = appKey;
    Log::Debug("------- NetworkA started with key " + appKey + " for the " +
               (unit == AdUnit::RewardedVideo ? "rewarded video" : "interstitial") + " unit");
    if (unit == AdUnit::RewardedVideo) {
        s.rewardedStarted = true;
        s.LoadRewarded();
    } else {
        s.interstitialStarted = true;
    }
}

void NetworkA::ShouldTrackNetworkState(bool track) {
    NetworkAState::Get().tracksNetwork = track;
}

void NetworkA::OnApplicationPause(bool paused) {
    Log::Debug(std::string("------- NetworkA: application ") + (paused ? "paused" : "resumed"));
}

void NetworkA::ValidateIntegration() {
    const NetworkAState& s = NetworkAState::Get();
    Log::Debug("------- NetworkA integration: key " + (s.appKey.empty() ? std::string("missing") : s.appKey) +
               ", rewarded unit " + (s.rewardedStarted ? "started" : "not started") + ", interstitial unit " +
               (s.interstitialStarted ? "started" : "not started"));
}

bool NetworkA::IsRewardedVideoAvailable() {
    return NetworkAState::Get().rewardedAvailable;
}

void NetworkA::ShowRewardedVideo() {
    NetworkAState& s = NetworkAState::Get();
    AdSandbox& ads = AdSandbox::Current();
    if (!s.rewardedAvailable) {
        // Queued, not invoked here, so the event reaches the game after ShowRewardedVideo has
        // returned.
        ads.After(0, [&s] { s.events.RewardedVideoAdShowFailedEvent.Invoke({509, "No ads to show"}); });
        return;
    }
    // Must be cleared before the reload, because LoadRewarded returns at once while a video is
    // held.
    s.rewardedAvailable = false;
    s.events.RewardedVideoAvailabilityChangedEvent.Invoke(false);
    auto reload = [&s] { s.LoadRewarded(); };
    // ShowFails is tested first so that no overlay appears. A refusal by Show, when another advert
    // is up, takes the same failure path, and the held video is given up.
    if (AdSandbox::Fill(kName, AdFormat::RewardedVideo) == AdFill::ShowFails ||
        !ads.Show(kName, AdFormat::RewardedVideo, [&s, reload](AdSandbox::Ending end) {
            // A reward needs the countdown to run out and the video to end as Finished; a skipped
            // or closed one sends just the closed event. The reward goes out before the close, so
            // a close handler can already know of it.
            const bool earned = !end.closedByPlayer && end.video == VideoEnd::Finished;
            if (earned) {
                s.events.RewardedVideoAdEndedEvent.Invoke();
                s.events.RewardedVideoAdRewardedEvent.Invoke(kRewardedPlacement);
            }
            s.events.RewardedVideoAdClosedEvent.Invoke();
            reload();
        })) {
        // The video opens and breaks off: opened, show failed, closed, and no reward.
        ads.After(0, [&s, reload] {
            s.events.RewardedVideoAdOpenedEvent.Invoke();
            s.events.RewardedVideoAdShowFailedEvent.Invoke({520, "Show failed"});
            s.events.RewardedVideoAdClosedEvent.Invoke();
            reload();
        });
        return;
    }
    ads.After(0, [&s] {
        s.events.RewardedVideoAdOpenedEvent.Invoke();
        s.events.RewardedVideoAdStartedEvent.Invoke();
    });
}

void NetworkA::LoadInterstitial() {
    NetworkAState& s = NetworkAState::Get();
    // With a load running or an advert held, the call adds no event of its own, so a caller should
    // test IsInterstitialReady before waiting for the ready event.
    if (s.interstitialLoading || s.interstitialReady) return;
    s.interstitialLoading = true;
    const AdFill fill = AdSandbox::Fill(kName, AdFormat::Interstitial);
    AdSandbox::Current().After(AdSandbox::LoadSeconds(fill), [&s, fill] {
        s.interstitialLoading = false;
        if (fill == AdFill::Empty) {
            s.events.InterstitialAdLoadFailedEvent.Invoke({509, "No fill"});
        } else if (fill == AdFill::LoadFails) {
            s.events.InterstitialAdLoadFailedEvent.Invoke({520, "Load failed"});
        } else {
            s.interstitialReady = true;
            s.events.InterstitialAdReadyEvent.Invoke();
        }
    });
}

bool NetworkA::IsInterstitialReady() {
    return NetworkAState::Get().interstitialReady;
}

void NetworkA::ShowInterstitial() {
    NetworkAState& s = NetworkAState::Get();
    AdSandbox& ads = AdSandbox::Current();
    if (!s.interstitialReady) {
        ads.After(0, [&s] { s.events.InterstitialAdShowFailedEvent.Invoke({509, "No ads to show"}); });
        return;
    }
    // The slot stays empty until the game calls LoadInterstitial again, whether this show works or
    // fails.
    s.interstitialReady = false;
    if (AdSandbox::Fill(kName, AdFormat::Interstitial) == AdFill::ShowFails ||
        !ads.Show(kName, AdFormat::Interstitial,
                  [&s](AdSandbox::Ending) { s.events.InterstitialAdClosedEvent.Invoke(); })) {
        ads.After(0, [&s] {
            s.events.InterstitialAdShowFailedEvent.Invoke({520, "Show failed"});
            s.events.InterstitialAdClosedEvent.Invoke();
        });
        return;
    }
    ads.After(0, [&s] {
        s.events.InterstitialAdOpenedEvent.Invoke();
        s.events.InterstitialAdShowSucceededEvent.Invoke();
    });
}

}  // namespace redline
