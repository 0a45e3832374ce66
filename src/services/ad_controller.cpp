/*
 * Chooses which of three ad networks shows an interstitial or a rewarded video, and tells
 * AdManager whether the player earned the reward. Awake fills the empty ids, then Start passes
 * them to the SDKs and hooks up their events. A show call tries its own network first; the others
 * are fallbacks. IsRewardVideoRequested keeps a second rewarded video from starting, and
 * IsVideoRewarded carries the reward from the reward event to the close event, where the hub hears
 * of it. NetworkC needs no such mark, since its result comes in one callback.
 */
#include "services/ad_controller.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "services/ad_manager.h"
#include "services/service_config.h"

namespace redline {
namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

const char* ResultName(NetworkC::ShowResult r) {
    switch (r) {
        case NetworkC::ShowResult::Failed:
            return "Failed";
        case NetworkC::ShowResult::Skipped:
            return "Skipped";
        case NetworkC::ShowResult::Finished:
            return "Finished";
    }
    return "?";
}

// Without an AdManager the outcome is dropped.
void TellHub(bool rewarded) {
    if (AdManager::instance) AdManager::instance->VideoWatchedSuccessfully(rewarded);
}

}  // namespace

// Ids set beforehand win over the configuration. This must run before Start, which passes
// NetworkAAppKey to the SDK.
void AdController::Awake() {
    instance = this;
    const ServiceConfig& config = ServiceConfig::Get();
    if (NetworkAAppKey.empty()) NetworkAAppKey = config.networkAAppKey;
    if (NetworkCRewardedPlacementId.empty()) NetworkCRewardedPlacementId = config.networkCRewardedPlacementId;
}

// A newer controller may have put itself in instance already; that pointer must survive the end of
// this one.
void AdController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdController::Start() {
    IsRequestedNetworkBRewardedVideo = false;
    IsRewardVideoRequested = false;

    NetworkB::Initialize(NetworkBInterstitialUnitID);
    NetworkBRewardedAd = &NetworkBRewardBasedVideoAd::Instance();
    NetworkBRewardBasedVideoAd& b = *NetworkBRewardedAd;
    // NetworkB's rewarded ad is one shared object that serves later loads and shows, so its
    // listeners are added once, here. Interstitials are new objects and get theirs when requested.
    b.OnAdLoaded.AddListener(*this, &AdController::HandleRewardBasedVideoLoaded);
    b.OnAdFailedToLoad.AddListener(*this, &AdController::HandleRewardBasedVideoFailedToLoad);
    b.OnAdOpening.AddListener(*this, &AdController::HandleRewardBasedVideoOpened);
    b.OnAdStarted.AddListener(*this, &AdController::HandleRewardBasedVideoStarted);
    b.OnAdRewarded.AddListener(*this, &AdController::HandleRewardBasedVideoRewarded);
    b.OnAdClosed.AddListener(*this, &AdController::HandleRewardBasedVideoClosed);
    b.OnAdLeavingApplication.AddListener(*this, &AdController::HandleRewardBasedVideoLeftApplication);

    // NetworkA's events are hooked up before the Init calls below, so that an event raised while
    // the SDK starts is not missed.
    NetworkA::Events& a = NetworkA::events();
    a.InterstitialAdReadyEvent.AddListener(*this, &AdController::InterstitialAdReadyEvent);
    a.InterstitialAdLoadFailedEvent.AddListener(*this, &AdController::InterstitialAdLoadFailedEvent);
    a.InterstitialAdShowSucceededEvent.AddListener(*this, &AdController::InterstitialAdShowSucceededEvent);
    a.InterstitialAdShowFailedEvent.AddListener(*this, &AdController::InterstitialAdShowFailedEvent);
    a.InterstitialAdClickedEvent.AddListener(*this, &AdController::InterstitialAdClickedEvent);
    a.InterstitialAdOpenedEvent.AddListener(*this, &AdController::InterstitialAdOpenedEvent);
    a.InterstitialAdClosedEvent.AddListener(*this, &AdController::InterstitialAdClosedEvent);
    a.RewardedVideoAdOpenedEvent.AddListener(*this, &AdController::RewardedVideoAdOpenedEvent);
    a.RewardedVideoAdClosedEvent.AddListener(*this, &AdController::RewardedVideoAdClosedEvent);
    a.RewardedVideoAvailabilityChangedEvent.AddListener(*this,
                                                        &AdController::RewardedVideoAvailabilityChangedEvent);
    a.RewardedVideoAdStartedEvent.AddListener(*this, &AdController::RewardedVideoAdStartedEvent);
    a.RewardedVideoAdEndedEvent.AddListener(*this, &AdController::RewardedVideoAdEndedEvent);
    a.RewardedVideoAdRewardedEvent.AddListener(*this, &AdController::RewardedVideoAdRewardedEvent);
    a.RewardedVideoAdShowFailedEvent.AddListener(*this, &AdController::RewardedVideoAdShowFailedEvent);

    if (NetworkC::isSupported()) NetworkC::Initialize(NetworkCGameID);

    NetworkA::Init(NetworkAAppKey, NetworkA::AdUnit::RewardedVideo);
    NetworkA::Init(NetworkAAppKey, NetworkA::AdUnit::Interstitial);
    NetworkA::ShouldTrackNetworkState(true);
}

void AdController::OnApplicationPause(bool paused) {
    Log::Debug(std::string("------- OnApplicationPause ") + TrueFalse(paused));
    NetworkA::OnApplicationPause(paused);
}

// ---- loading ----

NetworkBAdRequest AdController::CreateAdRequest() const {
    Log::Debug("------- NetworkB CreateAdRequest");
    return {};
}

void AdController::RequestNetworkBInterstitial() {
    Log::Debug("------- RequestNetworkBInterstitial");
    // An existing object blocks a new request even while it is still loading. It is removed when
    // it closes or fails to load, and a later request then creates a new one.
    if (NetworkBInterstitialAd) {
        Log::Debug("------- NetworkB interstitial is ready already");
        return;
    }
    Log::Debug("------- NetworkB interstitial: a new one loads");
    NetworkBInterstitialAd = std::make_unique<NetworkBInterstitial>(NetworkBInterstitialUnitID);
    NetworkBInterstitial& ad = *NetworkBInterstitialAd;
    // Listeners come before LoadAd so that an early answer reaches them.
    ad.OnAdLoaded.AddListener(*this, &AdController::HandleOnAdLoaded);
    ad.OnAdFailedToLoad.AddListener(*this, &AdController::HandleOnAdFailedToLoad);
    ad.OnAdOpening.AddListener(*this, &AdController::HandleOnAdOpened);
    ad.OnAdClosed.AddListener(*this, &AdController::HandleOnAdClosed);
    ad.OnAdLeavingApplication.AddListener(*this, &AdController::HandleOnAdLeftApplication);
    ad.LoadAd(CreateAdRequest());
}

// The flag marks a request from the moment it is made, not from when the video has loaded, so
// calls made during loading are ignored. The failure and close handlers clear it before they ask
// again.
void AdController::RequestNetworkBRewardedVideo() {
    if (IsRequestedNetworkBRewardedVideo) {
        Log::Debug("------- NetworkB rewarded video is loaded already");
        return;
    }
    Log::Debug("------- RequestNetworkBRewardedVideo");
    IsRequestedNetworkBRewardedVideo = true;
    if (NetworkBRewardedAd) NetworkBRewardedAd->LoadAd(CreateAdRequest(), NetworkBRewardedUnitID);
}

void AdController::LoadNetworkAInterstitial() {
    const bool ready = NetworkA::IsInterstitialReady();
    Log::Debug(std::string("------- LoadNetworkAInterstitial ready=") + TrueFalse(ready));
    if (!ready) NetworkA::LoadInterstitial();
}

bool AdController::IsNetworkAInterstitialAvailable() const {
    return NetworkA::IsInterstitialReady();
}
bool AdController::IsNetworkARewardVideoAvailable() const {
    return NetworkA::IsRewardedVideoAvailable();
}

void AdController::ValidateIntegration() {
    Log::Debug("------- NetworkA ValidateIntegration");
    NetworkA::ValidateIntegration();
}

bool AdController::NetworkBInterstitialReady() const {
    return NetworkBInterstitialAd && NetworkBInterstitialAd->IsLoaded();
}

// The pointer is null until Start has run, so an early question gets false.
bool AdController::NetworkBRewardedLoaded() const {
    return NetworkBRewardedAd && NetworkBRewardedAd->IsLoaded();
}

// The ad's own Destroy has to run before the object is freed. With no interstitial the call does
// nothing, so handlers can use it without checking.
void AdController::DestroyNetworkBInterstitial() {
    if (!NetworkBInterstitialAd) return;
    NetworkBInterstitialAd->Destroy();
    NetworkBInterstitialAd.reset();
}

void AdController::ToastNotReady() {
    Log::Debug("------- Video not ready to display");
    if (AdManager::instance) AdManager::instance->ShowToast("Video not ready to display");
}

// ---- interstitial chains ----

void AdController::ShowNetworkBInterstitialNow() {
    // Callers must have checked NetworkBInterstitialReady first, since the pointer is used without
    // a test.
    Log::Debug("------- NetworkB interstitial shows");
    NetworkBInterstitialAd->Show();
}

void AdController::ShowNetworkAInterstitial() {
    Log::Debug(std::string("------- ShowNetworkAInterstitial ready=") +
               TrueFalse(IsNetworkAInterstitialAvailable()) +
               " IsEnableNetworkCInterstitial=" + TrueFalse(IsEnableNetworkCInterstitial));
    // The order is NetworkA, NetworkB, NetworkC. For the last one just the enable flag is tested
    // here; its own method checks whether an ad is ready.
    if (IsNetworkAInterstitialAvailable()) {
        Log::Debug("------- NetworkA interstitial shows");
        NetworkA::ShowInterstitial();
    } else if (NetworkBInterstitialReady()) {
        ShowNetworkBInterstitialNow();
    } else if (IsEnableNetworkCInterstitial) {
        ShowNetworkCInterstitial();
    } else {
        Log::Debug("------- Interstital ads not ready to display");
    }
}

void AdController::ShowNetworkBInterstitial() {
    Log::Debug("------- ShowNetworkBInterstitial");
    // The order starts with NetworkB. Going through ShowNetworkAInterstitial does not restart the
    // choice: NetworkA was just found ready, so the first branch there applies.
    if (NetworkBInterstitialReady())
        ShowNetworkBInterstitialNow();
    else if (IsNetworkAInterstitialAvailable())
        ShowNetworkAInterstitial();
    else if (IsEnableNetworkCInterstitial)
        ShowNetworkCInterstitial();
}

void AdController::ShowNetworkCInterstitial() {
    const bool ready = NetworkC::IsReady();
    Log::Debug(std::string("------- ShowNetworkCInterstitial IsNetworkCAdRequested=") +
               TrueFalse(IsNetworkCAdRequested) + " ready=" + TrueFalse(ready));
    // The flag stays set from Show to the callback, so a second call in between is ignored.
    if (IsNetworkCAdRequested || !ready) return;
    Log::Debug("------- NetworkC interstitial shows");
    IsNetworkCAdRequested = true;
    // The callback may come after this controller is gone; the Ref then yields null and the result
    // is dropped.
    NetworkC::Show([self = Ref<AdController>(this)](NetworkC::ShowResult r) {
        if (AdController* c = self.get()) c->AdCallbackhandler(r);
    });
}

void AdController::AdCallbackhandler(NetworkC::ShowResult result) {
    IsNetworkCAdRequested = false;
    Log::Debug(std::string("------- NetworkC interstitial result ") + ResultName(result));
    // Skipped and finished both end the matter. After a failure NetworkB is tried first, then
    // NetworkA; NetworkC has had its turn.
    if (result != NetworkC::ShowResult::Failed) return;
    if (NetworkBInterstitialReady())
        ShowNetworkBInterstitialNow();
    else if (IsNetworkAInterstitialAvailable())
        ShowNetworkAInterstitial();
    else
        Log::Debug("------- NetworkC interstitial failed and nothing else is ready");
}

// ---- rewarded chains ----

void AdController::ShowNetworkARewardVideo() {
    Log::Debug("------- ShowNetworkARewardVideo");
    // Guards against two rewarded videos at once, whichever network shows the first, because the
    // chains share this flag.
    if (IsRewardVideoRequested) {
        Log::Debug("------- a rewarded video is on screen already; refused");
        return;
    }
    if (IsNetworkARewardVideoAvailable()) {
        Log::Debug("------- NetworkA rewarded video shows");
        IsRewardVideoRequested = true;
        NetworkA::ShowRewardedVideo();
    } else if (NetworkBRewardedLoaded()) {
        Log::Debug("------- NetworkB rewarded video shows");
        IsRewardVideoRequested = true;
        NetworkBRewardedAd->Show();
    } else if (IsEnableNetworkCReward) {
        // The flag is not set in this branch: the NetworkC method tests it itself and would refuse
        // if it were set already.
        ShowNetworkCRewardedVideoAd();
    } else {
        ToastNotReady();
    }
}

void AdController::ShowNetworkBRewardedVideo() {
    Log::Debug("------- ShowNetworkBRewardedVideo");
    if (IsRewardVideoRequested) {
        Log::Debug("------- a rewarded video is on screen already; refused");
        return;
    }
    if (NetworkBRewardedLoaded()) {
        Log::Debug("------- NetworkB rewarded video shows");
        IsRewardVideoRequested = true;
        NetworkBRewardedAd->Show();
    } else if (IsNetworkARewardVideoAvailable()) {
        Log::Debug("------- NetworkA rewarded video shows");
        IsRewardVideoRequested = true;
        NetworkA::ShowRewardedVideo();
    } else if (IsEnableNetworkCReward) {
        ShowNetworkCRewardedVideoAd();
    } else {
        ToastNotReady();
    }
}

void AdController::ShowNetworkCRewardedVideoAd() {
    Log::Debug("------- ShowNetworkCRewardedVideoAd");
    if (IsRewardVideoRequested) {
        Log::Debug("------- a rewarded video is on screen already; refused");
        return;
    }
    if (IsNetworkCVideoRequested) return;
    Log::Debug("------- NetworkC rewarded video shows on " + NetworkCRewardedPlacementId);
    // Both flags go up before Show, as the callback lowers them; set afterwards, they would stay
    // up if the SDK answered at once.
    IsNetworkCVideoRequested = true;
    IsRewardVideoRequested = true;
    NetworkC::Show(NetworkCRewardedPlacementId, [self = Ref<AdController>(this)](NetworkC::ShowResult r) {
        if (AdController* c = self.get()) c->VideoAdCallbackhandler(r);
    });
}

void AdController::VideoAdCallbackhandler(NetworkC::ShowResult result) {
    // The NetworkC attempt is over whatever the result, so both flags fall before it is judged.
    IsNetworkCVideoRequested = false;
    IsRewardVideoRequested = false;
    Log::Debug(std::string("------- NetworkC rewarded video result ") + ResultName(result));
    switch (result) {
        // A failure tells the hub nothing yet: a fallback video reports through its own close
        // event, and with none available the player gets the toast.
        case NetworkC::ShowResult::Failed:
            if (IsNetworkARewardVideoAvailable()) {
                Log::Debug("------- NetworkA rewarded video shows");
                NetworkA::ShowRewardedVideo();
            } else if (NetworkBRewardedLoaded()) {
                Log::Debug("------- NetworkB rewarded video shows");
                NetworkBRewardedAd->Show();
            } else {
                ToastNotReady();
            }
            break;
        case NetworkC::ShowResult::Skipped:
            TellHub(false);
            break;
        case NetworkC::ShowResult::Finished:
            TellHub(true);
            break;
    }
}

// ---- NetworkB events ----

void AdController::HandleOnAdLoaded() {
    Log::Debug("------- NetworkB interstitial loaded");
}

void AdController::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Debug("------- NetworkB interstitial failed to load: " + message);
    // The object has to go, or its presence would block the next request. No new load starts here.
    DestroyNetworkBInterstitial();
}

void AdController::HandleOnAdOpened() {
    Log::Debug("------- NetworkB interstitial opened");
}

void AdController::HandleOnAdClosed() {
    Log::Debug("------- NetworkB interstitial closed");
    // An interstitial is used once: it is dropped after closing, and the next one loads when
    // RequestNetworkBInterstitial is called again.
    DestroyNetworkBInterstitial();
}

void AdController::HandleOnAdLeftApplication() {
    Log::Debug("------- NetworkB interstitial left the game");
}

void AdController::HandleRewardBasedVideoLoaded() {
    Log::Debug("------- NetworkB rewarded video loaded");
}

void AdController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Debug("------- NetworkB rewarded video failed to load: " + message);
    // Cleared first, or the retry below would return at once as already requested. A retry is made
    // when RequestCount is 0: the first failure asks again and sets 1, a second failure stops
    // there, and a reward or a close sets 0 again.
    IsRequestedNetworkBRewardedVideo = false;
    if (RequestCount == 0) {
        RequestNetworkBRewardedVideo();
        RequestCount = 1;
    }
}

void AdController::HandleRewardBasedVideoOpened() {
    // Wipes the mark left by an earlier video, so that closing this one early does not claim that
    // reward again.
    IsVideoRewarded = false;
    Log::Debug("------- NetworkB rewarded video opened");
}

void AdController::HandleRewardBasedVideoStarted() {
    IsVideoRewarded = false;
    Log::Debug("------- NetworkB rewarded video started");
}

void AdController::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    Log::Debug("------- NetworkB rewarded video rewarded " + std::to_string(amount) + " " + type);
    // The hub is not told here; the mark waits for the close event, which reports it.
    IsVideoRewarded = true;
    RequestCount = 0;
    RequestNetworkBRewardedVideo();
    IsRequestedNetworkBRewardedVideo = false;
    IsRewardVideoRequested = false;
}

void AdController::HandleRewardBasedVideoClosed() {
    Log::Debug(std::string("------- NetworkB rewarded video closed rewarded=") + TrueFalse(IsVideoRewarded));
    // The mark decides the report: true if the reward event has come since the video opened or
    // started, otherwise false.
    TellHub(IsVideoRewarded);
    RequestCount = 0;
    // Cleared before the request at the end, which would otherwise return without loading the next
    // video.
    IsRequestedNetworkBRewardedVideo = false;
    IsRewardVideoRequested = false;
    RequestNetworkBRewardedVideo();
}

void AdController::HandleRewardBasedVideoLeftApplication() {
    Log::Debug("------- NetworkB rewarded video left the game");
}

// ---- NetworkA events ----

void AdController::InterstitialAdReadyEvent() {
    // NetworkA's interstitial events are just logged: the show methods ask the SDK for readiness
    // themselves, and the next load waits for LoadNetworkAInterstitial.
    Log::Debug("------- NetworkA interstitial ready");
}
void AdController::InterstitialAdLoadFailedEvent(const NetworkA::Error& error) {
    Log::Debug("------- NetworkA interstitial load failed: " + error.description);
}
void AdController::InterstitialAdShowSucceededEvent() {
    Log::Debug("------- NetworkA interstitial shown");
}
void AdController::InterstitialAdShowFailedEvent(const NetworkA::Error& error) {
    Log::Debug("------- NetworkA interstitial show failed: " + error.description);
}
void AdController::InterstitialAdClickedEvent() {
    Log::Debug("------- NetworkA interstitial clicked");
}
void AdController::InterstitialAdOpenedEvent() {
    Log::Debug("------- NetworkA interstitial opened");
}
void AdController::InterstitialAdClosedEvent() {
    Log::Debug("------- NetworkA interstitial closed");
}

void AdController::RewardedVideoAdOpenedEvent() {
    Log::Debug("------- NetworkA rewarded video opened");
    // A new video starts without a reward, whatever the last one left.
    IsVideoRewarded = false;
}

void AdController::RewardedVideoAdClosedEvent() {
    Log::Debug(std::string("------- NetworkA rewarded video closed rewarded=") + TrueFalse(IsVideoRewarded));
    // Released before the hub is told, so that the hub could start another rewarded video from its
    // own handler without being refused.
    IsRewardVideoRequested = false;
    TellHub(IsVideoRewarded);
}

void AdController::RewardedVideoAvailabilityChangedEvent(bool available) {
    // Nothing is stored, because the show chains ask the SDK at the moment of need.
    Log::Debug(std::string("------- NetworkA rewarded video available=") + TrueFalse(available));
}

void AdController::RewardedVideoAdStartedEvent() {
    Log::Debug("------- NetworkA rewarded video started");
}
void AdController::RewardedVideoAdEndedEvent() {
    Log::Debug("------- NetworkA rewarded video ended");
}

void AdController::RewardedVideoAdRewardedEvent(const std::string& placement) {
    Log::Debug("------- NetworkA rewarded video rewarded on " + placement);
    IsRewardVideoRequested = false;
    // As with NetworkB, the mark is kept for the close event to report.
    IsVideoRewarded = true;
}

void AdController::RewardedVideoAdShowFailedEvent(const NetworkA::Error& error) {
    Log::Debug("------- NetworkA rewarded video show failed: " + error.description);
}

// ---- snapshot ----

void AdController::Describe(nlohmann::json& f) const {
    // Three states: no object is "absent", an object not yet loaded is "loading", and one that can
    // be shown is "loaded".
    f["NetworkBInterstitialAd"] =
        NetworkBInterstitialAd ? (NetworkBInterstitialAd->IsLoaded() ? "loaded" : "loading") : "absent";
    // This object exists from Start on, so "not loaded" does not tell whether a video was asked
    // for; IsRequestedNetworkBRewardedVideo below does.
    f["NetworkBRewardedAd"] =
        NetworkBRewardedAd ? (NetworkBRewardedAd->IsLoaded() ? "loaded" : "not loaded") : "absent";
    f["NetworkBInterstitialUnitID"] = NetworkBInterstitialUnitID;
    f["NetworkBRewardedUnitID"] = NetworkBRewardedUnitID;
    f["NetworkCGameID"] = NetworkCGameID;
    f["NetworkAAppKey"] = NetworkAAppKey;
    f["NetworkCRewardedPlacementId"] = NetworkCRewardedPlacementId;
    f["IsNetworkCVideoRequested"] = IsNetworkCVideoRequested;
    f["IsNetworkCAdRequested"] = IsNetworkCAdRequested;
    f["IsRequestedNetworkBRewardedVideo"] = IsRequestedNetworkBRewardedVideo;
    f["IsRewardVideoRequested"] = IsRewardVideoRequested;
    f["IsVideoRewarded"] = IsVideoRewarded;
    f["IsEnableNetworkCInterstitial"] = IsEnableNetworkCInterstitial;
    f["IsEnableNetworkCReward"] = IsEnableNetworkCReward;
    f["RequestCount"] = RequestCount;
}

}  // namespace redline
