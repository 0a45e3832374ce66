/*
 * Boots the result scene with hand-made race figures and checks what it pays, stores, shows and
 * reports. Show copies a Race into the session, boots the scene, runs it for 0.1 s and returns the
 * driver's snapshot, which the tests read beside the preferences and the log. Balances, open
 * levels and names must be stored before Show, because the page has already paid by the time it
 * returns. Preferences, log and the content directory variable are shared by the whole process, so
 * the fixtures set them up anew for each test.
 */
#include "scenes/result_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "app/driver.h"
#include "frontend/menu/menu_manager.h"
#include "frontend/results/results.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_figures.h"
#include "services/ad_manager.h"

using namespace redline;
using nlohmann::json;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// An economy file of the tests' own: level n pays 100 n, except level 30, so that a test can tell it
// from the built-in table.
class EconomyFixture {
  public:
    // The process id keeps test processes that run at the same time out of each other's directory.
    // The file is written before the variable points to it.
    EconomyFixture() {
        dir_ = std::filesystem::temp_directory_path() / ("redline-result-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        json rewards = json::array();
        for (int level = 1; level <= 30; ++level) rewards.push_back(level == 30 ? 9999 : 100 * level);
        std::ofstream(dir_ / "economy.json") << json{{"RewardMoney", rewards}}.dump();
        ::setenv("REDLINE_CONTENT", dir_.c_str(), 1);
    }
    ~EconomyFixture() {
        ::unsetenv("REDLINE_CONTENT");
        std::filesystem::remove_all(dir_);
    }

  private:
    std::filesystem::path dir_;
};

// Stands in for the service hub: records what the page reports.
class RecordingHub : public AdManager {
  public:
    struct Report {
        PageType page;
        int level, score;
    };
    std::vector<Report> reports;
    int moreGames = 0;
    void Awake() override { instance = this; }
    // Only the reports: none of the real hub's start-up or scene handling.
    void Start() override {}
    void OnSceneLoaded(Scene&) override {}
    // Clears the pointer only while it still names this hub, so a newer hub that has already
    // registered is kept.
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void RunActions(PageType page, int level, int score) override { reports.push_back({page, level, score}); }
    void ShowRewardVideoWithCallback(RewardVideoCallback) override {}
    void ShowMoreGames() override { ++moreGames; }
    void ShowLeaderBoards() override {}
    void ShowAchievements() override {}
};

// A plain win of level 7 on bike 1 unless a test says otherwise. Tests name only the fields that
// matter to them, and designated initialisers must follow this declaration order.
struct Race {
    int level = 7;
    int bike = 1;
    bool won = true;
    int perfectShifts = 0;
    int perfectStarts = 0;
    bool quick = false;
    float length = 201;  // m
    BikeTimes player{};
    BikeTimes opponent{};
    std::optional<float> previousBest{};
    bool newBest = false;
};

class ResultSceneTest : public ::testing::Test {
  protected:
    // Declared first so that the content directory is set before the engine exists and removed
    // after it is gone.
    EconomyFixture economy;
    RaceSession session;
    Engine engine;
    Driver driver{engine};
    RecordingHub* hub = nullptr;
    bool withHub = false;

    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
        engine.scenes().Register("Menu", 1, [](Scene&) { GameObject::Create("MenuStandIn"); });
        // Runs anew at every boot, so a second Show in one test gets a fresh page and, if withHub
        // was set beforehand, an empty hub.
        engine.scenes().Register(kResultSceneName, ResultSceneBuildIndex(), [this](Scene& scene) {
            BuildResultScene(scene, session);
            if (withHub) hub = &GameObject::Create("AdManager").AddComponent<RecordingHub>();
        });
    }

    // The race's figures as the race controller leaves them, then the result scene for a few frames.
    json Show(const Race& race) {
        RaceFigures& f = session.lastRace;
        // Starts from empty figures, so nothing from an earlier Show in the same test carries
        // over.
        f = RaceFigures{};
        f.SelLevel = race.level;
        f.SelBike = race.bike;
        f.LevelCompleted = race.won;
        f.LevelFailed = !race.won;
        f.PerfectShifts = race.perfectShifts;
        f.PerfectStrart = race.perfectStarts;
        f.raceLength = race.length;
        f.player = race.player;
        f.opponent = race.opponent;
        f.previousBest = race.previousBest;
        f.newBest = race.newBest;
        session.Quickrace = race.quick;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function returns json.
        EXPECT_TRUE(engine.Boot(kResultSceneName));
        driver.Advance(0.1);
        return driver.Snapshot();
    }

    [[nodiscard]] static bool Active(const json& snapshot, const std::string& name) {
        for (const auto& n : snapshot["active"])
            if (n == name) return true;
        return false;
    }
    // A missing key gives null, which sets it apart from a stored 0.
    [[nodiscard]] json Pref(const char* key) { return driver.Prefs()["prefs"].value(key, json()); }
};

TEST_F(ResultSceneTest, WinPaysRewardAndBonusesAndShowsTheWholeBalance) {
    Prefs::SetInt("TotalMoney", 1000);
    Prefs::SetInt("LevelsUnlocked", 9);
    json s = Show({.level = 7, .won = true, .perfectShifts = 2, .perfectStarts = 1});

    EXPECT_EQ(s["texts"]["RewardText"], "700");
    EXPECT_EQ(s["texts"]["PerfetShift"], "200");
    EXPECT_EQ(s["texts"]["PerfectStart"], "100");
    // 1000 held + 700 for level 7 + 2 x 100 for the shifts + 100 for the start = 2000.
    EXPECT_EQ(s["texts"]["TotalText"], "2000");
    EXPECT_EQ(Pref("TotalMoney"), 2000);
    EXPECT_TRUE(Active(s, "LCPanel"));
    EXPECT_FALSE(Active(s, "LFPanel"));
    EXPECT_TRUE(Active(s, "playerEffect"));
    EXPECT_FALSE(Active(s, "OppEffect"));
    EXPECT_TRUE(Log::Contains("LevelCompleted"));
    EXPECT_TRUE(Log::Contains("TotalMoney2000"));
}

TEST_F(ResultSceneTest, OnlyAWinOfTheHighestOpenLevelOpensTheNext) {
    struct Case {
        int level;
        std::optional<int> unlocked;  // stored LevelsUnlocked; nullopt: absent
        json expected;                // LevelsUnlocked afterwards; null: still absent
    };
    // A win opens the next level only when the level and the stored value are equal: 7 with 7
    // gives 8, 5 with 7 stays 7, and 30 with 30 goes on to 31. A missing value stays missing even
    // for level 1, and odd stored values such as 1000 or -3 are left as they are.
    for (const Case& c : {Case{7, 7, 8}, Case{5, 7, 7}, Case{30, 30, 31}, Case{1, 1, 2},
                          Case{1, std::nullopt, json()}, Case{7, 1000, 1000}, Case{7, -3, -3}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " unlocked " +
                     (c.unlocked ? std::to_string(*c.unlocked) : "-"));
        // A new empty store for each case, so the balance checked below is this win's reward
        // alone.
        Prefs::UseMemory();
        if (c.unlocked) Prefs::SetInt("LevelsUnlocked", *c.unlocked);
        Show({.level = c.level, .won = true});
        EXPECT_EQ(Pref("LevelsUnlocked"), c.expected);
        EXPECT_EQ(Pref("TotalMoney"), c.level == 30 ? 9999 : 100 * c.level);
    }
}

TEST_F(ResultSceneTest, QuickRacePaysFiveHundredPlusBonusAndOpensNothing) {
    // Level 12 is also the highest open one, so an ordinary win would pay 1200 and open level 13;
    // the quick race gives 40 + 500 + 400 = 940 and leaves 12.
    Prefs::SetInt("TotalMoney", 40);
    Prefs::SetInt("LevelsUnlocked", 12);
    json s = Show({.level = 12, .bike = 3, .won = true, .perfectShifts = 4, .quick = true});
    EXPECT_EQ(s["texts"]["RewardText"], "500");
    EXPECT_EQ(s["texts"]["PerfetShift"], "400");
    EXPECT_EQ(Pref("TotalMoney"), 40 + 500 + 400);
    EXPECT_EQ(Pref("LevelsUnlocked"), 12);
}

TEST_F(ResultSceneTest, LossPaysNothingAndShowsNoWinFigures) {
    Prefs::SetInt("TotalMoney", 1000);
    Prefs::SetInt("LevelsUnlocked", 7);
    // The perfect counts are not zero, so the unchanged balance shows that a loss pays no bonuses
    // either.
    json s = Show({.level = 7, .won = false, .perfectShifts = 3, .perfectStarts = 1});
    EXPECT_EQ(Pref("TotalMoney"), 1000);
    EXPECT_EQ(Pref("LevelsUnlocked"), 7);
    EXPECT_TRUE(Active(s, "LFPanel"));
    EXPECT_FALSE(Active(s, "LCPanel"));
    EXPECT_FALSE(Active(s, "playerEffect"));
    for (const char* figure : {"RewardText", "PerfetShift", "PerfectStart", "TotalText"})
        EXPECT_FALSE(s["texts"].contains(figure)) << figure;
    EXPECT_FALSE(Log::Contains("LevelCompleted"));
}

TEST_F(ResultSceneTest, ShowsTheStoredNameAndOnlyThePictureOfTheBikeRaced) {
    json s = Show({.bike = 4, .won = false});
    EXPECT_EQ(s["texts"]["PlayerName"], "Player");
    for (int bike = 1; bike <= 15; ++bike)
        EXPECT_EQ(Active(s, "Bike (" + std::to_string(bike) + ")"), bike == 4) << bike;

    Prefs::SetString("PlayerName", "Ana");
    s = Show({.bike = 15, .won = true});
    EXPECT_EQ(s["texts"]["PlayerName"], "Ana");
    EXPECT_TRUE(Active(s, "Bike (15)"));
}

TEST_F(ResultSceneTest, TheRacesTimeslipShowsWithTheQuarterMileRowsOnlyAfterAQuarterMile) {
    // The eighth-mile time and the elapsed time differ by 3 ms, so the text 9.871 shows which of
    // the two the slip prints. The margin is 9.987 - 9.871 = 0.116 s.
    const BikeTimes mine{.sixtyFoot = 2.105f, .eighthMile = 9.874f, .eighthTrap = 151.23f, .elapsed = 9.871f};
    const BikeTimes theirs{.sixtyFoot = 2.2f, .eighthMile = 9.99f, .eighthTrap = 149.0f, .elapsed = 9.987f};
    json s = Show({.won = true, .player = mine, .opponent = theirs, .previousBest = 10.2f, .newBest = true});
    EXPECT_EQ(s["texts"]["SlipElapsed"], "9.871 s");
    EXPECT_EQ(s["texts"]["OppSlipElapsed"], "9.987 s");
    EXPECT_EQ(s["texts"]["SlipTrap201m"], "151.2 km/h");
    EXPECT_EQ(s["texts"]["SlipMargin"], "WON BY 0.116 s");
    EXPECT_EQ(s["texts"]["SlipBest"], "NEW BEST! (was 10.200 s)");
    EXPECT_FALSE(s["texts"].contains("Slip402m"));

    // A quarter-mile copy of the same run: the 402 m row shows quarterMile, 15.500, not the
    // elapsed 15.497. The opponent is given no quarter-mile time, so its row shows a dash.
    BikeTimes quarter = mine;
    quarter.quarterMile = 15.5f;
    quarter.quarterTrap = 190;
    quarter.elapsed = 15.497f;
    s = Show({.won = false, .length = 402, .player = quarter, .opponent = theirs});
    EXPECT_EQ(s["texts"]["Slip402m"], "15.500 s");
    EXPECT_EQ(s["texts"]["SlipTrap402m"], "190.0 km/h");
    EXPECT_EQ(s["texts"]["OppSlip402m"], "-") << "not reached";
    EXPECT_FALSE(s["texts"].contains("SlipBest"));
}

TEST_F(ResultSceneTest, TheRacedBikeRidesAcrossWithTheMovingPicture) {
    Show({.bike = 6, .won = true});
    GameObject* rider = GameObject::Find("RideByBike");
    ASSERT_NE(rider, nullptr);
    const float before = rider->transform().position().x;
    driver.Advance(1);
    EXPECT_GT(rider->transform().position().x, before + 1) << "it goes where the picture goes";
}

TEST_F(ResultSceneTest, ThePictureDrivesAcrossToTwoThousandInTwoAndAHalfSeconds) {
    Show({.won = true});
    GameObject* car = GameObject::Find("CarSprite");
    ASSERT_NE(car, nullptr);
    float start = -760;  // where the scene places it
    // Show has already run 0.1 s, so this reaches 1.25 s, half of the 2.5 s ride. At an even pace
    // the picture is then at (-760 + 2000) / 2 = 620.
    driver.Advance(1.25 - 0.1);
    EXPECT_NEAR(car->GetComponent<RectTransform>()->anchoredPosition().x, (start + 2000) / 2, 30);
    // Now 2.55 s in, past the end of the ride, so the picture must rest exactly at 2000 and not
    // overshoot.
    driver.Advance(1.3);
    EXPECT_FLOAT_EQ(car->GetComponent<RectTransform>()->anchoredPosition().x, 2000);
}

TEST_F(ResultSceneTest, EveryWayOnOpensTheMenuOnItsPage) {
    struct Case {
        bool won, quick;
        const char* button;
        Menu page;
    };
    for (const Case& c :
         {Case{true, false, "Retry()", Menu::LevelSelection},
          Case{false, false, "Retry()", Menu::LevelSelection},
          Case{true, false, "Next()", Menu::LevelSelection}, Case{true, true, "Next()", Menu::MainMenu},
          Case{true, true, "Home()", Menu::MainMenu}, Case{false, false, "Home()", Menu::MainMenu}}) {
        SCOPED_TRACE(std::string(c.button) + (c.won ? " won" : " lost") + (c.quick ? " quick" : ""));
        // A page no case expects, so a button that leaves DefaultMenu alone cannot pass.
        session.DefaultMenu = Menu::Store;
        Show({.level = 3, .won = c.won, .quick = c.quick});
        driver.Advance(1);  // the buttons pop in after the panel shows
        ASSERT_EQ(driver.Tap(c.button)["ok"], true);
        driver.Advance(0.1);
        EXPECT_EQ(driver.Snapshot()["scene"], "Menu");
        EXPECT_EQ(session.DefaultMenu, c.page);
        // Leaving resets nothing: the menu start clears the quick-race flag.
        EXPECT_EQ(session.Quickrace, c.quick);
    }
}

TEST_F(ResultSceneTest, APointerTapOnEveryWayOnReachesItsButton) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Show({.won = won});
        driver.Advance(1);  // entrances and pops are over
        std::vector<std::string> buttons = {"Retry()", "Home()", "MoreGames()"};
        if (won) buttons.push_back("Next()");
        for (const std::string& name : buttons) {
            Button* button = UIEventSystem::Current().FindButton(name);
            ASSERT_NE(button, nullptr) << name;
            auto* rect = button->gameObject().GetComponent<RectTransform>();
            // The topmost object at the button's centre must be the button itself, so a panel or
            // picture lying over it fails the test.
            Vector2 screen = rect->canvas()->CanvasToScreen(rect->canvasRect().center());
            EXPECT_EQ(UIEventSystem::Current().RaycastTopMost(screen), &button->gameObject()) << name;
        }
    }
    // A real tap, pointer down and up on the button, leaves the page.
    Button* home = UIEventSystem::Current().FindButton("Home()");
    auto* rect = home->gameObject().GetComponent<RectTransform>();
    Vector2 screen = rect->canvas()->CanvasToScreen(rect->canvasRect().center());
    // Queued events take effect when a frame runs, so both are queued first and the advance then
    // delivers them. The page here is the lost one from the loop's last round.
    UIEventSystem::Current().QueuePointerDown(screen);
    UIEventSystem::Current().QueuePointerUp(screen);
    driver.Advance(0.1);
    EXPECT_EQ(driver.Snapshot()["scene"], "Menu");
}

TEST_F(ResultSceneTest, ReportsTheLevelAndBalanceOfAWinAndNothingOfALossToTheHub) {
    withHub = true;
    Prefs::SetInt("TotalMoney", 1000);
    Show({.level = 7, .won = true, .perfectShifts = 2, .perfectStarts = 1});
    ASSERT_EQ(hub->reports.size(), 1u);
    EXPECT_EQ(hub->reports[0].page, AdManager::PageType::LC);
    EXPECT_EQ(hub->reports[0].level, 7);
    // The score is the balance after the payout: 1000 + 700 + 200 + 100.
    EXPECT_EQ(hub->reports[0].score, 2000);

    driver.Advance(1);
    ASSERT_EQ(driver.Tap("MoreGames()")["ok"], true);
    EXPECT_EQ(hub->moreGames, 1);

    // The second boot builds a new hub and repoints hub, so the one report here is the loss's own;
    // level and score are 0 although level 7 was raced.
    Show({.level = 7, .won = false});
    ASSERT_EQ(hub->reports.size(), 1u);
    EXPECT_EQ(hub->reports[0].page, AdManager::PageType::LF);
    EXPECT_EQ(hub->reports[0].level, 0);
    EXPECT_EQ(hub->reports[0].score, 0);
}

TEST_F(ResultSceneTest, ForeignFiguresAndBalancesFallBackToTheNearestValidValueWithALogLine) {
    struct Case {
        const char* what;
        Race race;
        std::optional<int> held;
        int total;
        const char* shownBike;
    };
    // Level 99 is held to 30, which pays 9999 in the test economy. A balance 10 below kMax plus
    // 300 + 500 would leave the int range, so it stops at kMax. With counts of kMax, 100 times one
    // count is already beyond int before anything is added up.
    const Case cases[] = {
        {"level 0 pays level 1", {.level = 0, .bike = 2, .won = true}, 0, 100, "Bike (2)"},
        {"level 99 pays level 30", {.level = 99, .won = true}, 0, 9999, "Bike (1)"},
        {"bike 0 shows bike 1", {.level = 2, .bike = 0, .won = true}, 0, 200, "Bike (1)"},
        {"bike 99 shows bike 15", {.level = 2, .bike = 99, .won = true}, 0, 200, "Bike (15)"},
        {"a negative balance counts as none", {.level = 3, .won = true}, -5000, 300, "Bike (1)"},
        {"negative perfect counts pay nothing",
         {.level = 3, .won = true, .perfectShifts = -4},
         0,
         300,
         "Bike (1)"},
        {"the balance stops at the 32-bit limit",
         {.level = 3, .won = true, .perfectShifts = 5},
         kMax - 10,
         kMax,
         "Bike (1)"},
        {"huge perfect counts stop at the limit",
         {.level = 3, .won = true, .perfectShifts = kMax, .perfectStarts = kMax},
         0,
         kMax,
         "Bike (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::UseMemory();
        // Emptied for each case, so the error line required at the end comes from this Show.
        Log::Clear();
        if (c.held) Prefs::SetInt("TotalMoney", *c.held);
        json s = Show(c.race);
        EXPECT_EQ(Pref("TotalMoney"), c.total);
        EXPECT_EQ(s["texts"]["TotalText"], std::to_string(c.total));
        EXPECT_TRUE(Active(s, c.shownBike));
        EXPECT_FALSE(Log::Drain().error.empty());
    }
}

}  // namespace
