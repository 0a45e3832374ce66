// The layer check on the real tree and on small planted trees: every way an include can go wrong
// is refused with a line naming the file, the line and the include, and the real tree passes.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The -1 stands for a check that did not start or did not exit normally, so it matches neither the
// 0 nor the 1 that the tests expect.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the script through the shell and collects what it prints. Error output is merged into the
// pipe, so the tests see messages from both streams.
Outcome Check(const fs::path& layers, const fs::path& src) {
    const std::string command = std::string(REDLINE_SOURCE_DIR) + "/tools/check_layers.sh '" +
                                layers.string() + "' '" + src.string() + "' 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out.output += buffer.data();
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code: a script ending with 1 has to be unpacked
    // to 1 before the tests can compare it.
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

class PlantedTree : public ::testing::Test {
  protected:
    // The test's name in the path keeps the tests of this fixture out of each other's folders. It
    // can be read here because the fixture is constructed while its test is current.
    fs::path root = fs::temp_directory_path() /
                    ("redline-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());

    // Starts by deleting the tree, so it can be called again within a test and also clears what an
    // aborted run left behind.
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "src");
        // A line holds a folder, a colon and the folders it may include from, itself among them:
        // race sees race and platform, but not frontend.
        std::ofstream(root / "layers.txt") << "platform:platform\n"
                                              "race:race;platform\n"
                                              "frontend:frontend;race;platform\n"
                                              "app:app;frontend;race;platform\n";
        Write("platform/engine/engine.h", "#pragma once\n#include <vector>\n");
        Write("race/bike.h", "#pragma once\n#include \"platform/engine/engine.h\"\n");
        Write("frontend/menu.cpp", "#include \"race/bike.h\"\n#include <nlohmann/json.hpp>\n");
    }
    void TearDown() override { fs::remove_all(root); }

    // Creates the parent folders first, since ofstream does not; a planted file can thus sit in a
    // folder that no layer knows, such as extras.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root / "src" / file).parent_path());
        std::ofstream(root / "src" / file) << text;
    }
    Outcome Run() { return Check(root / "layers.txt", root / "src"); }
};

TEST_F(PlantedTree, IncludesDownTheLayersPass) {
    Outcome out = Run();
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(out.output, "");
}

TEST_F(PlantedTree, EveryWrongIncludeIsRefusedWithItsFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // The expected text is a part of the output, not the whole. The first case opens with a
    // comment line so that its include must be reported at 2, which shows that lines are really
    // counted.
    const Case cases[] = {
        {"race/up.cpp", "// fine\n#include \"frontend/menu.h\"\n",
         "race/up.cpp:2: race may not include \"frontend/menu.h\" (it sees race, platform)"},
        {"platform/engine/up.cpp", "#include \"race/bike.h\"\n",
         "platform/engine/up.cpp:1: platform may not include \"race/bike.h\""},
        {"race/climb.cpp", "#include \"../frontend/menu.h\"\n", "climbs out of its folder"},
        {"race/bare.cpp", "#  include \"bike.h\"\n", "\"bike.h\" has no folder"},
        {"race/window.cpp", "#include <SDL.h>\n", "<SDL.h> belongs in src/app/desktop/ only"},
        {"frontend/db.cpp", "#include <sqlite3.h>\n", "<sqlite3.h> belongs in src/platform/store/ only"},
        {"app/server.cpp", "#include <httplib.h>\n", "<httplib.h> is for tests only"},
        {"extras/new.cpp", "#include \"race/bike.h\"\n", "folder \"extras\" is not in the layer table"},
    };
    for (const Case& c : cases) {
        // Rebuilds the tree to remove the previous case's file. Left in place, it would keep the
        // status at 1 even if the new include were accepted.
        SetUp();
        Write(c.file, c.text);
        Outcome out = Run();
        EXPECT_EQ(out.status, 1) << c.file;
        EXPECT_NE(out.output.find(c.expected), std::string::npos) << c.file << ": " << out.output;
    }
}

// Takes the layer table from the build folder, so that file has to exist there before the test
// runs.
TEST(LayerCheck, TheGameFollowsItsLayers) {
    Outcome out = Check(fs::path(REDLINE_BINARY_DIR) / "layers.txt", fs::path(REDLINE_SOURCE_DIR) / "src");
    EXPECT_EQ(out.status, 0) << out.output;
}

}  // namespace
