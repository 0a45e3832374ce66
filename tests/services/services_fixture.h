#pragma once
// The start scene's service objects (hub, reader, mediator, dispatcher, coins-added pop-up) in a
// real engine, with a stand-in menu scene, engagement pages that record what the hub asks of them
// in place of the engagement layer, quick sandbox adverts, and the driver to tap with.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/driver.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/device/links.h"
#include "platform/device/sandbox.h"
#include "platform/device/web_view_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "scenes/start/coins_pop_up.h"
#include "scenes/start/service_hub.h"
#include "services/ad_controller.h"
#include "services/ad_manager.h"
#include "services/callbacks_controller.h"
#include "services/coins_added_pop_up.h"
#include "services/engagement_pages.h"
#include "services/xml_reader.h"

namespace redline::testing {

// Records every call; the welcome-gift page opens when `hasWelcomeGift`, and shows until closed.
class RecordingPages : public EngagementPages {
  public:
    std::vector<std::string> calls;
    bool hasWelcomeGift = false;
    bool welcomeGiftShowing = false;
    bool mgListCreated = false;

    [[nodiscard]] int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    void ShowRatePopUp() override { calls.emplace_back("ShowRatePopUp"); }
    void ShowSharePopUp() override { calls.emplace_back("ShowSharePopUp"); }
    bool OpenWelcomeGiftPage() override {
        calls.emplace_back("OpenWelcomeGiftPage");
        welcomeGiftShowing = hasWelcomeGift;
        return hasWelcomeGift;
    }
    bool IsWelcomeGiftPageShowing() const override { return welcomeGiftShowing; }
    void OpenMenuAdPage() override { calls.emplace_back("OpenMenuAdPage"); }
    void SetMenuAdTexture() override { calls.emplace_back("SetMenuAdTexture"); }
    bool IsCreatedMGList() const override { return mgListCreated; }
    void CreateMGList(int count) override {
        calls.push_back("CreateMGList " + std::to_string(count));
        mgListCreated = true;
    }
    void ShowLCMoreGames() override { calls.emplace_back("ShowLCMoreGames"); }
    void HideLCMoreGames() override { calls.emplace_back("HideLCMoreGames"); }
    void ShowSocialBtns() override { calls.emplace_back("ShowSocialBtns"); }
    void HideSocialBtns() override { calls.emplace_back("HideSocialBtns"); }
    void ShowMoreGames() override { calls.emplace_back("ShowMoreGames"); }
    void ShowToastMsg(const std::string& msg) override { calls.push_back("toast " + msg); }
    void LoadDummyUrls() override { calls.emplace_back("LoadDummyUrls"); }
    void CheckAutoSignIn() override { calls.emplace_back("CheckAutoSignIn"); }
    void ShowLeaderBoards() override { calls.emplace_back("ShowLeaderBoards"); }
    void ShowAchievements() override { calls.emplace_back("ShowAchievements"); }
    void Check_UnlockAchievement(int LvlNo) override {
        calls.push_back("Check_UnlockAchievement " + std::to_string(LvlNo));
    }
    void SubmitScoreToLB(int score) override { calls.push_back("SubmitScoreToLB " + std::to_string(score)); }
    void SetPushAppID(const std::string& id) override { calls.push_back("PushAppID " + id); }
    void SetGoogleProjectID(const std::string& id) override { calls.push_back("GoogleProjectID " + id); }
    void initPushLocally() override { calls.emplace_back("initPushLocally"); }
};

class ServicesTest : public ::testing::Test {
  protected:
    RecordingPages pages;
    Engine engine;
    Driver driver{engine};

    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
        Sandbox::Clear();
        Links::ClearOpened();
        EngagementPages::Register(&pages);
        Sandbox::Set("network.reachable", "true");
        // No configuration host answers: the hub keeps its defaults unless a test serves documents.
        Sandbox::Set("config.host", "http://127.0.0.1:1");
        Sandbox::Set("ads.load_seconds", "0.2");
        Sandbox::Set("ads.slow_seconds", "3");
        Sandbox::Set("ads.video_seconds", "2");
        Sandbox::Set("ads.interstitial_seconds", "2");
        engine.scenes().Register("Start", 0, [](Scene&) {
            BuildServiceHub();
            BuildCoinsAddedPopUp();
        });
        engine.scenes().Register("Menu", 1, [](Scene&) { GameObject::Create("MenuStandIn"); });
        engine.scenes().Register("Result", 2, [](Scene&) { GameObject::Create("ResultStandIn"); });
    }
    void TearDown() override {
        EngagementPages::Register(nullptr);
        Sandbox::Clear();
        Time::SetTimeScale(1);
    }

    // The start scene of a later run (the welcome gift was offered before), unless `firstRun`.
    void Boot(bool firstRun = false) {
        if (!firstRun) Prefs::SetString("IsGotWelcomeGift", "true");
        ASSERT_TRUE(engine.Boot("Start"));
    }
    // Boots and runs until the hub has opened the menu and the providers have loaded.
    void BootToMenu() {
        Boot();
        Advance(8.5);
        ASSERT_EQ(SceneName(), "Menu");
    }
    void Advance(double seconds) { driver.Advance(seconds); }
    void AdvanceTo(double gameTime) {
        while (Time::time() + 1e-6 < gameTime) engine.Frame(1.0 / 60);
    }
    bool Tap(std::string_view name) { return driver.Tap(name)["ok"].get<bool>(); }

    [[nodiscard]] static AdManager& hub() { return *AdManager::instance; }
    [[nodiscard]] static AdController& mediator() { return *AdController::instance; }
    [[nodiscard]] static int Coins() { return Prefs::GetInt("TotalMoney", 0); }
    [[nodiscard]] std::string SceneName() const {
        Scene* s = const_cast<Engine&>(engine).scenes().activeScene();
        return s ? s->name() : "";
    }
    [[nodiscard]] static bool Shown(std::string_view name) { return GameObject::Find(name) != nullptr; }
    [[nodiscard]] static std::string TextOf(std::string_view name) {
        GameObject* o = GameObject::Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "";
    }
    // The provider whose advert is on screen; empty when none.
    [[nodiscard]] static std::string AdOnScreen() {
        return AdSandbox::Current().showing() ? TextOf("AdProvider") : "";
    }
    // Debug lines written since the last call.
    [[nodiscard]] static std::vector<std::string> NewLines() { return Log::Drain().debug; }
    [[nodiscard]] static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

}  // namespace redline::testing
