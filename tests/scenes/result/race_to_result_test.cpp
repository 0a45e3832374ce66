#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/race_bot.h"
#include "app/driver.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/results/reward_money.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/store/prefs.h"
#include "race_flow/game_manager.h"
#include "scenes/game_scenes.h"

using namespace redline;

namespace {

// A race played on a real track through its buttons, then the result page it leads to.
TEST(RaceToResult, AWonRaceIsPaidOnceWithItsBonusesAndNextLeadsToTheLevelPage) {
    Prefs::UseMemory();
    Prefs::SetInt("TotalMoney", 250);
    RaceSession session;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    RaceSetup setup;
    setup.level = 1;
    setup.bike = 1;
    setup.policy = ShiftPolicy::Perfect;
    RaceResult race = RaceBot(engine, session, setup).Play();
    ASSERT_TRUE(race.won);

    Driver driver(engine);
    nlohmann::json page = driver.Snapshot();
    ASSERT_EQ(page["scene"], "Result");
    int bonus = 100 * (race.perfectShifts + (race.perfectStart ? 1 : 0));
    int reward = RewardMoney::Load()[0];
    EXPECT_EQ(page["texts"]["RewardText"], std::to_string(reward));
    EXPECT_EQ(page["texts"]["PerfetShift"], std::to_string(100 * race.perfectShifts));
    EXPECT_EQ(Prefs::GetInt("TotalMoney"), 250 + reward + bonus);
    EXPECT_EQ(page["texts"]["TotalText"], std::to_string(250 + reward + bonus));
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), 2);

    driver.Advance(1);
    ASSERT_EQ(driver.Tap("Next()")["ok"], true);
    driver.Advance(0.5);
    nlohmann::json menu = driver.Snapshot();
    EXPECT_EQ(menu["scene"], "Menu");
    EXPECT_EQ(menu["fields"]["MenuManager"].value("DefaultMenu", -1), static_cast<int>(Menu::LevelSelection));
    const auto& active = menu["active"];
    EXPECT_NE(std::find(active.begin(), active.end(), "LevelSelection"), active.end());
    EXPECT_EQ(Prefs::GetInt("TotalMoney"), 250 + reward + bonus);  // paid once, on the result page only
}

// A new player who goes from the main menu straight to the garage and races never opened the level
// page, which writes the open levels; the race writes them instead, so the win opens level 2.
TEST(RaceToResult, AFirstWinReachedThroughTheGarageAloneOpensTheSecondLevel) {
    Prefs::UseMemory();
    RaceSession session;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    Driver driver(engine, 0.02);
    ASSERT_TRUE(engine.Boot("Start"));
    auto tapWhenThere = [&](const char* button) {
        for (int i = 0; i < 500 && !driver.Tap(button)["ok"].get<bool>(); ++i) driver.Advance(0.02);
    };
    tapWhenThere("ShowMenu(1)");
    tapWhenThere("CloseHelp()");
    tapWhenThere("GotoLevel()");
    for (int i = 0; i < 500 && !GameManager::instance; ++i) driver.Advance(0.02);
    ASSERT_NE(GameManager::instance, nullptr) << "the garage led to a race";
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", 0), 1) << "written as the race starts";

    RaceSetup setup{.level = 1,
                    .bike = 1,
                    .policy = ShiftPolicy::Perfect,
                    .scene = engine.scenes().activeScene()->name(),
                    .loadScene = false};
    RaceResult race = RaceBot(engine, session, setup).Play();
    ASSERT_TRUE(race.won);
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", 0), 2);
}

}  // namespace
