#include <gtest/gtest.h>

#include <vector>

#include "frontend/menu_scene_fixture.h"
#include "services/ad_manager.h"

namespace redline::testing {
namespace {

// Stands in for the service hub: records what the menu pages ask of it.
class RecordingHub : public AdManager {
  public:
    std::vector<std::pair<PageType, int>> reports;  // page, level (the score is always 0 here)
    std::vector<std::string> views;

    void Awake() override { instance = this; }
    // Only the reports: none of the real hub's start-up or scene handling.
    void Start() override {}
    void OnSceneLoaded(Scene&) override {}
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void RunActions(PageType page, int level, int score) override {
        EXPECT_EQ(score, 0);
        reports.emplace_back(page, level);
    }
    void ShowRewardVideoWithCallback(RewardVideoCallback) override {}
    void ShowMoreGames() override { views.push_back("more games"); }
    void ShowLeaderBoards() override { views.push_back("leaderboard"); }
    void ShowAchievements() override { views.push_back("achievements"); }
};

class HubReportsTest : public MenuSceneTest {
  protected:
    RecordingHub* hub = nullptr;
    void SetUp() override {
        MenuSceneTest::SetUp();
        GameObject& object = GameObject::Create("AdManager");
        hub = &object.AddComponent<RecordingHub>();
        engine.scenes().DontDestroyOnLoad(object);
    }
};

TEST_F(HubReportsTest, EachPageReportsItselfOnceWhenFirstShown) {
    using P = AdManager::PageType;
    Prefs::SetString("gamestarted", "true");
    OpenMenu();
    Tap("ShowMenu(1)");
    Tap("ShowMenu(0)");
    Tap("ShowMenu(2)");
    Tap("ShowMenu(0)");
    Tap("ShowMenu(1)");  // shown before in this visit: no second report
    std::vector<std::pair<P, int>> expected{{P::Menu, 1}, {P::Upgrade, 1}, {P::LvlSelection, 1}};
    EXPECT_EQ(hub->reports, expected);
}

TEST_F(HubReportsTest, ServiceButtonsOpenTheHubsViews) {
    OpenMenu();
    Tap("moreGames()");
    Tap("ShowLeaderBoard()");
    Tap("ShowAchievements()");
    EXPECT_EQ(hub->views, (std::vector<std::string>{"more games", "leaderboard", "achievements"}));
}

}  // namespace
}  // namespace redline::testing
