// What every track scene carries: its name and build index, the ground the wheel effects know, all
// thirty level records with their references, the finish-line triggers of the level being raced,
// the race camera's view anchors, the skid-mark holder and the trackside shots.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/physics/collider.h"
#include "platform/ui/text.h"
#include "race/camera/camera_manager.h"
#include "race/camera/cinematic_cam.h"
#include "race/skidmarks/skidmarks.h"
#include "race_flow/content/level_content.h"
#include "race_flow/level_data.h"
#include "track_scene_fixture.h"

namespace redline {
// Test names show the scene, not the record's bytes.
inline void PrintTo(const TrackTheme& theme, std::ostream* os) {
    *os << theme.scene;
}
}  // namespace redline

namespace redline::testing {
namespace {

// Nothing is booted here: the names come from the registry that SetUp fills through
// RegisterGameScenes. The indices must run without a gap, since 2 and 11 are pinned as the
// neighbours of 3 to 10.
TEST_F(TrackSceneTest, TheEightTracksSitBetweenTheLoadingScreenAndTheResultPage) {
    // "Industrail_Night" is the registered spelling, and Boot uses the same string to find both
    // the theme and the scene, so a change to it has to be made everywhere at once.
    const std::pair<const char*, int> expected[] = {
        {"City_Morning", 3},   {"City_Evening", 4}, {"ForestMorning", 5},      {"ForestEvening", 6},
        {"Dock_Afternoon", 7}, {"Dock_Night", 8},   {"Industrial_Morning", 9}, {"Industrail_Night", 10},
    };
    for (auto [name, index] : expected) EXPECT_EQ(engine.scenes().NameOf(index), name);
    EXPECT_EQ(engine.scenes().NameOf(2), "Loading");
    EXPECT_EQ(engine.scenes().NameOf(11), "Result");
}

// Each theme becomes a test instance of its own, with a fresh engine, session and in-memory
// profile.
class EveryTrack : public TrackSceneTest, public ::testing::WithParamInterface<TrackTheme> {};

TEST_P(EveryTrack, CarriesEveryLevelRecordAndTheRaceOfTheSelectedOne) {
    const TrackTheme& theme = GetParam();
    // A level from the middle of the list, so a scene that always switched on the first or last
    // record would fail.
    constexpr int kLevel = 12;
    Boot(std::string(theme.scene), kLevel, 4);
    Frames(2);
    const LevelContent& content = LevelContent::Shared();

    // Fatal on a mismatch, because the loop below indexes up to Levels[29].
    ASSERT_EQ(race().Levels.size(), 30u);
    // Levels count from 1 and both lists from 0: level 12 is compared with entry 11.
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelData& level = *race().Levels[n - 1];
        const LevelRecord& r = content.levels[n - 1];
        EXPECT_EQ(level.gameObject().name, "Level" + std::to_string(n));
        EXPECT_EQ(level.gameObject().activeSelf(), n == kLevel) << "only the raced level's record is on";
        EXPECT_FLOAT_EQ(level.StartRef->transform().position().z, r.startZ);
        EXPECT_FLOAT_EQ(level.EndRef->transform().position().z - level.StartRef->transform().position().z,
                        r.length());
        // The finish view looks back at the finish line.
        Vector3 toLine = level.EndRef->transform().position() - level.EndCamRef->transform().position();
        // For unit vectors, a dot product above 0.5 means the camera points less than 60 degrees
        // away from the line.
        EXPECT_GT(Vector3::Dot(level.EndCamRef->transform().forward(), toLine.normalized()), 0.5f);
        ASSERT_EQ(level.StartCounter->transform().childCount(), 3);
        for (Transform* numeral : level.StartCounter->transform().children())
            EXPECT_NE(numeral->gameObject().GetComponent<Text>(), nullptr);
        ASSERT_NE(level.OppBike, nullptr);
        EXPECT_TRUE(level.OppBike->isTemplate());
        EXPECT_TRUE(level.OppBike->GetComponent<BikeControl>()->isAIBike);
    }

    // The finish triggers of the raced level, deep enough for a bike's fastest step.
    const LevelRecord& raced = content.levels[kLevel - 1];
    for (auto [name, z] :
         {std::pair{"EndTrigger", raced.finishZ}, std::pair{"ThemeEndPoint", raced.finishZ + 60}}) {
        GameObject* trigger = GameObject::Find(name);
        ASSERT_NE(trigger, nullptr) << name;
        auto* volume = trigger->GetComponent<BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        // The position is the middle of the volume, so half the depth is taken off: a trigger 4
        // deep for a line at z = 100 would sit at 102.
        EXPECT_NEAR(trigger->transform().position().z - volume->size.z / 2, z, 0.01f)
            << "its near face is the line";
        // The bikes stand at x = 3 and x = -3, so a width of 12 centred between them reaches 3
        // past each.
        EXPECT_GE(volume->size.x, 12) << "across both lanes";
    }
    // Thirty records exist, yet one is found: the search passes over the 29 that are switched off.
    EXPECT_EQ(GameObject::FindObjectsOfType<LevelData>().size(), 1u);

    GameObject* road = GameObject::Find("Road");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->tag, "street");
    EXPECT_EQ(GameObject::Find("ShoulderLeft")->tag, std::string(theme.shoulderTag));
    EXPECT_NE(GameObject::FindObjectOfType<Skidmarks>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<cinematicCam>().size(), 2u);

    // The bikes stand in their lanes on the start line; the race camera rides the player's anchors.
    EXPECT_EQ(race().PlayerBike->tag, "PlayerCar");
    EXPECT_NEAR(race().PlayerBike->transform().position().x, 3, 0.01f);
    EXPECT_NEAR(race().OpponentBike->transform().position().x, -3, 0.01f);
    ASSERT_NE(CameraManager::instance, nullptr);
    ASSERT_NE(CameraManager::instance->sideview, nullptr);
    EXPECT_TRUE(CameraManager::instance->sideview->transform().IsChildOf(race().PlayerBike->transform()));
    EXPECT_TRUE(CameraManager::instance->backview->transform().IsChildOf(race().PlayerBike->transform()));
    // Boot copies this same flag into session.isEvening before the scene loads.
    EXPECT_EQ(player().BacklightsObj->activeSelf(), theme.evening) << "tail lamps on the evening tracks";
}

// The scene name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores. A theme added to the list is tested without further changes here.
INSTANTIATE_TEST_SUITE_P(Themes, EveryTrack, ::testing::ValuesIn(TrackThemes::All()),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(TrackSceneTest, WithoutSceneryTheRaceObjectsAreAllStillThere) {
    // Must be set before Boot, which loads the scene; SetUp has already handed this session to the
    // scene registration.
    session.trackScenery = false;
    Boot("Dock_Night", 5, 3);
    Frames(2);
    // Shows that the flag took effect; the checks after it then prove that the road, triggers and
    // cameras do not depend on the strip model.
    EXPECT_EQ(GameObject::Find("Track"), nullptr) << "no strip model";
    EXPECT_EQ(race().Levels.size(), 30u);
    EXPECT_NE(GameObject::Find("EndTrigger"), nullptr);
    EXPECT_NE(GameObject::Find("Road"), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Skidmarks>(), nullptr);
    EXPECT_NE(CameraManager::instance->sideview, nullptr);
}

}  // namespace
}  // namespace redline::testing
