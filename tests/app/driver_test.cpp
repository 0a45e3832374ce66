/*
 * Checks the text-command driver at two levels. The fixture's tests boot a tiny scene in process,
 * pass single commands to the driver and compare the JSON answers with the engine, preferences,
 * sandbox and log they act on. The later tests pipe whole scripts into the real program and read
 * back one JSON answer per line, so there an answer's index is its command's position in the
 * script. Game time moves only by the frames that a command or a direct engine call runs, which is
 * why the exact counts below can be relied on.
 */
#include "app/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "services/service_config.h"

using namespace redline;
using nlohmann::json;

namespace {

// Counts its updates so that a test can tell how many frames a command ran: at 60 frames a second,
// half a second is 30 updates.
class Busy : public Component {
  public:
    int updates = 0;
    void Update() override {
        // Equality, not a threshold, so the line is logged once however long the scene runs.
        if (++updates == 30) Log::Debug("------- half a second");
    }
    // A snapshot files this under the component's type name, read back below as fields, Busy,
    // updates.
    void Describe(json& f) const override { f["updates"] = updates; }
};

class DriverTest : public ::testing::Test {
  protected:
    Engine engine;
    // Holds on to the engine above, so it has to be declared after it and is destroyed before it.
    Driver driver{engine};
    void SetUp() override {
        // Preferences and log are shared by the whole process. Both are reset before the boot, so
        // that nothing from an earlier test shows in the answers.
        Prefs::UseMemory();
        Log::Clear();
        engine.scenes().Register("Menu", 1, [](Scene&) {
            GameObject::Create("MainMenu").AddComponent<Busy>();
            // Inactive on purpose: the snapshot test expects a list without it.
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
    // With time stopped the command still completes, but the scaled clock it reports stays at 2.5.
    EXPECT_NEAR(driver.Execute("advance 1")["time"].get<double>(), 2.5, 1e-6);
}

TEST_F(DriverTest, SnapshotListsActiveObjectsAndDescribedFields) {
    ASSERT_EQ(driver.Execute("advance 0.1")["ok"], true);
    json s = driver.Execute("snapshot");
    EXPECT_EQ(s["ok"], true);
    EXPECT_EQ(s["scene"], "Menu");
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_EQ(s["active"], json::array({"MainMenu"}));
    // 0.1 s at 60 frames a second makes 6 updates; the boot itself adds none.
    EXPECT_EQ(s["fields"]["Busy"]["updates"], 6);
}

TEST_F(DriverTest, LogDrainsOnlyNewLines) {
    ASSERT_EQ(driver.Execute("advance 0.5")["ok"], true);
    json first = driver.Execute("log");
    EXPECT_EQ(first["debug"], json::array({"------- half a second"}));
    // Reading the log uses it up: the second call answers with an empty array, not a missing
    // field.
    EXPECT_EQ(driver.Execute("log")["debug"], json::array());
}

TEST_F(DriverTest, PrefsShowKindsAndSandboxTakesTheRestOfTheLine) {
    Prefs::SetInt("TotalMoney", 700);
    Prefs::SetString("BikeUnlocked1", "true");
    json p = driver.Execute("prefs");
    // An integer comes back as a JSON number, while the text "true" stays a string and does not
    // become a boolean.
    EXPECT_EQ(p["prefs"]["TotalMoney"], 700);
    EXPECT_EQ(p["prefs"]["BikeUnlocked1"], "true");
    EXPECT_EQ(driver.Execute("sandbox signin.answer refuse now")["ok"], true);
    EXPECT_EQ(Sandbox::Get("signin.answer"), "refuse now");
}

TEST_F(DriverTest, KeyCommandFeedsTheNextFrame) {
    EXPECT_EQ(driver.Execute("key Space down")["ok"], true);
    // The command only queues the key; the input state changes when the next frame runs.
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(driver.Execute("key Space up")["ok"], true);
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(DriverTest, BadCommandsAnswerWithAnError) {
    // Covers an empty line, an unknown command, missing arguments, times that are negative, huge
    // or have trailing text, and keys or directions the driver does not accept.
    for (const char* line : {"", "fly", "advance", "advance -1", "advance 1e9", "advance 2s", "key Space",
                             "key Q down", "key Space sideways", "tap", "sandbox onlykey"}) {
        json a = driver.Execute(line);
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_TRUE(a["error"].is_string()) << line;
    }
}

TEST_F(DriverTest, ClockMovesTheWallClockByHoursAndTellsIt) {
    // The clock's offset is kept in the sandbox, so it is cleared here to start from zero and
    // again at the end to spare later tests.
    Sandbox::Clear();
    const WallTime before = WallClock::Now();
    json a = driver.Execute("clock 48");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["offset_hours"], 48.0);
    auto now = WallClock::ParseLocalText(a["now"].get<std::string>());
    ASSERT_TRUE(now.has_value()) << a.dump();
    // The tolerance of 0.01 hours is 36 seconds, room for the time that passes between the two
    // readings and for rounding in the text.
    EXPECT_NEAR(WallClock::HoursBetween(*now, before), 48, 0.01);
    // Hours add to the offset already set: 48 - 60.5 = -12.5.
    EXPECT_EQ(driver.Execute("clock -60.5")["offset_hours"], -12.5);
    EXPECT_EQ(driver.Execute("clock")["offset_hours"], -12.5) << "without hours it only tells";
    for (const char* line : {"clock soon", "clock 1 2", "clock nan", "clock 1e9"}) {
        EXPECT_EQ(driver.Execute(line)["ok"], false) << line;
    }
    // Still -12.5, so the four refused commands changed nothing.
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
    // "Rider One" has nine characters and the limit is eight, so the last one is dropped; the
    // listener gets the shortened text too, and just once.
    EXPECT_EQ(field.text(), "Rider On");  // the field's limit holds
    EXPECT_EQ(ended, std::vector<std::string>{"Rider On"});
    EXPECT_FALSE(field.isFocused());
    field.interactable = false;
    EXPECT_EQ(driver.Execute("type NameText Again")["ok"], false);
    EXPECT_EQ(driver.Execute("type Nowhere text")["ok"], false);
    EXPECT_EQ(driver.Execute("type NameText")["ok"], false);
}

// The program driven by `commands` (printf's text, one command a line) on a profile of its own:
// its answers, and its exit status in `status`.
std::vector<json> DriveProgram(const std::string& name, const std::string& commands, int& status) {
    auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    // The shell's printf turns each backslash-n into a line break. Commands sit inside single
    // quotes and serve as the format, so they must hold no single quote or percent sign. The
    // pipeline's status is that of its last command, the program.
    std::string cmd = "printf '" + commands + "' | " + std::string(REDLINE_BINARY) +
                      " --headless --drive --profile " + dir.string();
    std::vector<json> answers;
    status = -1;
    if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
        std::array<char, 65536> buf{};
        while (std::fgets(buf.data(), buf.size(), pipe)) answers.push_back(json::parse(buf.data()));
        status = ::pclose(pipe);
    }
    // Only after pclose has waited for the program to end, since it may use the profile until
    // then.
    std::filesystem::remove_all(dir);
    return answers;
}

TEST(DriverProgram, AnswersOneJsonLinePerCommand) {
    int status = 0;
    std::vector<json> answers = DriveProgram("redline-driver", "snapshot\\nadvance 1\\nlog\\n", status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["scene"], "Start");
    EXPECT_NEAR(answers[1]["time"].get<double>(), 1.0, 1e-6);
    EXPECT_TRUE(answers[2]["debug"].is_array());
}

TEST(DriverProgram, StopsWhenTheGameQuits) {
    // Offline, the back key asks with the game's own prompt; its answer quits.
    int status = -1;
    std::vector<json> answers =
        DriveProgram("redline-driver-quit",
                     "sandbox network.reachable false\\nadvance 0.5\\nkey Escape down\\n"
                     "advance 0.1\\ntap YesClick()\\nadvance 1\\nsnapshot\\n",
                     status);
    EXPECT_EQ(status, 0);
    // Seven commands are sent; the fifth, the tap, quits, so the last two get no answer.
    ASSERT_EQ(answers.size(), 5u) << "nothing is answered after the tap that quit";
    EXPECT_EQ(answers[4]["ok"], true);
}

// A fresh install through the program: the welcome gift before the menu, paid by its button; the
// notification the first launch posted, opened from the tray two days later by the moved clock.
TEST(DriverProgram, AFreshInstallsGiftAndItsFirstNotificationPay) {
    const ServiceConfig& config = ServiceConfig::Get();
    ASSERT_FALSE(config.notifications.empty());
    // Amounts come from the configuration, so changing a reward there does not break the test.
    const int gift = config.welcomeGiftReward, coins = config.notifications[0].coins;
    ASSERT_GT(gift, 0);
    ASSERT_GT(coins, 0) << "the first message carries coins";
    int status = -1;
    std::vector<json> answers =
        DriveProgram("redline-driver-fresh",
                     "advance 1\\nsnapshot\\ntap claimBtnClick()\\nadvance 1.5\\nsnapshot\\nprefs\\n"
                     "clock 48\\nadvance 0.5\\ntap OpenNotification(1)\\nadvance 0.2\\nprefs\\n",
                     status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(answers.size(), 11u);
    EXPECT_EQ(answers[1]["scene"], "Start");
    const json& active = answers[1]["active"];
    EXPECT_NE(std::find(active.begin(), active.end(), "WelcomeGiftPage"), active.end());
    EXPECT_EQ(answers[4]["scene"], "Menu");
    // The gift is the whole balance, as the new profile starts with no money.
    EXPECT_EQ(answers[5]["prefs"]["TotalMoney"], gift);
    EXPECT_EQ(answers[8]["ok"], true) << "no notification in the tray";
    EXPECT_EQ(answers[10]["prefs"]["TotalMoney"], gift + coins);
}

}  // namespace
