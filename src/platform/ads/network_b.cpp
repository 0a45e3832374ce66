/*
 * Imitates an advert client built around objects that carry their own events and loading flags.
 * LoadAd picks the outcome at once and queues the answer; a filled load sets loaded_, which Show
 * needs and clears. Interstitial objects can go away while an answer is queued, so their calls
 * check a lifetime token first. Nothing reloads by itself: the game calls LoadAd for each advert
 * it wants to show.
 */
#include "platform/ads/network_b.h"

#include "platform/ads/ad_sandbox.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace redline {
namespace {

const std::string kName = "NetworkB";

class NetworkBState : public EngineSystem {
  public:
    bool initialized = false;
    // Lives inside the engine's state, so its queued calls capture a bare this where the
    // interstitials carry a lifetime token.
    NetworkBRewardBasedVideoAd rewarded;
    static NetworkBState& Get() { return Engine::current().System<NetworkBState>(); }
};

bool Filled(AdFill fill) {
    return fill == AdFill::Ready || fill == AdFill::Slow || fill == AdFill::ShowFails;
}

// Reads the started state when the answer is delivered: a load made before Initialize still fails,
// but its text is "Network error" if Initialize ran during the wait.
std::string FailureText(AdFill fill) {
    if (!NetworkB::initialized()) return "Internal error: the network has not been started";
    return fill == AdFill::Empty ? "No fill" : "Network error";
}

}  // namespace

void NetworkB::Initialize(const std::string& appId) {
    NetworkBState::Get().initialized = true;
    Log::Debug("------- NetworkB started with " + appId);
}

bool NetworkB::initialized() {
    return NetworkBState::Get().initialized;
}

// ---- interstitial ----

NetworkBInterstitial::NetworkBInterstitial(std::string unitId) : unitId_(std::move(unitId)) {}
NetworkBInterstitial::~NetworkBInterstitial() = default;

void NetworkBInterstitial::LoadAd(const NetworkBAdRequest&) {
    if (destroyed_ || loading_ || loaded_) return;
    loading_ = true;
    AdFill fill = AdSandbox::Fill(kName, AdFormat::Interstitial);
    if (!NetworkB::initialized()) fill = AdFill::LoadFails;
    std::weak_ptr<int> alive = alive_;
    AdSandbox::Current().After(AdSandbox::LoadSeconds(fill), [this, alive, fill] {
        // The queued call may outlive the object. The token has to be tested first, because
        // reading destroyed_ goes through this.
        if (alive.expired() || destroyed_) return;
        loading_ = false;
        if (Filled(fill)) {
            loaded_ = true;
            OnAdLoaded.Invoke();
        } else {
            OnAdFailedToLoad.Invoke(FailureText(fill));
        }
    });
}

void NetworkBInterstitial::Show() {
    if (destroyed_ || !loaded_) {
        Log::Debug("------- NetworkB interstitial is not loaded; nothing shows");
        return;
    }
    loaded_ = false;
    std::weak_ptr<int> alive = alive_;
    auto closed = [this, alive] {
        if (!alive.expired() && !destroyed_) OnAdClosed.Invoke();
    };
    AdSandbox& ads = AdSandbox::Current();
    if (AdSandbox::Fill(kName, AdFormat::Interstitial) == AdFill::ShowFails ||
        !ads.Show(kName, AdFormat::Interstitial, [closed](AdSandbox::Ending) { closed(); })) {
        // A failed show sends the closed event alone, with no opening before it, so a game waiting
        // for the close can carry on.
        ads.After(0, closed);
        return;
    }
    ads.After(0, [this, alive] {
        if (!alive.expired() && !destroyed_) OnAdOpening.Invoke();
    });
}

void NetworkBInterstitial::Destroy() {
    // Final for the object: LoadAd and Show return early from here on, and queued calls see the
    // flag and stay quiet.
    destroyed_ = true;
    loaded_ = false;
    loading_ = false;
}

// ---- rewarded video ----

NetworkBRewardBasedVideoAd& NetworkBRewardBasedVideoAd::Instance() {
    return NetworkBState::Get().rewarded;
}

void NetworkBRewardBasedVideoAd::LoadAd(const NetworkBAdRequest&, const std::string& unitId) {
    if (loading_) {
        Log::Debug("------- NetworkB rewarded video is loading already");
        return;
    }
    if (loaded_) {
        // A held video is announced again, so a caller that waits for OnAdLoaded after its LoadAd
        // is not left hanging.
        AdSandbox::Current().After(0, [this] { OnAdLoaded.Invoke(); });
        return;
    }
    loading_ = true;
    AdFill fill = AdSandbox::Fill(kName, AdFormat::RewardedVideo);
    if (!NetworkB::initialized()) fill = AdFill::LoadFails;
    Log::Debug("------- NetworkB loads a rewarded video for " + unitId);
    AdSandbox::Current().After(AdSandbox::LoadSeconds(fill), [this, fill] {
        loading_ = false;
        if (Filled(fill)) {
            loaded_ = true;
            OnAdLoaded.Invoke();
        } else {
            OnAdFailedToLoad.Invoke(FailureText(fill));
        }
    });
}

void NetworkBRewardBasedVideoAd::Show() {
    if (!loaded_) {
        Log::Debug("------- NetworkB rewarded video is not loaded; nothing shows");
        return;
    }
    // The video is spent even if the show fails, so the game has to call LoadAd before another can
    // play.
    loaded_ = false;
    AdSandbox& ads = AdSandbox::Current();
    const bool shown = AdSandbox::Fill(kName, AdFormat::RewardedVideo) != AdFill::ShowFails &&
                       ads.Show(kName, AdFormat::RewardedVideo, [this](AdSandbox::Ending end) {
                           if (!end.closedByPlayer && end.video == VideoEnd::Finished)
                               OnAdRewarded.Invoke("coins", 1);
                           OnAdClosed.Invoke();
                       });
    // A video that cannot play opens and closes at once, without a reward.
    ads.After(0, [this, shown] {
        OnAdOpening.Invoke();
        if (shown)
            OnAdStarted.Invoke();
        else
            OnAdClosed.Invoke();
    });
}

}  // namespace redline
