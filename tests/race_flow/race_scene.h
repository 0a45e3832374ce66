#pragma once
// A track scene for the race-flow tests: the real race controller with the real race interface,
// level records with start and finish lines, a race camera, and bike templates. Stand-in bikes
// carry a BikeControl that is switched off (its fields are read and written, its grading and
// shifting called, but it runs no physics), on a floating body whose velocity the tests set. The
// "Result" and "Menu" scenes are empty stand-ins. Every tap goes through the automation driver.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/driver.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/motion_blur.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/bike_control.h"
#include "race/camera/camera_manager.h"
#include "race_flow/game_manager.h"
#include "race_flow/level_data.h"
#include "race_flow/race_session.h"
#include "scenes/race/race_ui.h"
#include "services/ad_manager.h"

namespace redline::testing {

inline constexpr int kLevelCount = 30;
inline constexpr int kBikeCount = 15;
inline constexpr float kStartZ = 10;  // m
inline constexpr float kEndZ = 211;   // m: a 201 m strip

// A bike template with a switched-off BikeControl, its countdown, cockpit and headlight objects.
inline std::unique_ptr<GameObject> StandInBike(const std::string& name, bool isAIBike) {
    auto root = GameObject::CreateTemplate(name);
    auto& body = root->AddComponent<Rigidbody>();
    body.useGravity = false;
    auto& bike = root->AddComponent<BikeControl>();
    bike.isAIBike = isAIBike;
    bike.SetEnabled(false);
    for (int k = 0; k < 3; ++k) {
        GameObject& cam = GameObject::Create("CountdownCam" + std::to_string(k), &root->transform());
        cam.SetActive(false);
        bike.Cameras.emplace_back(&cam);
    }
    GameObject& inside = GameObject::Create("insideCam", &root->transform());
    inside.SetActive(false);
    bike.insideCam = &inside;
    bike.HeadLight = &GameObject::Create("HeadLight", &root->transform());
    bike.bikeSetting.shiftUpRPM = 4000;
    return root;
}

// Stands in for the service hub: records the page reports and holds the video callback.
class FakeHub : public AdManager {
  public:
    struct Report {
        PageType page;
        int level;
        int score;
    };
    std::vector<Report> reports;
    RewardVideoCallback pending;
    int videosAsked = 0;

    void Awake() override { instance = this; }
    // Only the reports: none of the real hub's start-up or scene handling.
    void Start() override {}
    void OnSceneLoaded(Scene&) override {}
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void RunActions(PageType page, int level, int score) override { reports.push_back({page, level, score}); }
    void ShowRewardVideoWithCallback(RewardVideoCallback callback) override {
        ++videosAsked;
        pending = std::move(callback);
    }
    void ShowMoreGames() override {}
    void ShowLeaderBoards() override {}
    void ShowAchievements() override {}
};

class RaceSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
        Random::InitState(7);
        for (int n = 1; n <= kBikeCount; ++n)
            playerBikes.push_back(StandInBike("PlayerBike" + std::to_string(n), false));
        for (int n = 1; n <= kLevelCount; ++n)
            opponents.push_back(StandInBike("OppBike" + std::to_string(n), true));
        engine.scenes().Register("Track", 2, [this](Scene&) { BuildTrack(); });
        engine.scenes().Register("Result", 3, [](Scene&) { GameObject::Create("ResultPage"); });
        engine.scenes().Register("Menu", 1, [](Scene&) { GameObject::Create("MenuPage"); });
    }

    void TearDown() override { Time::SetTimeScale(1); }

    // Loads the track scene with this profile.
    void StartRace(int level = 1, int bike = 1) {
        Prefs::SetInt("SelectedLevel", level);
        Prefs::SetInt("SelectedBike", bike);
        ASSERT_TRUE(engine.Boot("Track"));
    }
    // Level 2 with bike 1: no boss pop-ups and no first-race help.
    void StartPlainRace() { StartRace(2, 1); }

    // The first frame opens the nitro offer; closing it lets time run.
    void CloseOffer() {
        Frames(1);
        ASSERT_TRUE(Tap("ShowFullNitroPop(false)"));
    }
    // Runs to just after the launch (11 s of running time).
    void RunToLaunch() {
        CloseOffer();
        Seconds(11.05f);
        ASSERT_TRUE(race().RaceStarted);
    }

    void Frames(int n) { engine.Advance(n / 60.0); }
    void Seconds(float s) { engine.Advance(s); }

    bool Tap(const std::string& name) { return driver.Tap(name)["ok"].get<bool>(); }
    bool Press(const std::string& name) { return driver.Press(name)["ok"].get<bool>(); }
    bool Release(const std::string& name) { return driver.Release(name)["ok"].get<bool>(); }
    void Key(const std::string& name, const std::string& state) { driver.Key(name, state); }

    // Active in the hierarchy: what the player sees.
    static bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }
    [[nodiscard]] std::string ActiveScene() {
        Scene* s = engine.scenes().activeScene();
        return s ? s->name() : "";
    }

    GameManager& race() { return *GameManager::instance; }
    BikeControl& player() { return *race().BikeController; }
    BikeControl& opponent() { return *race().OpponentBike->GetComponent<BikeControl>(); }
    Rigidbody& body(GameObject& bike) { return *bike.GetComponent<Rigidbody>(); }
    AudioSource& raceSound() { return *race().gameObject().GetComponent<AudioSource>(); }
    MotionBlur& blur() { return *camera->GameCamera->gameObject().GetComponent<MotionBlur>(); }

    void BuildTrack() {
        GameObject& cameraObject = GameObject::Create("GameCamera");
        cameraObject.AddComponent<Camera>();
        cameraObject.AddComponent<MotionBlur>().SetEnabled(false);
        cameraObject.AddComponent<CameraShake>();
        GameObject::Create("camsideview");
        GameObject::Create("camBackview");
        GameObject& cameras = GameObject::Create("CameraManager");
        camera = &cameras.AddComponent<CameraManager>();
        camera->GameCamera = cameraObject.GetComponent<Camera>();
        GameObject& particles = GameObject::Create("Particles", &cameras.transform());
        particles.SetActive(false);
        camera->Particles = &particles;
        hub = withHub ? &GameObject::Create("AdManager").AddComponent<FakeHub>() : nullptr;

        GameObject& controller = GameObject::Create("GameManager");
        auto& manager = controller.AddComponent<GameManager>();
        manager.session = &session;
        for (auto& t : playerBikes) manager.AllPlayerBikes.emplace_back(t.get());
        manager.BeepSound = beep;
        manager.ShiftSound = shiftSound;
        manager.youWinSound = winSound;
        RaceUi ui = BuildRaceUi(manager);
        counter = ui.StartCounter;

        GameObject& levels = GameObject::Create("Levels", &controller.transform());
        for (int n = 1; n <= kLevelCount; ++n) {
            GameObject& record = GameObject::Create("Level" + std::to_string(n), &levels.transform());
            auto& level = record.AddComponent<LevelData>();
            auto place = [&](const char* name, float z) {
                GameObject& o = GameObject::Create(name, &record.transform());
                o.transform().SetPosition({0, 0, z});
                return &o;
            };
            level.StartRef = place("StartRef", kStartZ);
            level.EndRef = place("EndRef", kEndZ);
            level.EndCamRef = place("EndCamRef", kEndZ + 5);
            level.StartCounter = ui.StartCounter;
            level.OppBike = opponents[n - 1].get();
        }
        manager.LevelsParent = &levels;
        BuildExtras();
    }
    // More of the track scene, for fixtures that race real bikes.
    virtual void BuildExtras() {}

    RaceSession session;  // outlives the engine, whose scenes hold it
    Engine engine;
    Driver driver{engine};
    std::vector<std::unique_ptr<GameObject>> playerBikes;
    std::vector<std::unique_ptr<GameObject>> opponents;
    std::shared_ptr<const AudioClip> beep = AudioClip::Create("beep", 0.4f);
    std::shared_ptr<const AudioClip> shiftSound = AudioClip::Create("shift", 0.5f);
    std::shared_ptr<const AudioClip> winSound = AudioClip::Create("win", 2);
    bool withHub = false;
    FakeHub* hub = nullptr;
    CameraManager* camera = nullptr;
    GameObject* counter = nullptr;
};

}  // namespace redline::testing
