/*
 * Runs the menu scene: shows one page at a time, keeps the coin label in step with the profile and
 * gates quick race by the open-level count. Start prepares the session, settings and balance
 * before it opens the session's default page; button clicks then go through ShowMenu. Service
 * buttons pass straight to AdManager and do nothing while it has no instance.
 */
#include "frontend/menu/menu_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "frontend/menu/profile_numbers.h"
#include "frontend/settings/player_name.h"
#include "platform/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/set_shown.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"

namespace redline {

void MenuManager::Start() {
    // Strictly above the limit: 10 open levels keep quick race locked, 11 open it.
    quickenabled = Prefs::GetInt("LevelsUnlocked", 0) > kQuickRaceAfterLevels;
    SetShown(QuicRacekLock, !quickenabled);
    // Each menu start drops quick-race mode, so it has to be chosen again through enableQuickrace.
    session->Quickrace = false;
    Application::SetNeverSleep(true);
    if (!Prefs::HasKey("ControlType")) Prefs::SetString("ControlType", "Touch");
    Time::SetTimeScale(1);
    instance = this;
    ShowBalance();
    ShowMenu(static_cast<int>(session->DefaultMenu));
    if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Menu, 1, 0);
}

void MenuManager::OnDestroy() {
    // The check keeps a newer manager registered if it took over instance before this one was
    // destroyed.
    if (instance == this) instance = nullptr;
}

void MenuManager::Update() {
    // Rewards (a watched video, a delayed payment) change the balance while a page is open.
    // The stored value, not the clamped one: a damaged balance is logged once, not every frame.
    if (Prefs::GetInt("TotalMoney", 0) != storedMoney_) ShowBalance();
}

// Keeps the raw value for Update to compare but shows the clamped one. With -50 stored the label
// reads 0 and storedMoney_ is -50, so Update sees no change and does not call this again.
void MenuManager::ShowBalance() {
    storedMoney_ = Prefs::GetInt("TotalMoney", 0);
    if (MoneyAvail) MoneyAvail->text = std::to_string(ProfileNumbers::Money());
}

// An invalid index opens the nearest page: 7 becomes 4 and -1 becomes 0.
void MenuManager::ShowMenu(int menu) {
    if (menu < 0 || menu >= kMenuPageCount) {
        int page = std::clamp(menu, 0, kMenuPageCount - 1);
        Log::Error("------- ShowMenu: no page " + std::to_string(menu) + ", opening page " +
                   std::to_string(page));
        menu = page;
    }
    SetShown(ExtraPanel, false);
    // Hiding all pages first means no caller has to know which page was open.
    for (const auto& page : AllMenus) SetShown(page, false);
    if (static_cast<std::size_t>(menu) < AllMenus.size())
        SetShown(AllMenus[static_cast<std::size_t>(menu)], true);
    // The garage has its own camera and bikes, so the two groups are switched as opposites.
    bool garage = menu == static_cast<int>(Menu::BikeSelection);
    SetShown(MenuCam, !garage);
    SetShown(MenuCar, !garage);
    SetShown(BikeCam, garage);
    SetShown(AllCars, garage);
    // The garage and the coin rewards change the balance while the menu is open.
    ShowBalance();
}

void MenuManager::enableQuickrace() {
    if (!quickenabled) {
        SetShown(quickText, true);
        Invoke("disableQuickText", kQuickTextSeconds, [this] { disableQuickText(); });
        return;
    }
    // Set first: the garage reads it as it shows.
    session->Quickrace = true;
    ShowMenu(static_cast<int>(Menu::BikeSelection));
}

void MenuManager::disableQuickText() {
    SetShown(quickText, false);
}

void MenuManager::showNamePop() {
    if (NameText) NameText->SetText(PlayerName::Stored());
    SetShown(NamePop, true);
}

void MenuManager::SaveName() {
    // Without an input field an empty string is passed on as the name.
    PlayerName::Save(NameText ? NameText->text() : std::string());
    SetShown(NamePop, false);
    ShowMenu(static_cast<int>(session->DefaultMenu));
}

void MenuManager::moreGames() {
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

void MenuManager::ShowAchievements() {
    if (AdManager::instance) AdManager::instance->ShowAchievements();
}

void MenuManager::ShowLeaderBoard() {
    if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
}

void MenuManager::Describe(nlohmann::json& f) const {
    f["DefaultMenu"] = static_cast<int>(session->DefaultMenu);
    f["Quickrace"] = session->Quickrace;
    f["quickenabled"] = quickenabled;
}

}  // namespace redline
