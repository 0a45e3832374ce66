/*
 * Runs whole races between a player bike and an AI bike on one strip, and checks what the finish
 * trigger and the theme end beyond it do to each of them. BuildRace assembles the scene, waits out
 * the countdown and then fills the pointers to the two live bikes, so each test calls it first.
 * From there RunUntil advances the game step by step, pressing shift for a shifting player, until
 * a bike passes a given z. Who arrives first is decided by the two BuildRace arguments.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bike_test_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/store/prefs.h"
#include "race/camera/camera_manager.h"
#include "race_flow/level_data.h"

using namespace redline;
using namespace redline::testing;

namespace {

constexpr float kFinishZ = 60;    // m
constexpr float kThemeEndZ = 80;  // m

// A race on the strip run by the real race controller: level 2 of two records (level 1 would
// bring the first-race help), the finish trigger and the theme end beyond it, the race camera.
// A player who shifts taps the shift button at every shift point; one who does not stays in first
// gear and over-revs.
class FinishLineTest : public BikeSceneTest {
  protected:
    // Prefs are written and the scene objects created before the controller is activated, so its
    // start-up finds the chosen level and bike.
    void BuildRace(bool playerShifts, float opponentPower) {
        shifting = playerShifts;
        opponent.setting().bikeSetting.bikePower = opponentPower;
        Prefs::UseMemory();
        Prefs::SetInt("SelectedLevel", 2);
        Prefs::SetInt("SelectedBike", 1);

        Trigger("EndTrigger", kFinishZ);
        Trigger("ThemeEndPoint", kThemeEndZ);
        GameObject::Create("RaceCamera").AddComponent<CameraManager>();

        GameObject& levels = GameObject::Create("LevelsParent");
        for (int n = 1; n <= 2; ++n) {
            GameObject& record = GameObject::Create("Level" + std::to_string(n), &levels.transform());
            auto& level = record.AddComponent<LevelData>();
            level.StartRef = &Marker("StartRef", record, 0);
            level.EndRef = &Marker("EndRef", record, kFinishZ);
            // The camera reference stands 5 m past the line, at z 65.
            level.EndCamRef = &Marker("EndCamRef", record, kFinishZ + 5);
            GameObject& counter = Marker("StartCounter", record, 0);
            for (const char* numeral : {"3", "2", "1"}) GameObject::Create(numeral, &counter.transform());
            level.StartCounter = &counter;
            level.OppBike = opponent.root.get();
        }
        GameObject& controller = GameObject::Create("GameManager");
        // The controller stays inactive while its fields are filled; activating it earlier would
        // let it start without session, levels or bikes.
        controller.SetActive(false);
        manager = &controller.AddComponent<GameManager>();
        manager->session = &session;
        manager->LevelsParent = &levels;
        manager->AllPlayerBikes = {player.root.get()};
        controller.SetActive(true);

        Steps(1);
        manager->ShowFullNitroPop(false);  // close the pre-race offer: time runs again
        // The limit of 12 s leaves one second of slack over the countdown.
        ASSERT_TRUE(RunUntil([&] { return manager->RaceStarted; }, 12)) << "the countdown launches at 11 s";
        // Taken only after the start: while playerBike is null, RunUntil cannot press shift during
        // the countdown.
        playerBike = manager->BikeController.get();
        opponentBike = manager->OpponentBike->GetComponent<BikeControl>();
        ASSERT_NE(playerBike, nullptr);
        ASSERT_NE(opponentBike, nullptr);
    }

    // Frames of one step until `done`, at most `seconds` of game time; false on time-out.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each step and once more after the last, so a result
        // reached by the final step still counts. At 0.02 s per step, 12 s are 600 steps.
        for (int i = 0; i < seconds / Time::fixedDeltaTime(); ++i) {
            if (done()) return true;
            // Stops pressing in gear 5, the top gear, where a press no longer changes the gear.
            if (shifting && playerBike && playerBike->motorRPM >= playerBike->bikeSetting.shiftUpRPM &&
                playerBike->currentGear < 5)
                manager->ShiftUp();
            Steps(1);
        }
        return done();
    }
    [[nodiscard]] static float Z(const BikeControl* bike) { return bike->transform().position().z; }

    static void Trigger(const std::string& name, float z) {
        GameObject& o = GameObject::Create(name);
        // A box 3 high centred 1.5 above the road reaches down to its surface. With a depth of 1
        // the finish trigger spans z 59.5 to 60.5, so the tests' kFinishZ + 1 lies beyond its far
        // face.
        o.transform().SetPosition({0, kRoadTop + 1.5f, z});
        auto& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {20, 3, 1};
    }
    static GameObject& Marker(const std::string& name, GameObject& parent, float z) {
        GameObject& o = GameObject::Create(name, &parent.transform());
        o.transform().SetPosition({0, kRoadTop, z});
        return o;
    }

    // The templates are set up before the race and their roots handed to the scene; the bikes that
    // the tests watch are fetched from the manager after the start.
    BikeTemplate player{"PlayerBike"};
    BikeTemplate opponent{"OpponentBike", {.isAIBike = true, .automaticGear = true}};
    GameManager* manager = nullptr;
    BikeControl* playerBike = nullptr;
    BikeControl* opponentBike = nullptr;
    bool shifting = false;
};

TEST_F(FinishLineTest, OpponentFirstLosesTheRaceAndThePlayersCrossingStillEndsIt) {
    BuildRace(false, 12);
    // Power 12 against a player stuck in first gear puts the opponent ahead.
    ASSERT_TRUE(RunUntil([&] { return Z(opponentBike) > kFinishZ + 1; }, 30));
    ASSERT_LT(Z(playerBike), kFinishZ) << "the opponent crossed first";
    EXPECT_TRUE(manager->LevelFailed);
    EXPECT_FALSE(manager->LevelCompleted);
    EXPECT_TRUE(Log::Contains("levelfail"));
    EXPECT_TRUE(CameraManager::instance->Follow) << "the race goes on until the player crosses";

    // The over-revving player needs far longer, hence 60 s instead of 30.
    ASSERT_TRUE(RunUntil([&] { return Z(playerBike) > kFinishZ + 1; }, 60));
    EXPECT_FALSE(manager->LevelCompleted);
    EXPECT_FALSE(CameraManager::instance->Follow) << "the player's crossing cuts to the finish view";
    EXPECT_TRUE(Log::Contains("Play You Win Sound Here")) << "and starts the finish sequence";
}

TEST_F(FinishLineTest, PlayerFirstWinsAndTheOpponentsLaterCrossingChangesNothing) {
    BuildRace(true, 8);
    ASSERT_TRUE(RunUntil([&] { return Z(playerBike) > kFinishZ + 1; }, 30));
    ASSERT_LT(Z(opponentBike), kFinishZ);
    EXPECT_TRUE(manager->LevelCompleted);
    EXPECT_FALSE(CameraManager::instance->Follow);
    EXPECT_TRUE(Log::Contains("Play You Win Sound Here"));

    ASSERT_TRUE(RunUntil([&] { return Z(opponentBike) > kFinishZ + 1; }, 60));
    // The win stands: the same crossing that fails the level in the test above has no effect once
    // the player has finished.
    EXPECT_FALSE(manager->LevelFailed);
    EXPECT_FALSE(Log::Contains("levelfail"));
}

TEST_F(FinishLineTest, BeyondTheThemeEndTheOpponentRunsOutOfPowerAndStops) {
    BuildRace(false, 12);
    // Read before either bike gets near the theme end, as the reference for the comparison after
    // the player's crossing.
    const float playerPower = playerBike->bikeSetting.bikePower;
    // RunUntil returns at the first check that sees zero power, so the position tested next is
    // where the cut took place.
    ASSERT_TRUE(RunUntil([&] { return opponentBike->bikeSetting.bikePower == 0; }, 30));
    EXPECT_NEAR(Z(opponentBike), kThemeEndZ, 1.5f) << "at the theme end, not before";
    EXPECT_FLOAT_EQ(opponentBike->bikeBody->drag, 100);
    Seconds(0.5f);
    EXPECT_LT(opponentBike->speed, 1);
    EXPECT_LT(Z(opponentBike), kThemeEndZ + 1.5f);

    // The far face of the 1 m deep theme-end trigger is at z 80.5, so the player has gone right
    // through it here.
    ASSERT_TRUE(RunUntil([&] { return Z(playerBike) > kThemeEndZ + 0.5f; }, 60));
    EXPECT_FLOAT_EQ(playerBike->bikeSetting.bikePower, playerPower)
        << "the player's bike ignores the theme end";
    // The template's own drag serves as the expected value; the opponent's went to 100 at the same
    // place.
    EXPECT_FLOAT_EQ(playerBike->bikeBody->drag, player.root->GetComponent<Rigidbody>()->drag);
}

}  // namespace
