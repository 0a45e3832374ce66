/*
 * Registers small scenes whose builders each create a recorded object, then drives loads through
 * SceneManager and engine frames. A load request only queues the change, so the tests run a frame
 * before they look at the new scene. The journal tells which objects woke, heard of a load or were
 * destroyed, and clearing it after Boot keeps start-up lines out of later counts.
 */
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "recorder.h"

using namespace redline;
using namespace redline::testing;

namespace {

class SceneTest : public ::testing::Test {
  protected:
    // Must stay above the engine: members are destroyed in reverse order, and recorders point into
    // this journal.
    Journal j;
    Engine e;
    void SetUp() override {
        // The builder runs when its scene is loaded, not here, so it may capture the fixture. The
        // number is the build index that LoadScene also accepts.
        e.scenes().Register("Start", 0, [this](Scene&) { AddRecorder(GameObject::Create("hub"), j); });
        e.scenes().Register("Menu", 1, [this](Scene&) { AddRecorder(GameObject::Create("menu"), j); });
        e.scenes().Register("Track", 2, [this](Scene&) { AddRecorder(GameObject::Create("track"), j); });
    }
};

TEST_F(SceneTest, SingleLoadReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(e.Boot("Menu"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    j.lines.clear();
    EXPECT_TRUE(SceneManager::LoadScene(2));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu") << "applied at the end of the frame";
    e.Frame(0.01);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Track");
    EXPECT_EQ(j.Only("menu").back(), "menu.OnDestroy");
    // The exact list also shows what has not happened yet: the new object has had no Start or
    // Update, because the scene arrived at the end of the frame.
    EXPECT_EQ(j.Only("track"),
              (std::vector<std::string>{"track.Awake", "track.OnEnable", "track.OnSceneLoaded"}));
    // The 0.01 s of the loading frame does not count towards the new scene.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-9);
    e.Advance(0.5);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 1e-6);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnErrorLine) {
    Log::Clear();
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(99));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(Log::Contains("no scene named \"Nowhere\""));
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndHearOfThem) {
    ASSERT_TRUE(e.Boot("Start"));
    GameObject* hub = GameObject::Find("hub");
    SceneManager::DontDestroyOnLoad(*hub);
    // A Ref becomes false once its object is destroyed, which the raw pointer cannot tell.
    Ref<GameObject> ref(hub);
    j.lines.clear();
    SceneManager::LoadScene("Menu");
    e.Frame(0.01);
    SceneManager::LoadScene("Track");
    e.Frame(0.01);
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("hub"), hub);
    EXPECT_EQ(GameObject::Find("menu"), nullptr);
    // One call for Menu and one for Track; the call from Boot was cleared above.
    EXPECT_EQ(j.Count("hub.OnSceneLoaded"), 2);
    EXPECT_EQ(j.Count("hub.OnDestroy"), 0);
}

// Keeps its object from its Awake, as the start scene's persistent objects do.
class KeepAtAwake : public Component {
  public:
    void Awake() override { SceneManager::DontDestroyOnLoad(gameObject()); }
};

TEST_F(SceneTest, ARootKeptDuringItsAwakeLeavesNoOtherRootAsleep) {
    // Two roots that keep themselves come before the recorded one. A wake pass that lost its place
    // when a root left the scene would skip a later root, and "after" would stay asleep.
    e.scenes().Register("Kept", 3, [this](Scene&) {
        GameObject::Create("kept1").AddComponent<KeepAtAwake>();
        GameObject::Create("kept2").AddComponent<KeepAtAwake>();
        AddRecorder(GameObject::Create("after"), j);
    });
    ASSERT_TRUE(e.Boot("Kept"));
    EXPECT_EQ(j.Count("after.Awake"), 1);
    SceneManager::LoadScene("Menu");
    e.Frame(0.01);
    EXPECT_NE(GameObject::Find("kept1"), nullptr);
    EXPECT_NE(GameObject::Find("kept2"), nullptr);
    EXPECT_EQ(GameObject::Find("after"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadIsHeldAtActivationUntilAllowed) {
    ASSERT_TRUE(e.Boot("Menu"));
    // Makes the load take 1 s of engine time. After 0.5 s it is still under way; after 1.5 s it is
    // loaded but waits at 0.9 for activation.
    e.scenes().SetLoadDelay("Track", 1.0);
    auto op = SceneManager::LoadSceneAsync("Track");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    e.Advance(0.5);
    EXPECT_LT(op->progress(), 0.9f);
    e.Advance(1.0);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(j.Count("track.Awake"), 0) << "objects of a held scene do not run";
    op->allowSceneActivation = true;
    // Allowing activation is not enough by itself; the switch happens in the next frame.
    e.Frame(0.01);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Track");
    EXPECT_EQ(j.Count("track.Awake"), 1);
}

TEST_F(SceneTest, ReloadBuildsTheActiveSceneAgain) {
    ASSERT_TRUE(e.Boot("Track"));
    GameObject* first = GameObject::Find("track");
    Ref<GameObject> firstRef(first);
    e.scenes().ReloadActiveScene();
    e.Frame(0.01);
    EXPECT_FALSE(firstRef);
    EXPECT_NE(GameObject::Find("track"), nullptr);
    // One Awake from Boot and one from the rebuilt object, which is a new one and not the first
    // woken again.
    EXPECT_EQ(j.Count("track.Awake"), 2);
}

}  // namespace
