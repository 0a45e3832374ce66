#pragma once
// Advert network A's client as the game sees it: started with an application key per advert unit;
// rewarded videos load by themselves once started (availability test, show); one interstitial slot
// (load, ready test, show). Events come on the main thread. This is the sandbox stand-in described
// in ad_sandbox.h; after a show that fails it also sends the closed event, as the network does.

#include <string>

#include "platform/ui/ui_event.h"

namespace redline {

class NetworkA {
  public:
    NetworkA() = delete;

    enum class AdUnit { RewardedVideo, Interstitial };
    struct Error {
        int code = 0;
        std::string description;
    };
    struct Events {
        UIEvent<> InterstitialAdReadyEvent;
        UIEvent<const Error&> InterstitialAdLoadFailedEvent;
        UIEvent<> InterstitialAdShowSucceededEvent;
        UIEvent<const Error&> InterstitialAdShowFailedEvent;
        UIEvent<> InterstitialAdClickedEvent;
        UIEvent<> InterstitialAdOpenedEvent;
        UIEvent<> InterstitialAdClosedEvent;
        UIEvent<> RewardedVideoAdOpenedEvent;
        UIEvent<> RewardedVideoAdClosedEvent;
        UIEvent<bool> RewardedVideoAvailabilityChangedEvent;
        UIEvent<> RewardedVideoAdStartedEvent;
        UIEvent<> RewardedVideoAdEndedEvent;
        UIEvent<const std::string&> RewardedVideoAdRewardedEvent;  // the placement
        UIEvent<const Error&> RewardedVideoAdShowFailedEvent;
    };
    // The running engine's client's events.
    [[nodiscard]] static Events& events();

    static void Init(const std::string& appKey, AdUnit unit);
    static void ShouldTrackNetworkState(bool track);
    static void OnApplicationPause(bool paused);
    static void ValidateIntegration();

    [[nodiscard]] static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();

    static void LoadInterstitial();
    [[nodiscard]] static bool IsInterstitialReady();
    static void ShowInterstitial();

    static constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";
};

}  // namespace redline
