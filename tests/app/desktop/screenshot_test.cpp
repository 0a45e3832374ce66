#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/autoplay/race_bot.h"
#include "app/driver.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "frame_grabber.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "race/bike_control.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "support/demo/demo_scene.h"
#include "support/virtual_display.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

using namespace redline;
using namespace redline::testing;

namespace {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!EnsureDisplay(&why)) GTEST_SKIP() << why;
    }
};

// A fresh engine with the game's scenes and the demo, booted at `scene` and run `seconds`.
struct GameRun {
    RaceSession session;
    Engine engine;
    explicit GameRun(const std::string& scene, double seconds) {
        Options o;
        o.memoryProfile = true;
        o.seed = 7;
        EXPECT_TRUE(PrepareRun(o, engine, session));
        RegisterDemoScenes(engine.scenes());
        booted = engine.Boot(scene);
        if (booted) engine.Advance(seconds);
    }
    bool booted = false;
};

void Hide(const char* name, bool hidden) {
    for (Scene* s : Scene::Loaded())
        if (GameObject* o = s->Find(name)) o->SetActive(!hidden);
}

TEST_F(WindowTest, ARaceMidWayShowsTheTrackAndBothBikes) {
    FrameGrabber grab;
    ASSERT_TRUE(grab.Open());
    GameRun run("DesktopDemo_City_Afternoon", 3.0);
    ASSERT_TRUE(run.booted);
    // A wide view from behind and above both bikes.
    GameObject* player = GameObject::Find("PlayerBike");
    GameObject* opponent = GameObject::Find("OpponentBike");
    ASSERT_TRUE(player && opponent);
    Vector3 mid = (player->transform().position() + opponent->transform().position()) * 0.5f;
    Transform& cam = Camera::Current()->transform();
    cam.SetPosition(mid + Vector3(0, 4, -9));
    cam.LookAt(mid + Vector3(0, 0.5f, 4));
    Picture all = grab.Grab();
    EXPECT_GT(all.Contrast(), 20);
    EXPECT_GT(all.ColourCount(), 150);
    const int pixels = all.width * all.height;
    struct Case {
        const char* object;
        int minChanged;
    };
    for (Case c :
         {Case{"PlayerBike", pixels / 400}, Case{"OpponentBike", pixels / 400}, Case{"Track", pixels / 5}}) {
        Hide(c.object, true);
        Picture without = grab.Grab();
        Hide(c.object, false);
        EXPECT_GT(all.CountDifferent(without), c.minChanged) << c.object << " does not show";
    }
}

TEST_F(WindowTest, EverySettingAndTimeOfDayLooksDifferent) {
    FrameGrabber grab;
    ASSERT_TRUE(grab.Open(320, 180));
    std::vector<Picture> shots;
    for (const char* name : {"DesktopDemo_City_Morning", "DesktopDemo_Forest_Afternoon",
                             "DesktopDemo_Dock_Evening", "DesktopDemo_Industrial_Night"}) {
        GameRun run(name, 0.5);
        ASSERT_TRUE(run.booted) << name;
        shots.push_back(grab.Grab());
        EXPECT_GT(shots.back().Contrast(), 8) << name;
    }
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j)
            EXPECT_GT(shots[i].CountDifferent(shots[j]), 320 * 180 / 4) << i << " vs " << j;
}

// The game's own pages, as far as they are built: each must show a finished picture, not a blank
// or single-colour screen.
TEST_F(WindowTest, TheGamesScenesAreNotBlank) {
    FrameGrabber grab;
    ASSERT_TRUE(grab.Open());
    int shown = 0;
    for (const char* name : {"Menu", "Result", "City_Morning", "Industrail_Night"}) {
        GameRun run(name, 1.5);
        if (!run.booted) continue;  // not built yet
        Picture p = grab.Grab();
        EXPECT_GT(p.Contrast(), 10) << name;
        EXPECT_GT(p.ColourCount(), 20) << name;
        ++shown;
    }
    EXPECT_GE(shown, 1) << "no game scene could be booted";
}

TEST_F(WindowTest, TheProgramWritesAScreenshotOfTheFrameAskedFor) {
    std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("redline_shot_" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(out);
    std::string cmd =
        std::string(REDLINE_BINARY) +
        " --memory-profile --scene City_Morning --frames 20 --width 640 --height 360 --screenshot " +
        out.string() + " >/dev/null 2>&1";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // In a sanitizer build the GL driver, unloaded at exit, leaves allocations the leak checker
    // cannot name; the program's leaks are checked in process by the other window tests.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(out.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr) << "not a PNG: " << out;
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    Picture p{w, h, std::vector<unsigned char>(data, data + w * h * 3)};
    stbi_image_free(data);
    EXPECT_GT(p.Contrast(), 15);
    EXPECT_GT(p.ColourCount(), 100);
    std::filesystem::remove(out);

    std::string bad = std::string(REDLINE_BINARY) + " --memory-profile --scene NoSuchScene --screenshot " +
                      out.string() + " >/dev/null 2>&1";
    EXPECT_NE(std::system(bad.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace

namespace {

// The game itself, played by the autoplay bot through its buttons: the menu, the garage, a race
// mid-way and the result page it leads to, each drawn as the window would show it. (Both bikes in
// one race frame are checked on the demo strip above: the first level's opponent trails out of the
// race camera's rear view.)
class GameWindowTest : public WindowTest {};

void HideObject(GameObject& o, bool hidden) {
    o.SetActive(!hidden);
}

TEST_F(GameWindowTest, MenuGarageRaceMidWayAndResultAreDrawn) {
    FrameGrabber grab;
    ASSERT_TRUE(grab.Open());
    RaceSession session;
    Engine engine;
    Options o;
    o.memoryProfile = true;
    o.seed = 3;
    ASSERT_TRUE(PrepareRun(o, engine, session));
    if (!engine.scenes().IsRegistered("City_Morning")) GTEST_SKIP() << "the track scenes are not built yet";

    ASSERT_TRUE(engine.Boot("Menu"));
    engine.Advance(1.5);
    Picture menu = grab.Grab();
    EXPECT_GT(menu.Contrast(), 15);
    EXPECT_GT(menu.ColourCount(), 40);
    Driver driver(engine);
    ASSERT_TRUE(driver.Execute("tap ShowMenu(1)")["ok"].get<bool>());
    engine.Advance(1.5);
    Picture garage = grab.Grab();
    EXPECT_GT(garage.Contrast(), 15);
    EXPECT_GT(menu.CountDifferent(garage), menu.width * menu.height / 10) << "the garage is its own page";

    RaceSetup setup;
    setup.scene = "City_Morning";
    bool grabbed = false;
    int pixels = 0;
    std::map<std::string, int> changed;
    Picture race;
    setup.onFrame = [&](const GameManager& m) {
        if (grabbed || m.PlayerPosition < 80) return;  // well off the line, both bikes at speed
        grabbed = true;
        race = grab.Grab();
        pixels = race.width * race.height;
        GameObject* player = m.BikeController ? &m.BikeController->gameObject() : nullptr;
        GameObject* track = GameObject::Find("TrackSite");
        for (auto [name, object] : {std::pair{"player", player}, std::pair{"track", track}}) {
            if (!object) continue;
            HideObject(*object, true);
            changed[name] = race.CountDifferent(grab.Grab());
            HideObject(*object, false);
        }
    };
    RaceResult result = RaceBot(engine, session, setup).Play();
    ASSERT_TRUE(grabbed) << "the race never got going";
    EXPECT_GT(race.Contrast(), 15);
    EXPECT_GT(changed["player"], pixels / 500) << "the player's bike does not show";
    EXPECT_GT(changed["track"], pixels / 5) << "the track does not show";

    engine.Advance(1.0);
    Picture page = grab.Grab();
    EXPECT_GT(page.Contrast(), 15);
    EXPECT_GT(page.ColourCount(), 30);
}

}  // namespace
