/*
 * Keeps the garage page in step with one number, CurIndex, the bike on show. Start collects the
 * models and restores that number, UpdateIndex and BuyCar change the state, and all three end in
 * UpdateCars, which redraws everything that depends on it. Ownership and coins are read from the
 * profile on each redraw and are not cached here. GotoLevel passes the chosen track on through the
 * session before it loads the next scene.
 */
#include "frontend/garage/bike_selection.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "frontend/garage/track_draw.h"
#include "frontend/loading/loading.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/menu/profile_numbers.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/set_shown.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "race/content/bike_content.h"
#include "race_flow/best_times.h"
#include "race_flow/content/level_content.h"
#include "race_flow/race_session.h"
#include "services/ad_manager.h"

namespace redline {

std::string BikeSelection::UnlockKey(int bike) {
    return "BikeUnlocked" + std::to_string(bike);
}

// Ownership is stored as text, and only the exact value "true" counts; anything else reads as
// locked.
bool BikeSelection::IsOwned(int bike) {
    return Prefs::GetString(UnlockKey(bike)) == "true";
}

void BikeSelection::Start() {
    if (MoneyAvail) MoneyAvail->text = std::to_string(ProfileNumbers::Money());
    if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Upgrade, 1, 0);
    // Model order decides which bike each child stands for: child 0 is bike 1.
    AllBikes.clear();
    if (BikesParent)
        for (const auto& child : BikesParent->childObjects()) AllBikes.emplace_back(child.get());
    instance = this;
    if (!Prefs::HasKey("SelectedBike")) Prefs::SetInt("SelectedBike", 1);
    CurIndex = ProfileNumbers::ReadClamped("SelectedBike", 1, 1, BikeContent::PlayerCount());
    // Must come before UpdateCars, which reads ownership; on a new profile bike 1 would otherwise
    // be drawn as locked.
    Prefs::SetString(UnlockKey(1), "true");
    UpdateCars();
    if (!Prefs::HasKey("gamestarted")) SetShown(StaringHelpPopUp, true);
}

// Clears the pointer only if it still refers to this object, so another instance that has since
// registered itself stays reachable.
void BikeSelection::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Bike 0 gives index -1, which turns into a huge unsigned value and fails the bounds check just as
// a bike past the list does; both read as 0.
int BikeSelection::PriceOf(int bike) const {
    auto i = static_cast<std::size_t>(bike - 1);
    return i < CarPrices.size() ? CarPrices[i] : 0;
}

void BikeSelection::UpdateCars() {
    Log::Debug("CurIndex" + std::to_string(CurIndex));
    int money = ProfileNumbers::Money();
    if (MoneyAvail) MoneyAvail->text = std::to_string(money);
    // Exactly the model at CurIndex - 1 is shown: for bike 3, entry 2 is switched on and the
    // others off.
    for (std::size_t i = 0; i < AllBikes.size(); ++i)
        SetShown(AllBikes[i], static_cast<int>(i) == CurIndex - 1);
    bool owned = IsOwned(CurIndex);
    if (!owned) {
        Log::Debug("Locked");
        if (PriceText) PriceText->text = std::to_string(PriceOf(CurIndex));
    }
    SetShown(Lock, !owned);
    SetShown(BuyButton, !owned);
    SetShown(PricePatch, !owned);
    if (RaceFace) RaceFace->color = owned ? RaceColor : LockedRaceColor;
    if (RaceLabel) RaceLabel->text = owned ? "RACE" : "LOCKED " + std::to_string(PriceOf(CurIndex));
    for (std::size_t i = 0; i < AllSpecs.size(); ++i)
        SetShown(AllSpecs[i], static_cast<int>(i) == CurIndex - 1);
    ShowBestTime();
}

// Called on every enable as well as from UpdateCars, because the race mode can change without a
// step through the bikes.
void BikeSelection::ShowBestTime() const {
    if (!BestTime) return;
    // A quick race draws its level when it starts.
    if (session && session->Quickrace) {
        BestTime->text = "QUICK RACE";
        return;
    }
    const int level = ProfileNumbers::ReadClamped("SelectedLevel", 1, 1, LevelContent::Count());
    std::optional<float> best = BestTimes::Of(level, CurIndex);
    BestTime->text =
        "LEVEL " + std::to_string(level) + "   " + (best ? BestTimes::Label(*best) : "no time yet");
}

void BikeSelection::UpdateIndex(bool inc) {
    Log::Debug("TotalMoney" + std::to_string(ProfileNumbers::Money()));
    // Stepping stops at both ends instead of wrapping: with 5 bikes, going forward from 5 stays at
    // 5.
    CurIndex = std::clamp(CurIndex + (inc ? 1 : -1), 1, BikeContent::PlayerCount());
    UpdateCars();
}

void BikeSelection::BuyCar() {
    {
        // The coins go and the bike comes in one change: a game killed in between must not have
        // charged for a bike it does not own.
        Prefs::Transaction purchase;
        // The buy button is hidden on an owned bike; a call that comes anyway must not charge twice.
        if (IsOwned(CurIndex)) return;
        int money = ProfileNumbers::Money();
        int price = PriceOf(CurIndex);
        // Having exactly the price is enough: 500 coins buy a bike of 500 and leave 0. Too few
        // coins open the store page, with nothing written to the profile.
        if (money < price) {
            if (MenuManager::instance) MenuManager::instance->ShowMenu(static_cast<int>(Menu::Store));
            return;
        }
        Prefs::SetInt("TotalMoney", money - price);
        Prefs::SetString(UnlockKey(CurIndex), "true");
    }
    // Runs after the block has closed the transaction, so the redraw reads the finished purchase.
    UpdateCars();
}

void BikeSelection::GotoLevel() {
    if (!IsOwned(CurIndex)) {
        Log::Debug("Locked");
        return;
    }
    // The bike is stored only past the ownership check, so a locked bike never becomes the
    // selected one here.
    Prefs::SetInt("SelectedBike", CurIndex);
    const TrackChoice& track = session->Quickrace ? TrackDraw::QuickRace() : TrackDraw::Draw();
    session->LevelToLoad = track.scene;
    session->isEvening = track.evening;
    SceneManager::LoadScene("Loading");
}

void BikeSelection::CloseHelp() {
    SetShown(StaringHelpPopUp, false);
    // Start looks only for the presence of this key, so once it is written the help no longer
    // opens.
    Prefs::SetString("gamestarted", "true");
}

void BikeSelection::Describe(nlohmann::json& f) const {
    f["CurIndex"] = CurIndex;
    f["price"] = PriceOf(CurIndex);
    f["owned"] = IsOwned(CurIndex);
    f["isEvening"] = session->isEvening;
}

}  // namespace redline
