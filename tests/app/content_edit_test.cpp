// Adding a bike, a track or levels is a content edit: on a copy of the content folder with a
// sixteenth bike (its player entry, its look and its price) and a ninth track (its entry and its
// draw row), the real game shows, sells and races the bike, registers and draws the track, and
// moves the result page after it; more levels grow the level page by sets of five.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/autoplay/race_bot.h"
#include "app/driver.h"
#include "content_fixture.h"
#include "frontend/garage/bike_selection.h"
#include "frontend/garage/track_draw.h"
#include "frontend/levels/level_selection.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "race/bike_control.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "scenes/game_scenes.h"

namespace redline::testing {
namespace {

using nlohmann::json;

constexpr Color kNewPaint{0.2f, 0.9f, 0.9f, 1};  // on no shipped bike
constexpr int kNewPrice = 5000;

// The content edits of a new garage bike and a new track, as the README tells them.
void AddBikeAndTrack(const ContentFixture& content) {
    content.Edit("bikes.json", [](json& doc) {
        json bike = doc["players"].back();  // the top bike's tuning, under a new name and paint
        bike["name"] = "Comet 1300";
        doc["looks"].push_back({{"style", "Sport"}, {"body", {0.2, 0.9, 0.9}}, {"accent", {0.1, 0.1, 0.1}}});
        bike["look"] = doc["looks"].size();
        doc["players"].push_back(bike);
    });
    content.Edit("economy.json", [](json& doc) { doc["CarPrices"].push_back(kNewPrice); });
    content.Edit("tracks.json", [](json& doc) {
        doc["tracks"].push_back(
            {{"scene", "Forest_Night"}, {"setting", "Forest"}, {"time", "Night"}, {"ground", "grass"}});
        doc["drawRows"].push_back("Forest_Night");
    });
}

// A model carries this paint somewhere on its body.
bool PaintedWith(const GameObject& model, Color paint) {
    for (const MeshFilter* filter : model.GetComponentsInChildren<MeshFilter>(true))
        if (filter->mesh)
            for (const Color& c : filter->mesh->colors())
                if (c.r == paint.r && c.g == paint.g && c.b == paint.b) return true;
    return false;
}

// A seed whose first garage draw is `row`.
std::uint64_t SeedDrawing(int row, int rows) {
    for (std::uint64_t seed = 1;; ++seed) {
        Random::InitState(seed);
        if (Random::Range(0, rows) == row) return seed;
    }
}

class ContentEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
    }

    // Frames until `condition` holds, for at most `seconds`.
    template <class Condition>
    bool Wait(Engine& engine, Condition condition, double seconds) {
        for (double t = 0; t < seconds; t += 0.02) {
            if (condition()) return true;
            engine.Advance(0.02);
        }
        return condition();
    }
    static bool Shown(std::string_view name) { return GameObject::Find(name) != nullptr; }
    static std::string TextOf(std::string_view name) {
        GameObject* o = GameObject::Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no label " + std::string(name) + ">";
    }
};

TEST_F(ContentEditTest, ANinthTrackIsRegisteredAfterTheEightAndDrawnForItsRow) {
    ContentFixture content;
    AddBikeAndTrack(content);
    RaceSession session;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);

    EXPECT_EQ(engine.scenes().NameOf(3), "City_Morning");
    EXPECT_EQ(engine.scenes().NameOf(10), "Industrail_Night");
    EXPECT_EQ(engine.scenes().NameOf(11), "Forest_Night") << "the next build index";
    EXPECT_EQ(engine.scenes().NameOf(12), "Result") << "the result page moves after it";

    ASSERT_EQ(TrackDraw::Rows().size(), 10u);
    EXPECT_EQ(TrackDraw::ForDraw(9).scene, "Forest_Night");
    EXPECT_TRUE(TrackDraw::ForDraw(9).evening) << "night lights the tail lamps";
    for (int row = 0; row < 9; ++row) EXPECT_NE(TrackDraw::ForDraw(row).scene, "Forest_Night") << row;

    // The scene is a real track: the forest scenery at night, grass shoulders, the race on it.
    Prefs::SetInt("SelectedLevel", 2);
    session.isEvening = true;
    ASSERT_TRUE(engine.Boot("Forest_Night"));
    engine.Advance(0.1);
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(GameObject::Find("ShoulderLeft")->tag, "grass");
    EXPECT_TRUE(GameManager::instance->BikeController->BacklightsObj->activeSelf());
    EXPECT_FALSE(Log::Contains("tracks.json")) << "the edit is clean content";
}

TEST_F(ContentEditTest, ASixteenthBikeIsShownSoldAndRacedOnTheNewTrack) {
    ContentFixture content;
    AddBikeAndTrack(content);
    RaceSession session;
    Engine engine;
    Driver driver(engine);
    RegisterGameScenes(engine.scenes(), session);
    Prefs::SetString("gamestarted", "true");
    Prefs::SetInt("TotalMoney", kNewPrice + 250);
    Prefs::SetInt("LevelsUnlocked", 2);
    Prefs::SetInt("SelectedLevel", 2);
    session.DefaultMenu = Menu::BikeSelection;
    ASSERT_TRUE(engine.Boot("Menu"));
    engine.Advance(2.0 / 60);
    ASSERT_NE(BikeSelection::instance, nullptr);

    // A model and a price of its own, after the fifteen shipped bikes.
    while (BikeSelection::instance->CurIndex < 16) {
        ASSERT_TRUE(driver.Tap("UpdateIndex(true)")["ok"].get<bool>());
        engine.Advance(1.0 / 60);
    }
    driver.Tap("UpdateIndex(true)");
    engine.Advance(1.0 / 60);
    EXPECT_EQ(BikeSelection::instance->CurIndex, 16) << "the garage ends at the new bike";
    GameObject* model = GameObject::Find("Bike (16)");
    ASSERT_NE(model, nullptr) << "the new bike's model is on show";
    EXPECT_TRUE(PaintedWith(*model, kNewPaint)) << "in its own look";
    EXPECT_FALSE(Shown("Bike (15)"));
    EXPECT_TRUE(Shown("Specs (16)"));
    EXPECT_EQ(TextOf("CarNameText"), "Comet 1300");
    EXPECT_EQ(TextOf("PriceText"), std::to_string(kNewPrice));

    ASSERT_TRUE(driver.Tap("BuyCar()")["ok"].get<bool>());
    engine.Advance(1.0 / 60);
    EXPECT_TRUE(BikeSelection::IsOwned(16));
    EXPECT_EQ(Prefs::GetInt("TotalMoney"), 250);

    // The garage's draw lands on the new track's row, and the race runs on it with the new bike.
    Random::InitState(SeedDrawing(9, 10));
    ASSERT_TRUE(driver.Tap("GotoLevel()")["ok"].get<bool>());
    EXPECT_EQ(session.LevelToLoad, "Forest_Night");
    EXPECT_TRUE(session.isEvening);
    auto onTrack = [&] {
        Scene* s = engine.scenes().activeScene();
        return s && s->name() == "Forest_Night" && GameManager::instance &&
               GameManager::instance->BikeController;
    };
    ASSERT_TRUE(Wait(engine, onTrack, 10)) << "the loading screen leads to the new track";
    GameManager& race = *GameManager::instance;
    EXPECT_EQ(race.SelBike, 16);
    ASSERT_EQ(race.AllPlayerBikes.size(), 16u);
    ASSERT_NE(race.BikeController, nullptr);
    EXPECT_TRUE(PaintedWith(race.BikeController->gameObject(), kNewPaint)) << "the new bike races";

    RaceResult result =
        RaceBot(engine, session, {.level = 2, .bike = 16, .scene = "Forest_Night", .loadScene = false})
            .Play();
    ASSERT_TRUE(result.playerTime) << "the new bike finishes";
    EXPECT_TRUE(result.won) << "the top bike's tuning wins level 2";
    Scene* after = engine.scenes().activeScene();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->name(), "Result");
    EXPECT_EQ(after->buildIndex(), 12);
    EXPECT_FALSE(Log::Contains("bikes.json")) << "the edit is clean content";
    EXPECT_FALSE(Log::Contains("economy.json"));
}

// The command line checks --bike against the content it runs on.
TEST_F(ContentEditTest, TheCommandLineRacesTheNewBikeOnlyWhereItExists) {
    ContentFixture content;
    AddBikeAndTrack(content);
    auto run = [](const std::string& env, const std::string& args, int* status) {
        std::string cmd =
            env + " " + REDLINE_BINARY + " --headless --autoplay --policy perfect --json " + args + " 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
        std::string out;
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
        *status = pclose(pipe.release());
        return out;
    };
    int status = 0;
    std::string out =
        run("REDLINE_CONTENT=" + content.dir().string(), "--level 2 --bike 16 --scene Forest_Night", &status);
    ASSERT_EQ(status, 0) << out;
    json result = json::parse(out);
    EXPECT_EQ(result["bike"], 16);
    EXPECT_TRUE(result["player_time"].is_number());

    out = run("env -u REDLINE_CONTENT", "--level 2 --bike 16", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("--bike: 16 is not a bike of bikes.json, which has bikes 1 to 15"), std::string::npos)
        << out;
    out = run("env -u REDLINE_CONTENT", "--level 31 --bike 1", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("--level: 31 is not a level of levels.json, which has levels 1 to 30"),
              std::string::npos)
        << out;
}

// Levels past a multiple of five open a last, shorter set; each new level needs its reward.
TEST_F(ContentEditTest, TwoMoreLevelsOpenASeventhSetOfTwo) {
    ContentFixture content;
    content.Edit("levels.json", [](json& doc) {
        for (int n : {31, 32}) {
            json level = doc["levels"].back();
            level["level"] = n;
            doc["levels"].push_back(level);
        }
    });
    content.Edit("economy.json", [](json& doc) {
        doc["RewardMoney"].push_back(1800);
        doc["RewardMoney"].push_back(1850);
    });
    RaceSession session;
    Engine engine;
    Driver driver(engine);
    RegisterGameScenes(engine.scenes(), session);
    Prefs::SetString("gamestarted", "true");
    Prefs::SetInt("LevelsUnlocked", 32);
    session.DefaultMenu = Menu::LevelSelection;
    ASSERT_TRUE(engine.Boot("Menu"));
    engine.Advance(2.0 / 60);
    ASSERT_NE(LevelSelection::instance, nullptr);
    LevelSelection& page = *LevelSelection::instance;
    ASSERT_EQ(page.LevelSets.size(), 7u);
    EXPECT_EQ(page.SetIndex, 6) << "it opens at the set of the highest open level";
    EXPECT_TRUE(Shown("Level (31)"));
    EXPECT_TRUE(Shown("Level (32)"));
    EXPECT_EQ(page.LevelSets[6]->transform().childCount(), 3) << "two tiles and the caption";
    EXPECT_EQ(TextOf("SetCaption"), "LEVELS 31 - 32");
    EXPECT_EQ(LevelSelection::AllWon(), 33);

    ASSERT_TRUE(driver.Tap("Level (32)")["ok"].get<bool>());
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 32);
    EXPECT_FALSE(Log::Contains("economy.json"));
    EXPECT_FALSE(Log::Contains("levels.json"));
}

}  // namespace
}  // namespace redline::testing
