#pragma once
// Advert network B's client as the game sees it: started with an identifier; an interstitial is an
// object made per load with a unit identifier and destroyed after use; one rewarded-video object
// serves the whole run (load with a unit identifier, loaded test, show). Events come on the main
// thread; none reaches an interstitial object once it is destroyed. This is the sandbox stand-in
// described in ad_sandbox.h.

#include <memory>
#include <string>

#include "platform/ui/ui_event.h"

namespace redline {

class NetworkB {
  public:
    NetworkB() = delete;
    static void Initialize(const std::string& appId);
    [[nodiscard]] static bool initialized();
};

// A request with no options.
struct NetworkBAdRequest {};

class NetworkBInterstitial {
  public:
    explicit NetworkBInterstitial(std::string unitId);
    ~NetworkBInterstitial();
    NetworkBInterstitial(const NetworkBInterstitial&) = delete;
    NetworkBInterstitial& operator=(const NetworkBInterstitial&) = delete;

    UIEvent<> OnAdLoaded;
    UIEvent<const std::string&> OnAdFailedToLoad;  // the message
    UIEvent<> OnAdOpening;
    UIEvent<> OnAdClosed;
    UIEvent<> OnAdLeavingApplication;

    void LoadAd(const NetworkBAdRequest& request);
    [[nodiscard]] bool IsLoaded() const { return loaded_; }
    void Show();
    // No event reaches the object afterwards.
    void Destroy();
    [[nodiscard]] const std::string& unitId() const { return unitId_; }

  private:
    std::string unitId_;
    bool loading_ = false, loaded_ = false, destroyed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // expires with the object
};

class NetworkBRewardBasedVideoAd {
  public:
    // The running engine's one rewarded-video object.
    [[nodiscard]] static NetworkBRewardBasedVideoAd& Instance();

    UIEvent<> OnAdLoaded;
    UIEvent<const std::string&> OnAdFailedToLoad;  // the message
    UIEvent<> OnAdOpening;
    UIEvent<> OnAdStarted;
    UIEvent<const std::string&, double> OnAdRewarded;  // reward type and amount
    UIEvent<> OnAdClosed;
    UIEvent<> OnAdLeavingApplication;

    void LoadAd(const NetworkBAdRequest& request, const std::string& unitId);
    [[nodiscard]] bool IsLoaded() const { return loaded_; }
    void Show();

  private:
    bool loading_ = false, loaded_ = false;
};

}  // namespace redline
