/*
 * Opens the real level page on a prepared profile and checks which set of five tiles it shows,
 * which tiles are locked, what their labels say and what a tap stores. Each test writes its
 * profile values, and its content edits where it has them, before OpenLevels, because the checks
 * follow straight after the page has opened. Tiles are found by their object name, and LevelButton
 * takes its level number from the same name, so names are a contract between scene and code; the
 * parser has its own test.
 */
#include "frontend/levels/level_selection.h"

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "frontend/levels/level_button.h"
#include "frontend/menu_scene_fixture.h"
#include "race_flow/best_times.h"

namespace redline::testing {
namespace {

class LevelPageTest : public MenuSceneTest {
  protected:
    LevelSelection& OpenLevels() {
        OpenMenu(Menu::LevelSelection);
        EXPECT_NE(LevelSelection::instance, nullptr);
        return *LevelSelection::instance;
    }
    // A label of one level's tile.
    static std::string TileText(int level, const char* label) {
        // Find returns only active objects, which Shown relies on too, so the level must belong to
        // the set on display. A missing tile, child or Text gives a marker string, which makes the
        // comparison fail with a readable message instead of crashing.
        GameObject* tile = GameObject::Find("Level (" + std::to_string(level) + ")");
        Transform* child = tile ? tile->transform().Find(label) : nullptr;
        Text* text = child ? child->gameObject().GetComponent<Text>() : nullptr;
        return text ? text->text : "<no " + std::string(label) + ">";
    }
    static bool Locked(int level) {
        GameObject* button = GameObject::Find("Level (" + std::to_string(level) + ")");
        EXPECT_NE(button, nullptr) << level;
        // A missing button also returns false, but the expectation above has then already failed
        // the test.
        return button && button->GetComponent<LevelButton>()->Lock->activeSelf();
    }
};

// Sets hold five levels and count from 0, so the set is (level - 1) / 5: level 5 gives 0, level 6
// gives 1 and level 30 gives 5. A count of 31 still lands in the last set without a log line,
// while 1000 and -3 are clamped to the nearest end and logged. An absent value is treated as 1 and
// written back.
TEST_F(LevelPageTest, OpensAtTheSetOfTheHighestOpenLevel) {
    struct Case {
        int stored;  // -1: absent
        int set;
        bool logged;
    };
    for (Case c : {Case{-1, 0, false}, Case{1, 0, false}, Case{5, 0, false}, Case{6, 1, false},
                   Case{30, 5, false}, Case{31, 5, false}, Case{1000, 5, true}, Case{-3, 0, true}}) {
        SCOPED_TRACE(c.stored);
        // A new store for each case, or the absent case could not be told from a stored value; the
        // log is cleared below for the same reason, so that a line from the case before cannot
        // count.
        Prefs::UseMemory();
        Prefs::SetString("gamestarted", "true");
        if (c.stored != -1) Prefs::SetInt("LevelsUnlocked", c.stored);
        Log::Clear();
        LevelSelection& page = OpenLevels();
        EXPECT_EQ(page.SetIndex, c.set);
        for (int k = 0; k < 6; ++k) {
            // Object names count the sets from 1, SetIndex from 0.
            EXPECT_EQ(Shown("LevelSet (" + std::to_string(k + 1) + ")"), k == c.set) << k;
        }
        EXPECT_EQ(Shown("PrevBtn"), c.set > 0);
        EXPECT_EQ(Shown("NextBtn"), c.set < 5);
        EXPECT_EQ(Log::Contains("LevelsUnlocked = "), c.logged);
        if (c.stored == -1) {
            EXPECT_EQ(Prefs::GetInt("LevelsUnlocked"), 1);
        }
    }
}

TEST_F(LevelPageTest, ArrowsStepBetweenSetsWithinTheSix) {
    Prefs::SetString("gamestarted", "true");
    // Level 8 lies in set 1, (8 - 1) / 5, so one step back reaches the first set and five steps
    // forward the last.
    Prefs::SetInt("LevelsUnlocked", 8);
    LevelSelection& page = OpenLevels();
    Tap("UpdateSetIndex(-1)");
    EXPECT_EQ(page.SetIndex, 0);
    EXPECT_FALSE(Shown("PrevBtn"));
    for (int i = 0; i < 5; ++i) Tap("UpdateSetIndex(1)");
    EXPECT_EQ(page.SetIndex, 5);
    EXPECT_TRUE(Shown("Level (30)"));
    EXPECT_FALSE(Shown("NextBtn"));
    // Goes to the driver directly because the fixture's Tap asserts success, and here the hidden
    // arrow has to refuse.
    EXPECT_FALSE(driver.Tap("UpdateSetIndex(1)")["ok"]);
}

TEST_F(LevelPageTest, LocksFollowTheOpenLevelsAndOnlyOpenLevelsAreChosen) {
    Prefs::SetString("gamestarted", "true");
    Prefs::SetInt("LevelsUnlocked", 3);
    OpenLevels();
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(Locked(level), level > 3) << level;
    EXPECT_EQ(TextOf("LevelText"), "1");

    auto before = Prefs::Dump();
    // Tap demands a usable button, so the locked tile does receive the tap and its own code has to
    // ignore it. Comparing the whole profile catches a write to any key.
    Tap("Level (4)");
    EXPECT_EQ(Prefs::Dump(), before);
    EXPECT_TRUE(Shown("LevelSelection"));

    Tap("Level (2)");
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 2);
    EXPECT_EQ(Prefs::GetInt("SelectedTheme"), 1);
    EXPECT_TRUE(Shown("BikeSelection"));
    EXPECT_FALSE(Shown("LevelSelection"));
}

TEST_F(LevelPageTest, TilesTellDistanceRewardAndTheBestTimeOfAnyBikeOnAnOpenLevel) {
    ContentFixture content;
    // Both arrays count from 0, so index 1 is level 2.
    content.Edit("levels.json", [](nlohmann::json& d) { d["levels"][1]["finishZ"] = 402; });
    content.Edit("economy.json", [](nlohmann::json& d) { d["RewardMoney"][1] = 1234; });
    Prefs::SetString("gamestarted", "true");
    Prefs::SetInt("LevelsUnlocked", 3);
    // Key takes the level, then the bike, and the value is in milliseconds. Level 1 has 10391 from
    // bike 1 and 9874 from bike 4; the smaller one is shown, as 9.874 s.
    Prefs::SetInt(BestTimes::Key(1, 1), 10391);
    Prefs::SetInt(BestTimes::Key(1, 4), 9874);
    Prefs::SetInt(BestTimes::Key(3, 2), -5);  // a damaged profile
    Prefs::SetInt(BestTimes::Key(5, 1), 8000);
    OpenLevels();
    EXPECT_EQ(TileText(1, "Distance"), "201 m");
    EXPECT_EQ(TileText(2, "Distance"), "402 m");
    EXPECT_EQ(TileText(2, "Reward"), "1234 coins");
    EXPECT_EQ(TileText(4, "Caption"), "BOSS");
    EXPECT_EQ(TileText(1, "BestText"), "best 9.874 s") << "the best of any bike";
    EXPECT_EQ(TileText(2, "BestText"), "no time yet");
    EXPECT_EQ(TileText(3, "BestText"), "no time yet");
    EXPECT_TRUE(Log::Contains("BestTime_3_2 -5 ms is not a race time"));
    EXPECT_EQ(TileText(5, "BestText"), "") << "a locked level shows its lock";
}

// At most two characters are read and the closing bracket is not required: "7)" gives 7, and
// "(123)" gives 12 because the third digit is never looked at. A letter, a minus sign or nothing
// where a digit is due gives no number, even after a valid first digit as in "1x".
TEST(LevelButtonName, TheNumberComesFromTheTwoCharactersAfterThePrefix) {
    struct Case {
        const char* name;
        std::optional<int> level;
    };
    for (Case c :
         {Case{"Level (7)", 7}, Case{"Level (12)", 12}, Case{"Level (30)", 30}, Case{"Level (123)", 12},
          Case{"Level (7", 7}, Case{"Level ()", std::nullopt}, Case{"Level (x)", std::nullopt},
          Case{"Level (1x)", std::nullopt}, Case{"Level (-5)", std::nullopt}, Case{"Level (-)", std::nullopt},
          Case{"Level", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(LevelButton::ParseLevelNumber(c.name), c.level) << c.name;
    }
}

TEST_F(LevelPageTest, AButtonNamingNoLevelStaysLockedAndInert) {
    Prefs::SetString("gamestarted", "true");
    // With 31 the page opens at the last set, where level 26 can be found, and no level is locked
    // for want of progress. If the tap does nothing, the name is the reason.
    Prefs::SetInt("LevelsUnlocked", 31);
    OpenLevels();
    GameObject* button = GameObject::Find("Level (26)");
    ASSERT_NE(button, nullptr);
    button->name = "Level (0)";
    auto& tile = *button->GetComponent<LevelButton>();
    // Start already ran under the old name, so it is called again by hand to read the new one.
    tile.Start();
    EXPECT_EQ(tile.LevelNum, 0);
    EXPECT_TRUE(Log::Contains("names no level"));
    auto before = Prefs::Dump();
    Tap("Level (0)");
    EXPECT_EQ(Prefs::Dump(), before);
}

}  // namespace
}  // namespace redline::testing
