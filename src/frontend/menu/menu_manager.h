#pragma once
// The menu scene's controller: opens one page of the menu at a time, runs the quick-race mode and
// the name pop-up. The menu choices that outlive the scene (`DefaultMenu`, the page the next visit
// opens, and `Quickrace`) live in the run's session.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "race_flow/race_session.h"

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

    // ---- set up in the scene ----
    RaceSession* session = nullptr;  // the run's session (required)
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
    void Update() override;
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
    int storedMoney_ = 0;  // the stored balance when MoneyAvail was last written
};

}  // namespace redline
