// Racing the best run and watching a race again, through the real scenes as a player does: the
// ghost stands at every step exactly where the best run's bike stood and changes nothing of the
// race; the setting turns it off; its timeslip shows on the result page beside the race's. The
// result page's REPLAY plays the race again at the chosen speeds, with its photo finish, and comes
// back to the page, which pays nothing the second time.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/text.h"
#include "race/camera/camera_manager.h"
#include "race_flow/ghost_rider.h"
#include "race_flow/replay_check.h"
#include "race_flow/replay_codec.h"
#include "race_flow/replay_shelf.h"
#include "race_flow/replay_viewer.h"
#include "race_flow/timeslip_board.h"
#include "recorded_race.h"
#include "temp_profile.h"

namespace redline::testing {
namespace {

struct GhostRace {
    std::shared_ptr<const Replay> replay;
    int framesWithGhost = 0;
    int posesOff = 0;  // frames whose ghost was not at its run's pose of that step
    std::optional<RaceFigures> ghostRace;
};

// A race in the profile at `dir`, checking the ghost after every frame.
GhostRace RaceWithGhost(const std::filesystem::path& dir, const Replay* best) {
    EXPECT_TRUE(Prefs::Open(dir));
    RaceSession session;
    session.trackScenery = false;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    GhostRace out;
    RaceSetup setup{.level = 2, .bike = 1, .scene = "City_Morning"};
    setup.onFrame = [&](const GameManager& race) {
        if (!race.Ghost) return;
        ++out.framesWithGhost;
        const Transform& t = race.Ghost->transform();
        const std::uint64_t step = Time::stepsSinceLevelLoad();
        const std::size_t i = step <= best->ghostFrom
                                  ? 0
                                  : std::min<std::size_t>(step - best->ghostFrom, best->ghost.size() - 1);
        const GhostPose& pose = best->ghost[i];
        const bool atPose = t.position().z == pose.metres() &&
                            t.position().y == best->launchHeight + pose.lift * GhostPose::kLiftUnit;
        if (!atPose) ++out.posesOff;
    };
    RaceBot(engine, session, setup).Play();
    out.replay = session.lastReplay;
    out.ghostRace = session.ghostRace;
    return out;
}

TEST_F(ProfileOnDisk, TheGhostRidesTheBestRunExactlyAndChangesNothingOfTheRace) {
    const std::shared_ptr<const Replay> best = RecordRace({.level = 2, .bike = 1, .profile = dir});
    ASSERT_TRUE(best && !best->ghost.empty());

    const GhostRace raced = RaceWithGhost(dir, best.get());
    EXPECT_GT(raced.framesWithGhost, static_cast<int>(best->ghost.size())) << "a ghost from the start on";
    EXPECT_EQ(raced.posesOff, 0) << "the ghost is where its run's bike was, at every step";
    ASSERT_TRUE(raced.ghostRace);
    EXPECT_EQ(raced.ghostRace->player.elapsed, best->figures.player.elapsed) << "its timeslip for the page";
    // The same hands on the same race: the same race, ghost or not.
    ASSERT_TRUE(raced.replay);
    EXPECT_EQ(raced.replay->trace, best->trace);
    EXPECT_EQ(raced.replay->ghost, best->ghost);

    // The setting off: no ghost, and no ghost figures for the page.
    ASSERT_TRUE(Prefs::Open(dir));
    GhostRider::SetEnabled(false);
    const GhostRace alone = RaceWithGhost(dir, best.get());
    EXPECT_EQ(alone.framesWithGhost, 0);
    EXPECT_FALSE(alone.ghostRace);
}

TEST(GhostRider, StandsAtTheLaunchBeforeItAndAtTheEndAfterIt) {
    Replay run;
    run.ghostFrom = 100;
    run.launchHeight = 1.5f;
    run.ghost = {
        {.z = 0, .lift = 0, .pitch = 0}, {.z = 12345, .lift = 2, .pitch = 10}, {.z = 99999, .lift = -1}};
    Engine engine;
    Transform& t = GameObject::Create("Ghost").transform();
    struct Case {
        std::uint64_t step;
        float z, y;
    };
    for (const Case& c : {Case{0, 0, 1.5f}, Case{100, 0, 1.5f}, Case{101, 1.2345f, 1.52f},
                          Case{102, 9.9999f, 1.49f}, Case{5000, 9.9999f, 1.49f}}) {
        GhostRider::Pose(t, run, c.step, 3);
        EXPECT_FLOAT_EQ(t.position().z, c.z) << "step " << c.step;
        EXPECT_FLOAT_EQ(t.position().y, c.y) << "step " << c.step;
        EXPECT_FLOAT_EQ(t.position().x, 3);
    }
    GhostRider::Pose(t, run, 101, 3);
    EXPECT_NEAR(t.rotation().eulerAngles().x, 5, 1e-3) << "ten half degrees about the bike's x axis";
}

// ---- watching ----

const ReplayViewer* Viewer() {
    return GameObject::FindObjectOfType<ReplayViewer>();
}

std::string SceneName() {
    const Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->name() : "";
}

TEST(ReplayViewer, TheResultPagesReplayPlaysTheRaceAgainWithItsPhotoFinishAndComesBackUnpaid) {
    Prefs::UseMemory();
    RaceSession session;
    session.trackScenery = false;
    Engine engine;
    RegisterGameScenes(engine.scenes(), session);
    RaceBot(engine, session, {.level = 2, .bike = 1, .scene = "City_Morning"}).Play();
    ASSERT_EQ(SceneName(), "Result");
    ASSERT_TRUE(session.lastReplay);
    const Replay raced = *session.lastReplay;
    const int paid = Prefs::GetInt("TotalMoney");
    ASSERT_GT(paid, 0);

    Driver driver(engine);
    driver.Advance(3);  // the page's buttons pop in
    ASSERT_TRUE(driver.Tap("Replay()")["ok"].get<bool>());
    driver.Advance(0.1);
    ASSERT_EQ(SceneName(), "City_Morning");
    ASSERT_TRUE(Viewer() && Viewer()->watching());

    struct Speed {
        const char* button;
        float scale;
    };
    for (const Speed& s : {Speed{"SetSpeed(2)", 4}, Speed{"SetSpeed(0)", 0.25f}, Speed{"TogglePause()", 0},
                           Speed{"TogglePause()", 0.25f}, Speed{"SetSpeed(1)", 1}}) {
        ASSERT_TRUE(driver.Tap(s.button)["ok"].get<bool>()) << s.button;
        driver.Advance(0.05);
        EXPECT_FLOAT_EQ(Time::timeScale(), s.scale) << s.button;
    }
    const std::uint64_t paused = Time::stepsSinceLevelLoad();
    ASSERT_TRUE(driver.Tap("TogglePause()")["ok"].get<bool>());
    driver.Advance(1);
    EXPECT_EQ(Time::stepsSinceLevelLoad(), paused) << "paused, the race stands still";
    ASSERT_TRUE(driver.Tap("TogglePause()")["ok"].get<bool>());

    // On at x4 to the photo finish: slow motion under the finish view, then the margin.
    ASSERT_TRUE(driver.Tap("SetSpeed(2)")["ok"].get<bool>());
    bool sawPhotoFinish = false, framedFinish = false;
    std::string margin;
    for (int frame = 0; frame < 60 * 60 && SceneName() == "City_Morning"; ++frame) {
        driver.Advance(1.0 / 60);
        const ReplayViewer* viewer = Viewer();
        if (!viewer) break;
        if (viewer->inPhotoFinish()) {
            sawPhotoFinish = true;
            EXPECT_FLOAT_EQ(Time::timeScale(), 4 * ReplayViewer::kPhotoFinishScale);
            framedFinish |= CameraManager::instance && !CameraManager::instance->Follow;
        }
        if (viewer->PhotoFinishText && viewer->PhotoFinishText->text.find(" BY ") != std::string::npos)
            margin = viewer->PhotoFinishText->text;
    }
    EXPECT_TRUE(sawPhotoFinish);
    EXPECT_TRUE(framedFinish) << "the finish view frames the photo finish";
    ASSERT_TRUE(raced.figures.opponent.elapsed);
    EXPECT_EQ(margin, fmt::format("WON BY {:.3f} s",
                                  *raced.figures.opponent.elapsed - *raced.figures.player.elapsed));

    EXPECT_EQ(SceneName(), "Result") << "back on the page once the record is over";
    driver.Advance(3);
    EXPECT_EQ(Prefs::GetInt("TotalMoney"), paid) << "the race is paid once";
    EXPECT_EQ(ReplayCodec::Encode(*session.lastReplay), ReplayCodec::Encode(raced))
        << "watching keeps no replay of its own";
}

}  // namespace
}  // namespace redline::testing
