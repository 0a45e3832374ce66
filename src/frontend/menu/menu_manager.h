#pragma once
// The menu scene's controller: opens one page of the menu at a time, runs the quick-race mode and
// the name pop-up, and carries the menu choices that outlive the scene in its statics.
//
// Statics. `DefaultMenu` is the page the next menu visit opens; whoever loads the menu scene sets
// it first (result page, race pause page). `Quickrace` marks the race being prepared as a quick
// race; only the menu start clears it, so it holds through the garage, the loading screen, the race
// and the result page of that race.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "frontend/menu/menu.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class InputField;
class Text;

class MenuManager : public Component {
  public:
    // Levels that must be open before quick race opens: it opens above this count.
    static constexpr int kQuickRaceAfterLevels = 10;
    // How long the hint of a refused quick race stays up (s).
    static constexpr float kQuickTextSeconds = 1.5f;

    inline static MenuManager* instance = nullptr;
    inline static Menu DefaultMenu = Menu::MainMenu;
    inline static bool Quickrace = false;

    // ---- set up in the scene ----
    Ref<Text> MoneyAvail;
    std::vector<Ref<GameObject>> AllMenus;  // indexed by Menu
    Ref<GameObject> NamePop;
    Ref<InputField> NameText;
    Ref<GameObject> ExtraPanel;
    Ref<GameObject> QuicRacekLock;
    Ref<GameObject> quickText;
    Ref<GameObject> MenuCam;
    Ref<GameObject> MenuCar;
    Ref<GameObject> BikeCam;
    Ref<GameObject> AllCars;

    // ---- runtime ----
    bool quickenabled = false;

    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& fields) const override;

    // Buttons: "ShowMenu(N)", "enableQuickrace()", "showNamePop()", "SaveName()", "moreGames()",
    // "ShowAchievements()", "ShowLeaderBoard()".
    void ShowMenu(int menu);
    void enableQuickrace();
    void disableQuickText();
    void showNamePop();
    void SaveName();
    void moreGames();
    void ShowAchievements();
    void ShowLeaderBoard();

    MenuManager() = default;
    MenuManager(const MenuManager&) = default;

  private:
    void ShowBalance();
};

}  // namespace redline
