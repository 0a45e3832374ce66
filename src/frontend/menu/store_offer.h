#pragma once
// The Store page's offer: a rewarded video for `VideoCoins` coins, paid through the service hub,
// so that a player short of coins always has a way on; beside it the price of the next bike not yet
// owned and how many coins are missing. The labels follow the balance while the page is open.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class Button;
class Text;

class StoreOffer : public Component {
  public:
    // ---- set up in the scene ----
    int VideoCoins = 0;          // coins of one watched video
    std::vector<int> CarPrices;  // coins, bike n at n - 1
    Ref<Text> NextBikePrice;
    Ref<Text> CoinsMissing;
    Ref<Button> WatchVideoButton;  // "WatchVideo()"

    void OnEnable() override;
    void Update() override;
    void Describe(nlohmann::json& fields) const override;

    // The video button: a rewarded video whose reward the hub's dispatcher pays.
    void WatchVideo();

    // The lowest-numbered bike not yet owned; 0 when every bike is owned.
    [[nodiscard]] static int NextBike();

    StoreOffer() = default;
    StoreOffer(const StoreOffer&) = default;

  private:
    void Refresh();
    int storedMoney_ = 0;  // the stored balance at the last refresh
    int shownMoney_ = -1;
    int shownBike_ = -1;
};

}  // namespace redline
