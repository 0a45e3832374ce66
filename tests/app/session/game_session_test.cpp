// The session on a backend whose decisions the test makes: a real desktop window gives the GL
// context and the swap; events, full screen, the screen saver, sound, the profile folder and the
// frame pacing are scripted and recorded.

#include "app/session/game_session.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/mixer.h"
#include "app/backend.h"
#include "app/desktop/window.h"
#include "platform/device/application.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs.h"
#include "platform/store/profile_store.h"
#include "support/virtual_display.h"

using namespace redline;
namespace fs = std::filesystem;

namespace {

// Stands between the session and the platform: each override records what it was asked in a public
// field, which a test reads once RunGame has returned. A test steers a run through onPoll.
class ScriptedBackend : public Backend {
  public:
    bool Open(const SurfaceSettings& s) override {
        // Stays empty until the session asks for a surface, which lets a test prove that none was
        // asked for.
        opened = s;
        // Starting full screen sets the state here without going through SetFullScreen, so it adds
        // nothing to fullScreenSwitches.
        fullScreen_ = s.fullscreen;
        // SDL's video stays up for the whole test program: closing the display would unload the GL
        // driver, whose allocations the leak checker could then no longer name.
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && window_.Open(s.title, s.width, s.height, false);
    }
    [[nodiscard]] int width() const override { return window_.width(); }
    [[nodiscard]] int height() const override { return window_.height(); }
    bool PollEvents(Engine& engine) override {
        ++polls;
        // Without a script the window never closes, and the run then has to end through
        // options.frames or a quit.
        return onPoll ? onPoll(polls, engine) : true;
    }
    void Present() override {
        ++presents;
        window_.Swap();
    }
    void SetFullScreen(bool on) override {
        fullScreenSwitches.push_back(on);
        fullScreen_ = on;
    }
    [[nodiscard]] bool fullScreen() const override { return fullScreen_; }
    void SetNeverSleep(bool on) override { neverSleep = on; }
    // The backend keeps ownership and the session gets a borrowed pointer. The mixer therefore
    // outlives the run and can still be asked about afterwards; a second call would replace it and
    // leave the first pointer dangling.
    Mixer* OpenAudio() override {
        mixer = std::make_unique<Mixer>(44100);
        return mixer.get();
    }
    [[nodiscard]] fs::path DefaultProfileDir() const override { return profileDir; }
    void ShowStartError(const std::string& message) override { startErrors.push_back(message); }
    // Blocks until tick says false. The call that says false is counted too, so a run of 5 frames
    // that stops on its fifth tick leaves ticks at 5.
    void RunFrames(std::function<bool()> tick) override {
        do ++ticks;
        while (tick());
    }

    // Called before each frame with its number (from 1); false closes the window.
    std::function<bool(int, Engine&)> onPoll;
    fs::path profileDir;
    std::optional<SurfaceSettings> opened;
    int polls = 0, presents = 0, ticks = 0;
    std::vector<bool> fullScreenSwitches;
    std::vector<std::string> startErrors;
    bool neverSleep = false;
    std::unique_ptr<Mixer> mixer;

  private:
    Window window_;
    bool fullScreen_ = false;
};

class GameSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        // Skipping here keeps the test body from running, but TearDown still runs, so it must not
        // rely on anything set below.
        if (!EnsureDisplay(&why)) GTEST_SKIP() << why;
        // Application is reached through static calls, so a quit or a full-screen wish could
        // outlast the test that made it.
        Application::Reset();
        // Tests stay off the disk unless they turn this off and name a folder themselves.
        options.memoryProfile = true;
        options.seed = 5;
        options.scene = "Menu";
        options.width = 320;
        options.height = 180;
    }
    void TearDown() override {
        Application::Reset();
        Prefs::UseMemory();
    }
    Options options;
    ScriptedBackend backend;
};

TEST_F(GameSessionTest, OpensTheSurfaceAsAskedAndDrawsTheFramesAskedFor) {
    options.frames = 5;
    options.fullscreen = true;
    EXPECT_EQ(RunGame(options, backend), 0);
    ASSERT_TRUE(backend.opened);
    EXPECT_EQ(backend.opened->title, "Redline");
    EXPECT_EQ(backend.opened->width, 320);
    EXPECT_EQ(backend.opened->height, 180);
    EXPECT_TRUE(backend.opened->fullscreen);
    EXPECT_TRUE(Application::fullScreen()) << "the game is told it starts full screen";
    EXPECT_EQ(backend.ticks, 5);
    EXPECT_EQ(backend.polls, 5);
    EXPECT_EQ(backend.presents, 5);
    EXPECT_TRUE(backend.fullScreenSwitches.empty());
}

TEST_F(GameSessionTest, TheRunEndsWithTheFrameTheWindowClosesOrTheGameQuits) {
    struct Case {
        const char* name;
        std::function<bool(int, Engine&)> onPoll;
    };
    // Both runs stop in frame 3: the first because 3 < 3 is false, the second because the game
    // quits while the window stays open. options.frames is left alone, so no frame count is set
    // here to end them.
    for (const Case& c : {Case{"window closed", [](int frame, Engine&) { return frame < 3; }},
                          Case{"game quit", [](int frame, Engine&) {
                                   if (frame == 3) Application::Quit();
                                   return true;
                               }}}) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        ScriptedBackend b;
        b.onPoll = c.onPoll;
        EXPECT_EQ(RunGame(options, b), 0);
        EXPECT_EQ(b.ticks, 3);
        EXPECT_EQ(b.presents, 3) << "the last frame is still drawn and shown";
    }
}

TEST_F(GameSessionTest, TheGamesFullScreenAndNeverSleepWishesReachTheBackendBetweenFrames) {
    options.frames = 6;
    std::vector<std::vector<bool>> switchesSeen;
    backend.onPoll = [&](int frame, Engine&) {
        // The copy is taken before this frame's wish, so entry i holds what was carried out before
        // frame i + 1. Frame 2 asks for full screen: entry 1 is still empty and entry 2, taken in
        // frame 3, holds the switch.
        switchesSeen.push_back(backend.fullScreenSwitches);
        if (frame == 2) Application::SetFullScreen(true);
        if (frame == 3) Application::SetNeverSleep(true);
        if (frame == 4) Application::SetFullScreen(false);
        return true;
    };
    EXPECT_EQ(RunGame(options, backend), 0);
    // Two wishes over six frames give exactly two switches, so a wish is not repeated in the
    // frames after it.
    EXPECT_EQ(backend.fullScreenSwitches, (std::vector<bool>{true, false}));
    ASSERT_EQ(switchesSeen.size(), 6u);
    EXPECT_EQ(switchesSeen[2], (std::vector<bool>{true})) << "carried out after the frame that asked";
    EXPECT_TRUE(backend.neverSleep);
}

TEST_F(GameSessionTest, AScreenshotRunStepsAFixedSixtiethAndFailsWhenTheFileCannotBeWritten) {
    const fs::path dir = fs::temp_directory_path() / ("redline_session_" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        fs::path file;
        int exitCode;
        int presents;  // the frame whose picture could not be written is not shown
    };
    // The second folder is never created, so its picture cannot be written in the fourth and last
    // frame: four ticks, but three presents.
    for (const Case& c : {Case{dir / "shot.png", 0, 4}, Case{dir / "missing" / "shot.png", 1, 3}}) {
        SCOPED_TRACE(c.file.string());
        ScriptedBackend b;
        std::vector<double> steps;
        b.onPoll = [&](int frame, Engine& engine) {
            // Polling comes before the frame, so the first poll has no step to read. Polls 2, 3
            // and 4 give the three steps checked below.
            if (frame > 1) steps.push_back(engine.clock().unscaledDeltaTime);
            return true;
        };
        Options o = options;
        o.frames = 4;
        o.screenshot = c.file.string();
        EXPECT_EQ(RunGame(o, b), c.exitCode);
        EXPECT_EQ(b.ticks, 4);
        EXPECT_EQ(b.presents, c.presents);
        EXPECT_EQ(fs::exists(c.file), c.exitCode == 0);
        ASSERT_EQ(steps.size(), 3u);
        for (double s : steps) EXPECT_DOUBLE_EQ(s, 1.0 / 60);
    }
    fs::remove_all(dir);
}

TEST_F(GameSessionTest, TheProfileLivesInTheBackendsFolderUnlessTheCommandLineNamesOne) {
    const fs::path root = fs::temp_directory_path() / ("redline_profiles_" + std::to_string(getpid()));
    fs::remove_all(root);
    struct Case {
        std::string named;  // --profile
        fs::path expected;
    };
    // The backend's folder is set in both cases, so the second one shows that a named folder wins
    // over it.
    for (const Case& c : {Case{"", root / "backend"}, Case{(root / "named").string(), root / "named"}}) {
        SCOPED_TRACE(c.expected.string());
        ScriptedBackend b;
        b.profileDir = root / "backend";
        Options o = options;
        o.memoryProfile = false;
        o.profileDir = c.named;
        o.frames = 2;
        EXPECT_EQ(RunGame(o, b), 0);
        Prefs::UseMemory();  // closes the file
        EXPECT_TRUE(fs::exists(c.expected / ProfileStore::kFileName));
        // Emptied after each case, so a file left by the first cannot satisfy the second.
        fs::remove_all(root);
    }
}

TEST_F(GameSessionTest, AProfileInUseByAnotherGameIsRefusedInTheWindowsWayAndNothingOpens) {
    const fs::path dir = fs::temp_directory_path() / ("redline_in_use_" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        // Lives in an inner scope so that it has let go of the profile before the folder is
        // removed.
        ProfileStore other(dir);  // another game, holding the profile
        Options o = options;
        o.memoryProfile = false;
        o.profileDir = dir.string();
        EXPECT_NE(RunGame(o, backend), 0);
        // Must hold before startErrors[0] is read, hence an assertion that ends the test.
        ASSERT_EQ(backend.startErrors.size(), 1u);
        EXPECT_NE(backend.startErrors[0].find("another running game"), std::string::npos)
            << backend.startErrors[0];
        EXPECT_FALSE(backend.opened) << "no window for a game that cannot start";
    }
    Prefs::UseMemory();
    fs::remove_all(dir);
}

TEST_F(GameSessionTest, TheGamesSoundsPlayThroughTheBackendsMixer) {
    options.scene = "City_Morning";
    options.frames = 90;
    std::size_t mostVoices = 0;
    backend.onPoll = [&](int, Engine&) {
        // The mixer is missing until OpenAudio has been called. The highest count is kept because
        // voices may have ended by the last frame.
        if (backend.mixer) mostVoices = std::max(mostVoices, backend.mixer->voiceCount());
        return true;
    };
    EXPECT_EQ(RunGame(options, backend), 0);
    ASSERT_TRUE(backend.mixer);
    EXPECT_GT(mostVoices, 0u) << "no source of the race reached the mixer";
}

}  // namespace
