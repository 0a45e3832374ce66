#pragma once
// The garage (menu page 1): steps through the bikes, shows each one's model, stats panel,
// lock and price, buys locked bikes with coins and starts a race with an owned bike.
//
// Its start runs once per menu visit, the first time the page is shown. Stepping through the bikes
// stores nothing; only a race start stores the bike (`SelectedBike`) and hands the track scene to
// the loading screen.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Image;
class Text;
struct RaceSession;

class BikeSelection : public Component {
  public:
    inline static BikeSelection* instance = nullptr;

    // ---- set up in the scene ----
    RaceSession* session = nullptr;         // the run's session (required): track, evening flag
    Ref<GameObject> BikesParent;            // one bike model per child, in bike order
    std::vector<Ref<GameObject>> AllSpecs;  // stats panel of bike n at n - 1
    std::vector<int> CarPrices;             // coins; bike n at n - 1
    Ref<Text> MoneyAvail;
    Ref<GameObject> Lock;
    Ref<GameObject> BuyButton;
    Ref<GameObject> PricePatch;
    Ref<Text> PriceText;
    Ref<GameObject> StaringHelpPopUp;
    // The RACE button: its face and label read "RACE" on an owned bike and, greyed, the lock and the
    // price on a locked one (the button still answers, logging "Locked").
    Ref<Image> RaceFace;
    Ref<Text> RaceLabel;
    Color RaceColor;
    Color LockedRaceColor;
    Ref<Text> BestTime;  // the bike on show's best time on the chosen level

    // ---- runtime ----
    std::vector<Ref<GameObject>> AllBikes;  // the children of BikesParent, taken at start
    int CurIndex = 1;                       // bike on show, 1..BikeContent::PlayerCount()

    void Start() override;
    void OnEnable() override { ShowBestTime(); }  // the race may have become a quick race
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    void UpdateCars();
    // Buttons: "UpdateIndex(true)", "UpdateIndex(false)", "BuyCar()", "GotoLevel()", "CloseHelp()".
    void UpdateIndex(bool inc);
    void BuyCar();
    void GotoLevel();
    void CloseHelp();

    // The profile key that marks bike `bike` (1-based) as owned.
    [[nodiscard]] static std::string UnlockKey(int bike);
    [[nodiscard]] static bool IsOwned(int bike);

    BikeSelection() = default;
    BikeSelection(const BikeSelection&) = default;

  private:
    [[nodiscard]] int PriceOf(int bike) const;
    void ShowBestTime() const;
};

}  // namespace redline
