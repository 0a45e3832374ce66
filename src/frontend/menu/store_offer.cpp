/*
 * Keeps the store page's labels in line with the profile. OnEnable refreshes them when the page
 * appears, and Update polls the balance and the next unowned bike, refreshing again when either
 * differs from what Refresh last recorded.
 */
#include "frontend/menu/store_offer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "frontend/garage/bike_selection.h"
#include "frontend/menu/profile_numbers.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "race/content/bike_content.h"
#include "services/ad_manager.h"

namespace redline {

int StoreOffer::NextBike() {
    // Bike 1 is every player's first bike.
    for (int bike = 2; bike <= BikeContent::PlayerCount(); ++bike)
        if (!BikeSelection::IsOwned(bike)) return bike;
    return 0;
}

void StoreOffer::OnEnable() {
    Refresh();
}

void StoreOffer::Update() {
    // Compares the raw balance because the clamped read logs whenever it has to limit, which would
    // repeat each frame for a negative balance.
    if (Prefs::GetInt("TotalMoney", 0) != storedMoney_ || NextBike() != shownBike_) Refresh();
}

void StoreOffer::Refresh() {
    storedMoney_ = Prefs::GetInt("TotalMoney", 0);
    shownMoney_ = ProfileNumbers::Money();
    shownBike_ = NextBike();
    if (WatchVideoButton) WatchVideoButton->interactable = AdManager::instance != nullptr;
    // Bike n has its price at n - 1, so bike 3 reads CarPrices[2].
    const auto index = static_cast<std::size_t>(shownBike_ - 1);
    if (shownBike_ == 0 || index >= CarPrices.size()) {
        if (NextBikePrice) NextBikePrice->text = "Every bike in the garage is yours";
        if (CoinsMissing) CoinsMissing->text = "";
        return;
    }
    const int price = CarPrices[index];
    // A price of 500 with 300 coins leaves 200 missing; with 700 coins the result is 0, not -200.
    const int missing = std::max(0, price - shownMoney_);
    if (NextBikePrice)
        NextBikePrice->text =
            "Next bike: bike " + std::to_string(shownBike_) + " for " + std::to_string(price) + " coins";
    if (CoinsMissing)
        CoinsMissing->text =
            missing > 0 ? std::to_string(missing) + " coins missing" : "You have the coins for it";
}

void StoreOffer::WatchVideo() {
    if (!AdManager::instance) return;
    // No coins are added here; once the stored balance changes, Update refreshes the labels.
    AdManager::instance->ShowRewardVideo(VideoCoins, AdManager::RewardType::Coins);
}

void StoreOffer::Describe(nlohmann::json& f) const {
    f["VideoCoins"] = VideoCoins;
    f["NextBike"] = shownBike_;
    f["Money"] = shownMoney_;
}

}  // namespace redline
