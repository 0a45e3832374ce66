#pragma once
// The advert mediator between the hub's pacing and rotation and the three advert providers: it
// starts them, loads interstitials and rewarded videos, shows them with a fixed fallback order when
// the provider the rotation chose has nothing ready, listens to their events, and reports the end
// of every rewarded video to the hub (VideoWatchedSuccessfully). Provider kinds: 1 NetworkA,
// 2 NetworkB, 3 NetworkC.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/ads/network_a.h"
#include "platform/ads/network_b.h"
#include "platform/ads/network_c.h"
#include "platform/engine/component.h"

namespace redline {

class AdController : public Component {
  public:
    // ---- fields, in the mediator's order ----
    std::unique_ptr<NetworkBInterstitial> NetworkBInterstitialAd;  // made per load, gone after use
    NetworkBRewardBasedVideoAd* NetworkBRewardedAd = nullptr;      // the provider's one, taken at start
    std::string NetworkBInterstitialUnitID;                        // scene; also starts NetworkB
    std::string NetworkBRewardedUnitID;                            // scene
    std::string NetworkCGameID;                                    // scene
    std::string NetworkAAppKey;                                    // built in (the build's settings)
    std::string NetworkCRewardedPlacementId;                       // built in (the build's settings)
    inline static AdController* instance = nullptr;
    bool IsNetworkCVideoRequested = false;
    bool IsNetworkCAdRequested = false;
    bool IsRequestedNetworkBRewardedVideo = false;
    bool IsRewardVideoRequested = false;
    bool IsVideoRewarded = false;
    bool IsEnableNetworkCInterstitial = false;
    bool IsEnableNetworkCReward = false;
    int RequestCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void Describe(nlohmann::json& fields) const override;

    // ---- loading ----
    [[nodiscard]] NetworkBAdRequest CreateAdRequest() const;
    void RequestNetworkBInterstitial();
    void RequestNetworkBRewardedVideo();
    void LoadNetworkAInterstitial();
    [[nodiscard]] bool IsNetworkAInterstitialAvailable() const;
    [[nodiscard]] bool IsNetworkARewardVideoAvailable() const;
    void ValidateIntegration();

    // ---- show chains ----
    void ShowNetworkAInterstitial();
    void ShowNetworkBInterstitial();
    void ShowNetworkCInterstitial();
    void ShowNetworkARewardVideo();
    void ShowNetworkBRewardedVideo();
    void ShowNetworkCRewardedVideoAd();
    void AdCallbackhandler(NetworkC::ShowResult result);
    void VideoAdCallbackhandler(NetworkC::ShowResult result);

    // ---- NetworkB events ----
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    // ---- NetworkA events ----
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const NetworkA::Error& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const NetworkA::Error& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const NetworkA::Error& error);

    AdController() = default;

  private:
    [[nodiscard]] bool NetworkBInterstitialReady() const;
    [[nodiscard]] bool NetworkBRewardedLoaded() const;
    void ShowNetworkBInterstitialNow();
    void ToastNotReady();
    void DestroyNetworkBInterstitial();
};

}  // namespace redline
