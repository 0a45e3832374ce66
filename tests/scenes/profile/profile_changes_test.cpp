// A change that is one thing to the player reaches the disk as one commit: the garage's purchase
// (coins and bike) and the result page's payout (coins, bonus and the next level).

#include <gtest/gtest.h>

#include <string>

#include "app/driver.h"
#include "frontend/profile/profile_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/faulty_disk.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"

namespace redline {
namespace {

class ProfileChangesTest : public ::testing::Test {
  protected:
    test::FaultyDisk disk;  // counts the commits
    test::TempDir dir;
    RaceSession session;
    Engine engine;
    Driver driver{engine};

    void SetUp() override {
        Log::Clear();
        RegisterGameScenes(engine.scenes(), session);
    }
    void TearDown() override { Prefs::UseMemory(); }

    void OpenWith(int coins, int levels) {
        {
            ProfileStore seed(dir.path());
            seed.SetInt("TotalMoney", coins);
            seed.SetInt("LevelsUnlocked", levels);
            seed.SetString("gamestarted", "true");
        }
        ASSERT_TRUE(Prefs::Open(dir.path(), ProfileKeys::Schema()));
    }
    void Tap(const std::string& name) {
        ASSERT_EQ(driver.Tap(name)["ok"], true) << name;
        driver.Advance(0.05);
    }
};

TEST_F(ProfileChangesTest, APurchaseIsOneCommit) {
    OpenWith(1000, 3);
    session.DefaultMenu = Menu::BikeSelection;
    ASSERT_TRUE(engine.Boot("Menu"));
    driver.Advance(0.1);
    Tap("UpdateIndex(true)");

    disk.ResetCommits();
    Tap("BuyCar()");
    EXPECT_EQ(disk.commits(), 1);
    EXPECT_EQ(Prefs::GetInt("TotalMoney"), 200);
    EXPECT_EQ(Prefs::GetString("BikeUnlocked2"), "true");
}

TEST_F(ProfileChangesTest, APayoutWithItsUnlockIsOneCommit) {
    OpenWith(50, 3);
    session.lastRace = {.SelLevel = 3,
                        .SelBike = 1,
                        .LevelCompleted = true,
                        .LevelFailed = false,
                        .PerfectShifts = 2,
                        .PerfectStrart = 1};
    disk.ResetCommits();
    ASSERT_TRUE(engine.Boot("Result"));
    driver.Advance(0.2);
    EXPECT_EQ(disk.commits(), 1);
    // Level 3 pays 400, and 100 for each of the three perfect moments.
    EXPECT_EQ(Prefs::GetInt("TotalMoney"), 50 + 400 + 300);
    EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), 4);
}

}  // namespace
}  // namespace redline
