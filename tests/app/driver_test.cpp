#include "app/driver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/headless_runner.h"
#include "platform/device/sandbox.h"
#include "platform/device/wall_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_node.h"

using namespace redline;
using nlohmann::json;

namespace {

class Busy : public Component {
  public:
    int updates = 0;
    void Update() override {
        if (++updates == 30) Log::Debug("------- half a second");
    }
    void Describe(json& f) const override { f["updates"] = updates; }
};

class DriverTest : public ::testing::Test {
  protected:
    Engine engine;
    Driver driver{engine};
    void SetUp() override {
        Prefs::UseMemory();
        Log::Clear();
        engine.scenes().Register("Menu", 1, [](Scene&) {
            GameObject::Create("MainMenu").AddComponent<Busy>();
            GameObject::Create("Hidden").SetActive(false);
        });
        ASSERT_TRUE(engine.Boot("Menu"));
    }
};

TEST_F(DriverTest, AdvanceRunsFramesOfGameTime) {
    json a = driver.Execute("advance 2.5");
    EXPECT_EQ(a["ok"], true);
    EXPECT_NEAR(a["time"].get<double>(), 2.5, 1e-6);
    EXPECT_EQ(a["scene"], "Menu");
    Time::SetTimeScale(0);
    EXPECT_NEAR(driver.Execute("advance 1")["time"].get<double>(), 2.5, 1e-6);
}

TEST_F(DriverTest, SnapshotListsActiveObjectsAndDescribedFields) {
    ASSERT_EQ(driver.Execute("advance 0.1")["ok"], true);
    json s = driver.Execute("snapshot");
    EXPECT_EQ(s["ok"], true);
    EXPECT_EQ(s["scene"], "Menu");
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_EQ(s["active"], json::array({"MainMenu"}));
    EXPECT_EQ(s["fields"]["Busy"]["updates"], 6);
}

TEST_F(DriverTest, LogDrainsOnlyNewLines) {
    ASSERT_EQ(driver.Execute("advance 0.5")["ok"], true);
    json first = driver.Execute("log");
    EXPECT_EQ(first["debug"], json::array({"------- half a second"}));
    EXPECT_EQ(driver.Execute("log")["debug"], json::array());
}

TEST_F(DriverTest, PrefsShowKindsAndSandboxTakesTheRestOfTheLine) {
    Prefs::SetInt("TotalMoney", 700);
    Prefs::SetString("BikeUnlocked1", "true");
    json p = driver.Execute("prefs");
    EXPECT_EQ(p["prefs"]["TotalMoney"], 700);
    EXPECT_EQ(p["prefs"]["BikeUnlocked1"], "true");
    EXPECT_EQ(driver.Execute("sandbox signin.answer refuse now")["ok"], true);
    EXPECT_EQ(Sandbox::Get("signin.answer"), "refuse now");
}

TEST_F(DriverTest, KeyCommandFeedsTheNextFrame) {
    EXPECT_EQ(driver.Execute("key Space down")["ok"], true);
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(driver.Execute("key Space up")["ok"], true);
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(DriverTest, BadCommandsAnswerWithAnError) {
    for (const char* line : {"", "fly", "advance", "advance -1", "advance 1e9", "advance 2s", "key Space",
                             "key Q down", "key Space sideways", "tap", "sandbox onlykey"}) {
        json a = driver.Execute(line);
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_TRUE(a["error"].is_string()) << line;
    }
}

TEST_F(DriverTest, ClockMovesTheWallClockByHoursAndTellsIt) {
    Sandbox::Clear();
    const WallTime before = WallClock::Now();
    json a = driver.Execute("clock 48");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["offset_hours"], 48.0);
    auto now = WallClock::ParseLocalText(a["now"].get<std::string>());
    ASSERT_TRUE(now.has_value()) << a.dump();
    EXPECT_NEAR(WallClock::HoursBetween(*now, before), 48, 0.01);
    EXPECT_EQ(driver.Execute("clock -60.5")["offset_hours"], -12.5);
    EXPECT_EQ(driver.Execute("clock")["offset_hours"], -12.5) << "without hours it only tells";
    for (const char* line : {"clock soon", "clock 1 2", "clock nan", "clock 1e9"}) {
        EXPECT_EQ(driver.Execute(line)["ok"], false) << line;
    }
    EXPECT_EQ(Sandbox::Get("clock.offset_hours"), "-12.5");
    Sandbox::Clear();
}

TEST_F(DriverTest, TypeFillsAnActiveTextFieldAndEndsTheEdit) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& field = CreateUiNode(canvas.transform(), "NameText", {0.5f, 0.5f}, {0, 0}, {300, 60})
                      .AddComponent<InputField>();
    field.characterLimit = 8;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    EXPECT_EQ(driver.Execute("type NameText Rider One")["ok"], true);
    EXPECT_EQ(field.text(), "Rider On");  // the field's limit holds
    EXPECT_EQ(ended, std::vector<std::string>{"Rider On"});
    EXPECT_FALSE(field.isFocused());
    field.interactable = false;
    EXPECT_EQ(driver.Execute("type NameText Again")["ok"], false);
    EXPECT_EQ(driver.Execute("type Nowhere text")["ok"], false);
    EXPECT_EQ(driver.Execute("type NameText")["ok"], false);
}

TEST(DriverProgram, AnswersOneJsonLinePerCommand) {
    auto dir = std::filesystem::temp_directory_path() / ("redline-driver-" + std::to_string(::getpid()));
    std::string cmd = "printf 'snapshot\\nadvance 1\\nlog\\n' | " + std::string(REDLINE_BINARY) +
                      " --headless --drive --profile " + dir.string();
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<json> answers;
    std::array<char, 65536> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) answers.push_back(json::parse(buf.data()));
    EXPECT_EQ(::pclose(pipe), 0);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["scene"], "Start");
    EXPECT_NEAR(answers[1]["time"].get<double>(), 1.0, 1e-6);
    EXPECT_TRUE(answers[2]["debug"].is_array());
    std::filesystem::remove_all(dir);
}

TEST(DriverProgram, StopsWhenTheGameQuits) {
    auto dir = std::filesystem::temp_directory_path() / ("redline-driver-quit-" + std::to_string(::getpid()));
    // Offline, the back key asks with the game's own prompt; its answer quits.
    std::string cmd =
        "printf 'sandbox network.reachable false\\nadvance 0.5\\nkey Escape down\\nadvance 0.1\\n"
        "tap YesClick()\\nadvance 1\\nsnapshot\\n' | " +
        std::string(REDLINE_BINARY) + " --headless --drive --profile " + dir.string();
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<json> answers;
    std::array<char, 65536> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) answers.push_back(json::parse(buf.data()));
    EXPECT_EQ(::pclose(pipe), 0);
    ASSERT_EQ(answers.size(), 5u) << "nothing is answered after the tap that quit";
    EXPECT_EQ(answers[4]["ok"], true);
    std::filesystem::remove_all(dir);
}

}  // namespace
