// The player is told when the profile is not being kept: in the menu, on the track and on the
// result page, as the driver's snapshot shows it; a failed save shows until a retry lands it.

#include "frontend/profile/profile_notice.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kNotice = "ProfileNoticeText";

class ProfileNoticeTest : public ::testing::Test {
  protected:
    test::FaultyDisk disk;  // before any store opens, so that every connection goes through it
    test::TempDir dir;
    RaceSession session;
    Engine engine;
    Driver driver{engine};

    void SetUp() override {
        Log::Clear();
        RegisterGameScenes(engine.scenes(), session);
    }
    void TearDown() override { Prefs::UseMemory(); }

    json Boot(const std::string& scene) {
        EXPECT_TRUE(engine.Boot(scene)) << scene;
        driver.Advance(0.2);
        return driver.Snapshot();
    }
    [[nodiscard]] static std::string Notice(const json& snapshot) {
        return snapshot["texts"].contains(kNotice) ? snapshot["texts"][kNotice].get<std::string>() : "";
    }
};

TEST_F(ProfileNoticeTest, NothingShowsWhileTheProfileIsKept) {
    ASSERT_TRUE(Prefs::Open(dir.path(), ProfileKeys::Schema()));
    for (const char* scene : {"Menu", "City_Morning", "Result"}) {
        const json shot = Boot(scene);
        EXPECT_EQ(Notice(shot), "") << scene;
        EXPECT_FALSE(shot["texts"].contains(kNotice)) << scene;
    }
}

// A profile that cannot be used at all: every scene the player sees says nothing will be saved.
TEST_F(ProfileNoticeTest, EveryScenePlacesIt) {
    const fs::path blocker = dir.path() / "not-a-dir";
    test::WriteBytes(blocker, "a file where the profile folder should be");
    ASSERT_TRUE(Prefs::Open(blocker / "redline", ProfileKeys::Schema()));
    ASSERT_TRUE(Prefs::Health().unsaved);
    for (const char* scene : {"Menu", "City_Morning", "Industrail_Night", "Result"}) {
        const std::string notice = Notice(Boot(scene));
        EXPECT_NE(notice.find("nothing will be saved"), std::string::npos) << scene << ": " << notice;
    }
}

TEST_F(ProfileNoticeTest, DamagedProfileSetAsideIsNamed) {
    test::WriteBytes(dir.path() / "profile.db", "TotalMoney=100\n");
    ASSERT_TRUE(Prefs::Open(dir.path(), ProfileKeys::Schema()));
    const std::string aside = Prefs::Health().movedAside.filename().string();
    ASSERT_FALSE(aside.empty());
    const std::string notice = Notice(Boot("Menu"));
    EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
    EXPECT_NE(notice.find(aside), std::string::npos) << notice;
}

TEST_F(ProfileNoticeTest, FailedPurchaseSaveShowsUntilARetryLandsIt) {
    {
        ProfileStore seed(dir.path());
        seed.SetInt("TotalMoney", 1000);
    }
    ASSERT_TRUE(Prefs::Open(dir.path(), ProfileKeys::Schema()));
    session.DefaultMenu = Menu::BikeSelection;
    ASSERT_TRUE(engine.Boot("Menu"));
    driver.Advance(0.1);
    if (driver.Tap("CloseHelp()")["ok"] == true) driver.Advance(0.05);
    ASSERT_EQ(driver.Tap("UpdateIndex(true)")["ok"], true);
    driver.Advance(0.05);

    disk.Fill(true);
    ASSERT_EQ(driver.Tap("BuyCar()")["ok"], true);
    driver.Advance(0.05);
    json shot = driver.Snapshot();
    EXPECT_NE(Notice(shot).find("Saving failed"), std::string::npos) << Notice(shot);
    // The purchase holds for the rest of the run all the same.
    EXPECT_EQ(shot["texts"]["MoneyAvail"], "200");
    EXPECT_EQ(Prefs::GetString("BikeUnlocked2"), "true");

    // Still full: the retries fail and the notice stays.
    driver.Advance(ProfileNotice::kRetrySeconds * 2 + 0.5);
    EXPECT_NE(Notice(driver.Snapshot()).find("Saving failed"), std::string::npos);

    disk.Fill(false);
    driver.Advance(ProfileNotice::kRetrySeconds + 0.5);
    EXPECT_EQ(Notice(driver.Snapshot()), "");
    EXPECT_FALSE(Prefs::Health().savesFailing);
    Prefs::UseMemory();
    ProfileStore after(dir.path());
    EXPECT_EQ(after.GetInt("TotalMoney"), 200);
    EXPECT_EQ(after.GetString("BikeUnlocked2"), "true");
}

TEST(ProfileNoticeText, SaysWhatTheHealthSays) {
    ProfileHealth health;
    EXPECT_EQ(ProfileNotice::TextFor(health), "");
    health.movedAside = "/data/redline/profile.db.damaged-20240101-120000";
    EXPECT_NE(ProfileNotice::TextFor(health).find("profile.db.damaged-20240101-120000"), std::string::npos);
    EXPECT_EQ(ProfileNotice::TextFor(health).find("/data"), std::string::npos);
    health.readOnly = true;
    EXPECT_NE(ProfileNotice::TextFor(health).find("read-only"), std::string::npos);
    // A failing save is the one to act on, whatever else is true.
    health.savesFailing = true;
    EXPECT_NE(ProfileNotice::TextFor(health).find("Saving failed"), std::string::npos);
}

}  // namespace
}  // namespace redline
