#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/race_bot.h"
#include "app/driver.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/results/reward_money.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs.h"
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

}  // namespace
